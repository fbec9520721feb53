#include "info_windows/uHelp.h"

TfHelp* fHelp = nullptr;

TfHelp::TfHelp() : TForm(u"fHelp") {
    fHelp = this;
    // Enter closes the window at once when it first opens.
    SetActiveControl(&Button1);
    Button1.OnClick = [this] { Button1Click(); };
    KeyPreview = true;
    OnKeyUp = [this](uint16_t& Key) { FormKeyUp(Key); };
}

TfHelp::~TfHelp() {
    if (fHelp == this) fHelp = nullptr;
}

void TfHelp::Button1Click() {
    Close();
}

void TfHelp::FormKeyUp(uint16_t& Key) {
    if (Key == VK::Escape) Close();
}
