#pragma once
// The help window: the fixed user guide in an editable memo and an "Ok"
// button; Ok and Esc close it. The guide lives in the form description (uHelp.ui); the window is
// only hidden between showings, so typed text and the scroll position stay.

#include "platform/Forms.h"

class TfHelp : public TForm {
public:
    TfHelp();
    ~TfHelp() override;

    TPanel Panel1{this, u"Panel1"};
    TButton Button1{this, u"Button1"};
    TMemo Memo1{this, u"Memo1"};

    void Button1Click();
    void FormKeyUp(uint16_t& Key);
};

extern TfHelp* fHelp;
