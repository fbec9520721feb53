// The main window's command operations: new, edit and delete through the
// command dialog, and the command grid's own handlers.

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"

// A record uses a command when its command cell holds exactly the command's
// name, case and blanks included.
bool TfCmdRec::RecordsUseCommand(const std::u16string& name) const {
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        if (sgRecH.Cells(1, r) == name) return true;
    return false;
}

void TfCmdRec::CmdNewClick() {
    sTheCommand.clear();
    sTheCmdResponse.clear();

    fCmd->edName.SetText(u"");
    fCmd->edDesc.SetText(u"");
    fCmd->sgFields.SetRowCount(2);
    for (int c = 0; c < fCmd->sgFields.ColCount(); ++c)
        fCmd->sgFields.SetCells(c, 1, u"");
    fCmd->btnAdd.SetCaption(u"Add command");
    fCmd->edName.SetEnabled(true);
    fCmd->ShowModal();

    if (!fCmd->bResult) return;

    // The lowest row whose cell in the current column is empty: the trailing row.
    int target = -1;
    for (int r = sgCmd.RowCount() - 1; r >= 1 && target == -1; --r)
        if (sgCmd.Cells(sgCmd.Col(), r).empty()) target = r;
    if (target == -1) {
        sgCmd.SetRowCount(sgCmd.RowCount() + 1);
        target = sgCmd.RowCount() - 1;
    }
    sgCmd.SetRow(target);
    UpdateSPB();

    // After a close by the window system the string is empty though bResult
    // still holds an earlier accept: then nothing is added.
    if (sTheCommand.empty()) return;
    iFrom = 1;
    TItems head = ReadItems(sTheCommand, iFrom, 2);
    const std::u16string& name = head[0];
    if (FindCommand(name) != -1) return; // the dialog refuses taken names itself
    sgCmd.SetCells(1, target, name);
    sgCmd.SetCells(2, target, head[1]);
    slCmd.Add(sTheCommand);
    GetFields(name);
    sgCmd.SetRowCount(sgCmd.RowCount() + 1);
    slCmdResp.Add(sTheCmdResponse);
    bDirtyCmd = true;
}

void TfCmdRec::CmdEditClick() {
    const int row = sgCmd.Row();
    const std::u16string name = sgCmd.Cells(1, row);
    if (Trim(name).empty()) return;
    if (RecordsUseCommand(name) &&
        Application.ui().ConfirmYesNo(
            u"Command already used in one or more record(s)! Do you want to continue?") ==
            TModalResult::mrNo)
        return;

    fCmd->bEdit = true;
    const int i = FindCommand(name);
    sTheCommand = slCmd[i];
    sTheCmdResponse = slCmdResp[i];
    fCmd->btnAdd.SetCaption(u"Save command");
    fCmd->ShowModal();

    if (sTheCommand.empty()) return; // cancelled
    iFrom = 1;
    TItems head = ReadItems(sTheCommand, iFrom, 2);
    sgCmd.SetCells(1, row, head[0]);
    sgCmd.SetCells(2, row, head[1]);
    slCmd.SetStrings(i, sTheCommand);
    bDirtyCmd = true;
    GetFields(sgCmd.Cells(1, row));
    slCmdResp.SetStrings(i, sTheCmdResponse);
}

void TfCmdRec::CmdDelClick() {
    const std::u16string name = sgCmd.Cells(1, sgCmd.Row());
    if (Trim(name).empty()) return;
    if (RecordsUseCommand(name) &&
        Application.ui().ConfirmYesNo(u"Command is used in one or more record(s)! Deleting it "
                                      u"will also delete these records. Do you want to "
                                      u"continue?") == TModalResult::mrNo)
        return;

    // One record at a time, the search starting again from the last row.
    for (bool found = true; found;) {
        found = false;
        for (int r = sgRecH.RowCount() - 1; r >= 1; --r) {
            if (sgRecH.Cells(1, r) == name) {
                DeleteARecRow(r);
                found = true;
                break;
            }
        }
    }

    const int i = FindCommand(name);
    DeleteACmdRow(sgCmd.Row());
    if (i != -1) {
        slCmd.Delete(i);
        slCmdResp.Delete(i);
    }
    bDirtyCmd = true;
}

void TfCmdRec::DeleteACmdRow(int iRow) {
    // Column 0 holds the row marker, which the click handler places anew.
    for (int r = iRow + 1; r < sgCmd.RowCount(); ++r)
        for (int c = 1; c < sgCmd.ColCount(); ++c)
            sgCmd.SetCells(c, r - 1, sgCmd.Cells(c, r));
    sgCmd.SetRowCount(sgCmd.RowCount() - 1);
    sgCmd.SetRow(1);
    GetFields(sgCmd.Cells(1, 1));
    bDirtyCmd = true;
}

void TfCmdRec::DeleteARecRow(int iRow) {
    slRecResp.Delete(iRow - 1);

    // Widened so that every cell of a record up to column 79 moves with it,
    // also one beyond the current column count.
    const int cols = sgRecH.ColCount();
    sgRecH.SetColCount(80);
    for (int r = iRow + 1; r < sgRecH.RowCount(); ++r)
        for (int c = 1; c < 80; ++c)
            sgRecH.SetCells(c, r - 1, sgRecH.Cells(c, r));
    const int last = sgRecH.RowCount() - 1;
    for (int c = 1; c < 80; ++c)
        sgRecH.SetCells(c, last, u"");
    sgRecH.SetRowCount(sgRecH.RowCount() - 1);
    sgRecH.SetColCount(cols);
    bDirtyRec = true;

    if (sgRecH.RowCount() == 1) {
        UpdateSPB();
        return;
    }
    sgRecH.SetRow(1);
    GetRecResp(1);
    UpdateSPB();
}

void TfCmdRec::sgCmdClick() {
    if (bLoading) return;
    UpdateIndicators();
    if (!sgCmd.Cells(1, sgCmd.Row()).empty()) UpdateSPB();
}

void TfCmdRec::sgCmdKeyUp(uint16_t& Key) {
    if (sgCmd.Col() == 1 && sgCmd.Cells(1, sgCmd.Row()).empty() && Key == VK::Return) CmdNewClick();
    UpdateIndicators();
}
