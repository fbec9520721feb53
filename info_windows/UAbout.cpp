#include "info_windows/UAbout.h"

TfAbout* fAbout = nullptr;

TfAbout::TfAbout() : TForm(u"fAbout") {
    fAbout = this;
    SetClientSize(250, 60);
    Label1.SetCaption(u"Tamsolin - ");
    Label2.SetCaption(u"USB HID test data editor");
    OnClick = [this] { FormClick(); };
    Label1.OnClick = [this] { Label1Click(); };
    Label2.OnClick = [this] { Label2Click(); };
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
