// The main window's command operations: new, edit and delete through the
// command dialog, and the command grid's own handlers.

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecLayout.h"

// A record uses a command when its command cell holds exactly the command's
// name, case and blanks included.
bool TfCmdRec::RecordsUseCommand(const std::u16string& name) const {
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        if (sgRecH.Cells(RecCommandCol, r) == name) return true;
    return false;
}

void TfCmdRec::CmdNewClick() {
    sTheCommand.clear();
    sTheCmdResponse.clear();

    fCmd->PrepareNewCommand();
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
    sgCmd.SetCells(CmdNameCol, target, name);
    sgCmd.SetCells(CmdDescriptionCol, target, head[1]);
    slCmd.Add(sTheCommand);
    GetFields(name);
    sgCmd.SetRowCount(sgCmd.RowCount() + 1);
    slCmdResp.Add(sTheCmdResponse);
    CommandsChanged();
}

void TfCmdRec::CmdEditClick() {
    const int row = sgCmd.Row();
    const std::u16string name = sgCmd.Cells(CmdNameCol, row);
    if (Trim(name).empty()) return;
    if (RecordsUseCommand(name) &&
        Application.UpdateWindowsThenUi().ConfirmYesNo(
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
    sgCmd.SetCells(CmdNameCol, row, head[0]);
    sgCmd.SetCells(CmdDescriptionCol, row, head[1]);
    slCmd.SetStrings(i, sTheCommand);
    CommandsChanged();
    GetFields(sgCmd.Cells(CmdNameCol, row));
    slCmdResp.SetStrings(i, sTheCmdResponse);
}

void TfCmdRec::CmdDelClick() {
    const std::u16string name = sgCmd.Cells(CmdNameCol, sgCmd.Row());
    if (Trim(name).empty()) return;
    if (RecordsUseCommand(name) && Application.UpdateWindowsThenUi().ConfirmYesNo(
                                       u"Command is used in one or more record(s)! Deleting it "
                                       u"will also delete these records. Do you want to "
                                       u"continue?") == TModalResult::mrNo)
        return;

    DeleteRecordsOf(name);

    const int i = FindCommand(name);
    DeleteACmdRow(sgCmd.Row());
    if (i != -1) {
        slCmd.Delete(i);
        slCmdResp.Delete(i);
    }
    // GetFields passes over the trailing row that is left: the pane would go
    // on showing the deleted command.
    if (slCmd.Count() == 0) ShowNoFields();
    CommandsChanged();
}

void TfCmdRec::DeleteACmdRow(int iRow) {
    // Column 0 holds the row marker, which the click handler places anew.
    sgCmd.ShiftRows(iRow + 1, sgCmd.RowCount() - 1, -1, CmdNameCol, sgCmd.ColCount());
    sgCmd.SetRowCount(sgCmd.RowCount() - 1);
    sgCmd.SetRow(1);
    GetFields(sgCmd.Cells(CmdNameCol, 1));
    CommandsChanged();
}

void TfCmdRec::DeleteARecRow(int iRow) {
    RecordResponses.Delete(iRow);
    RemoveRecRows({iRow});
    RecordsChanged();
    ShowFirstRecord();
}

// After records went with their command, record 1 is current and shown. A
// row 1 that was current already runs no click when made current again, so
// the click's refresh runs here instead: the headings must not go on naming
// the fields of a deleted record.
void TfCmdRec::ShowFirstRecord() {
    if (sgRecH.RowCount() == 1) {
        ShowNoRecord();
        UpdateSPB();
        return;
    }
    if (sgRecH.Row() == 1)
        sgRecHClick();
    else
        sgRecH.SetRow(1);
    GetRecResp(1);
    UpdateSPB();
}

// Record rows `rows` (ascending) leave the record grid; the rows below move up.
// Widened so that every cell of a record moves with it, also one beyond the
// current column count; the rows given back are blank for the next record.
void TfCmdRec::RemoveRecRows(const std::vector<int>& rows) {
    if (rows.empty()) return;
    const auto [cols, reach] = WidenRecordGrid();
    sgRecH.DeleteRows(rows, sgRecH.RowCount() - 1, RecCommandCol, reach);
    sgRecH.SetRowCount(sgRecH.RowCount() - int(rows.size()));
    sgRecH.SetColCount(cols);
}

// Deletes every record of command `name` with the same outcome as deleting
// them one at a time from the last up (DeleteARecRow), in time linear in the
// records. Only the first and the last of those deletions can change what row
// 1 holds, and with it what the click handler and the response pane show, so
// these two run as single deletions and all between them as one.
void TfCmdRec::DeleteRecordsOf(const std::u16string& name) {
    std::vector<int> rows;
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        if (sgRecH.Cells(RecCommandCol, r) == name) rows.push_back(r);
    if (rows.empty()) return;
    DeleteARecRow(rows.back());
    rows.pop_back();
    if (rows.empty()) return;

    const bool firstRowToo = rows.front() == 1;
    if (firstRowToo) rows.erase(rows.begin());
    if (!rows.empty()) {
        RecordResponses.Delete(rows);
        RemoveRecRows(rows);
        RecordsChanged();
        // Row 1 stays current and is shown once more, as after each of the
        // single deletions.
        ShowFirstRecord();
    }
    if (firstRowToo) DeleteARecRow(1);
}

void TfCmdRec::sgCmdClick() {
    if (bLoading) return;
    UpdateIndicators();
    if (!sgCmd.Cells(CmdNameCol, sgCmd.Row()).empty()) UpdateSPB();
}

void TfCmdRec::sgCmdKeyUp(uint16_t& Key) {
    if (sgCmd.Col() == CmdNameCol && sgCmd.Cells(CmdNameCol, sgCmd.Row()).empty() &&
        Key == VK::Return)
        CmdNewClick();
    UpdateIndicators();
}
