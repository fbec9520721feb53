#include "info_windows/UAbout.h"

TfAbout* fAbout = nullptr;

TfAbout::TfAbout() : TForm(u"fAbout") {
    fAbout = this;
    // The title line is the window's own: the main window completes it with
    // the version. The rest of the window is its form description's.
    Label1.SetCaption(u"Tamsolin - ");
    OnClick = [this] { FormClick(); };
    Label1.OnClick = [this] { Label1Click(); };
    Label2.OnClick = [this] { Label2Click(); };
    KeyPreview = true;
    OnKeyUp = [this](uint16_t& Key) { FormKeyUp(Key); };
}

TfAbout::~TfAbout() {
    if (fAbout == this) fAbout = nullptr;
}

void TfAbout::FormClick() {
    Close();
}

void TfAbout::Label1Click() {
    Close();
}

void TfAbout::Label2Click() {
    Close();
}

void TfAbout::FormKeyUp(uint16_t& Key) {
    if (Key == VK::Escape) Close();
}
