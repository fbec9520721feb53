#pragma once
// The about window: a small borderless panel with the program's title line,
// which the main window completes with the version, and a second line.
// Any click on it, and Esc, closes it.

#include "platform/Forms.h"

class TfAbout : public TForm {
public:
    TfAbout();
    ~TfAbout() override;

    TLabel Label1{this, u"Label1"};
    TLabel Label2{this, u"Label2"};

    void FormClick();
    void Label1Click();
    void Label2Click();
    void FormKeyUp(uint16_t& Key);
};

extern TfAbout* fAbout;
