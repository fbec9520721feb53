#pragma once
// The scripted Ui of the logic tests, except that windows really show modally.

#include "platform/ScriptedUi.h"
#include "platform/qt/QtUi.h"

class TestUi : public ScriptedUi {
public:
    TModalResult ShowModal(TForm& form) override {
        asked.push_back({Kind::Modal, form.Name});
        return qt_.ShowModal(form);
    }

private:
    QtUi qt_;
};
