// The save prompts that guard unsaved work, File > Commands > New and the
// close query that asks them before the main window closes.

#include "workbench/UCmdRec.h"

// Asks while the flag is set, so that a Yes whose save wrote nothing (a
// cancelled save dialog, records that failed the check) asks again. False
// when the user cancelled.
bool TfCmdRec::SavePrompt(bool& bDirty, const std::u16string& text, void (TfCmdRec::*save)()) {
    while (bDirty) {
        switch (Application.UpdateWindowsThenUi().ConfirmYesNoCancel(text)) {
        case TModalResult::mrYes:
            (this->*save)();
            break;
        case TModalResult::mrNo:
            bDirty = false;
            break;
        default:
            return false;
        }
    }
    return true;
}

bool TfCmdRec::AskSaveCommands() {
    return SavePrompt(bDirtyCmd, u"Command file has been changed. Do you want to save it?",
                      &TfCmdRec::CmdSaveClick);
}

bool TfCmdRec::AskSaveRecords() {
    return SavePrompt(bDirtyRec, u"Record file has been changed. Do you want to save it?",
                      &TfCmdRec::RecSaveClick);
}

void TfCmdRec::CmdNewFileClick() {
    if (!AskSaveCommands() || !AskSaveRecords()) return;
    ClearCmdFieldResp();
    bDirtyRec = false;
    bDirtyCmd = false;
    sFNCmd.clear();
    // The emptied records are no record file: no save may write them over the last one.
    sFNRec.clear();
    SetCaption(u"Tamsolin");
}

// Both prompts are asked whatever the first answer; a Cancel in either keeps
// the window open.
void TfCmdRec::FormCloseQuery(bool& CanClose) {
    CanClose = true;
    if (!AskSaveCommands()) CanClose = false;
    if (!AskSaveRecords()) CanClose = false;
}
