#pragma once
// The logic's questions to the user as Qt message boxes and file dialogs, and
// the modal showing of a bound window.

#include <QString>
#include <string>

#include "platform/Forms.h"

class QtUi : public Ui {
public:
    TModalResult ConfirmYesNoCancel(const std::u16string& text) override;
    TModalResult ConfirmYesNo(const std::u16string& text) override;
    // A message too long for a message box shows in a report window
    // (ReportWindow.h).
    void ShowMessage(const std::u16string& text) override;
    void ShowInformation(const std::u16string& text) override;
    void ShowError(const std::u16string& text) override;
    bool ExecuteOpenDialog(TFileDialog& dialog) override;
    bool ExecuteSaveDialog(TFileDialog& dialog) override;
    // Runs the show handler, then shows the form's window application-modal
    // until the model closes it.
    TModalResult ShowModal(TForm& form) override;
};

// "Command files (*.cnd)|*.cnd" as Qt's "Command files (*.cnd)"; pairs of
// description and pattern, several pairs joined by ";;".
QString QtFileFilter(const std::u16string& filter);
