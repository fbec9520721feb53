#include "info_windows/uHelp.h"

TfHelp* fHelp = nullptr;

TfHelp::TfHelp() : TForm(u"fHelp") {
    fHelp = this;
    // Enter closes the window at once when it first opens.
    SetActiveControl(&Button1);
    Button1.OnClick = [this] { Button1Click(); };
}

TfHelp::~TfHelp() {
    if (fHelp == this) fHelp = nullptr;
}

void TfHelp::Button1Click() {
    Close();
}
