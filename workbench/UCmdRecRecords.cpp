// The main window's records: creating a record from a command, the record
// buttons, and the response pane that shows and stores one record's expected
// response. Every operation here moves a record's row and, through
// RecordResponses, its expected response together.

#include <algorithm>

#include "command_dialog/uCmdEditRules.h"
#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecNames.h"
#include "workbench/UCmdRecPairing.h"

// ---------------------------------------------------------------- creating a record

void TfCmdRec::sgCmdDblClick() {
    const std::u16string name = sgCmd.Cells(CmdNameCol, sgCmd.Row());
    if (name.empty()) return;
    bLoading = true;
    NewRecord(name);
    bLoading = false;
    sgRecH.SetCol(RecDescriptionCol);
    UpdateSPB();
    RecordsChanged();
}

void TfCmdRec::NewRecord(const std::u16string& s) {
    // Only a row without a record response line is free: taking a record row
    // whose command cell is blank (a file made elsewhere) would pair the new
    // line with the last row instead.
    int free = -1;
    for (int r = RecordResponses.Count() + 1; r < sgRecH.RowCount() && free == -1; ++r)
        if (Trim(sgRecH.Cells(RecCommandCol, r)).empty()) free = r;
    if (free == -1) free = AppendRecordRow();
    sgRecH.SetRow(free);
    const int row = sgRecH.Row();

    sgRecH.SetCells(RecCommandCol, row, s);
    GetFieldHeaders(row);
    sgRecH.SetCol(RecDescriptionCol);

    GetFields(s);
    for (int k = 1; k < sgFlds.RowCount(); ++k)
        if (!sgFlds.Cells(3, k).empty())
            sgRecH.SetCells(k + RecFieldColOffset, row, sgFlds.Cells(3, k));

    GetCmdResp(row);
    RecordResponses.Add(NewRecResponse(sTheCmdResponse, s));
    GetRecResp(row);
    sgRecH.SetFocus();
}

// ---------------------------------------------------------------- record buttons

bool TfCmdRec::IsRecordRow(int iRow) const {
    return RecordResponses.IsRecord(iRow);
}

// Every cell of a record moves with it, also one beyond the column count, and
// beyond column 79 too when a file made elsewhere made the grid wider still.
// Gives the column count to restore and the widened one.
std::pair<int, int> TfCmdRec::WidenRecordGrid() {
    const int cols = sgRecH.ColCount();
    sgRecH.SetColCount(std::max(RecordCols, cols));
    return {cols, sgRecH.ColCount()};
}

int TfCmdRec::AppendRecordRow() {
    sgRecH.SetRowCount(sgRecH.RowCount() + 1);
    return sgRecH.RowCount() - 1;
}

void TfCmdRec::MoveARecRow(int iRow, int iNewRow) {
    const auto [cols, reach] = WidenRecordGrid();
    const int scratch = AppendRecordRow();

    sgRecH.CopyRow(iRow, scratch, 0, reach);
    RecordResponses.Move(iRow, iNewRow);
    if (iNewRow == 1) {
        sgRecH.ShiftRows(1, iRow - 1, +1, 0, reach);
        sgRecH.CopyRow(scratch, 1, 0, reach);
    } else {
        sgRecH.ShiftRows(iRow + 1, iNewRow, -1, 0, reach);
        sgRecH.CopyRow(scratch, iNewRow, 0, reach);
    }
    sgRecH.SetRow(iNewRow);

    sgRecH.BlankRow(scratch, 0, reach);
    sgRecH.SetRowCount(sgRecH.RowCount() - 1);
    sgRecH.SetColCount(cols);
    UpdateSPB();
}

void TfCmdRec::SwapRows(int iRow, int iNewRow) {
    const auto [cols, reach] = WidenRecordGrid();
    const int scratch = AppendRecordRow();

    sgRecH.CopyRow(iRow, scratch, 0, reach);
    sgRecH.CopyRow(iNewRow, iRow, 0, reach);
    sgRecH.CopyRow(scratch, iNewRow, 0, reach);
    sgRecH.BlankRow(scratch, 0, reach);
    sgRecH.SetRowCount(sgRecH.RowCount() - 1);

    RecordResponses.Swap(iRow, iNewRow);

    sgRecH.SetColCount(cols);
    sgRecH.SetRow(iNewRow);
    RecordsChanged();
    GetRecResp(sgRecH.Row());
    UpdateSPB();
}

void TfCmdRec::CopyARecRow(int iRow) {
    const auto [cols, reach] = WidenRecordGrid();
    const int copy = AppendRecordRow();
    // The row marker is not part of a record.
    sgRecH.CopyRow(iRow, copy, RecCommandCol, reach);

    sgRecH.SetColCount(cols);
    RecordsChanged();
    sgRecH.SetRow(copy);
    RecordResponses.CopyToEnd(iRow);
    GetRecResp(sgRecH.Row());
    UpdateSPB();
}

void TfCmdRec::spbToTopClick() {
    if (!IsRecordRow(sgRecH.Row())) return;
    MoveARecRow(sgRecH.Row(), 1);
    RecordsChanged();
}

void TfCmdRec::spbOneUpClick() {
    const int row = sgRecH.Row();
    if (!IsRecordRow(row) || !IsRecordRow(row - 1)) return;
    SwapRows(row, row - 1);
}

void TfCmdRec::spbOneDownClick() {
    const int row = sgRecH.Row();
    if (!IsRecordRow(row) || !IsRecordRow(row + 1)) return;
    SwapRows(row, row + 1);
}

void TfCmdRec::spbToBottomClick() {
    if (!IsRecordRow(sgRecH.Row())) return;
    MoveARecRow(sgRecH.Row(), sgRecH.RowCount() - 1);
    RecordsChanged();
}

void TfCmdRec::spbCopyClick() {
    if (!IsRecordRow(sgRecH.Row())) return;
    CopyARecRow(sgRecH.Row());
    sgRecH.SetRow(sgRecH.RowCount() - 1);
    UpdateSPB();
    RecordsChanged();
}

void TfCmdRec::spbDeleteClick() {
    const int d = sgRecH.Row();
    if (!IsRecordRow(d)) return;
    RecordResponses.Delete(d);
    // Shrinking below the current row makes the new last row current, or the
    // header row when it is left alone.
    RemoveRecRows({d});

    UpdateSPB();
    RecordsChanged();
    sgRecHClick();
    if (RecordResponses.Count() == 0) ShowNoRecord();
}

void TfCmdRec::spbClearAllClick() {
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        sgRecH.BlankRow(r, RecCommandCol, sgRecH.ColCount());
    sgRecH.SetRow(1);
    sgRecH.SetRowCount(2);
    RecordsChanged();
    UpdateSPB();

    RecordResponses.Clear();
    ShowNoRecord();
    ForgetShownRecords();
    sFNRec.clear();
}

// ---------------------------------------------------------------- response pane

void TfCmdRec::spbRRSaveClick() {
    const std::u16string number = Trim(lblRRNumber.Caption());
    if (number.empty()) return;
    const int n = StrToInt(number);
    if (n < 1 || n > RecordResponses.Count()) return;

    std::u16string line = lblRRCmd.Caption() + FieldSep;
    std::u16string refused;
    for (int r = 1; r < sgRecResp.RowCount(); ++r) {
        for (int c = RespFormatCol; c <= RespExpectCol; ++c)
            line += sgRecResp.Cells(c, r) + FieldSep;
        if (refused.empty()) refused = CharacterRefused(sgRecResp.Cells(RespExpectCol, r));
    }

    // The separator would split the expected value into two items and shift
    // every later one, and the save cannot write a character outside the
    // code page: such a line is never stored, and the cell shows the stored
    // value again.
    if (!refused.empty()) {
        StatusLine.ShowRefusal(refused);
        TakeBackExpected(n);
        return;
    }
    const bool changed = line != RecordResponses.Of(n);
    if (StatusLine.Refusing()) {
        // The release of the key whose text was taken back changes nothing.
        if (!changed) return;
        StatusLine.EndRefusal();
    }

    sTheRecResponse = line;
    RecordResponses.Store(n, line);
    // Every key marks the records changed, an arrow key too; the check's
    // result goes only with a line that differs.
    if (changed)
        RecordsChanged();
    else
        bDirtyRec = true;
}

// Every Expect cell that holds what the file cannot store shows the expected
// value of record `n` again.
void TfCmdRec::TakeBackExpected(int n) {
    int from = 1;
    const std::u16string& stored = RecordResponses.Of(n);
    GetNextSubString(stored, from, FieldSep); // the command name
    std::vector<std::u16string> expected;
    WalkGroups(stored, from, RespItemsPerByte, TWalk::GroupFirstLengthOnly,
               [&expected](const TItemViews& byte) {
                   expected.emplace_back(byte[RespExpectCol - RespFormatCol]);
               });
    for (int r = 1; r < sgRecResp.RowCount(); ++r)
        if (!CharacterRefused(sgRecResp.Cells(RespExpectCol, r)).empty())
            sgRecResp.SetCells(RespExpectCol, r,
                               size_t(r) <= expected.size() ? expected[size_t(r - 1)] : u"");
}

// ---------------------------------------------------------------- grid handlers

void TfCmdRec::sgRecHClick() {
    if (bLoading) return;
    const int row = sgRecH.Row();
    GetFields(sgRecH.Cells(RecCommandCol, row));
    GetFieldHeaders(row);
    GetCmdResp(row);
    GetRecResp(row);
    UpdateSPB();
}

// The Tab key copies no fixed value: the record was made with them, and the
// check and the record strings write them again.
void TfCmdRec::sgRecHKeyUp(uint16_t&) {
    GetFieldHeaders(sgRecH.Row());
    UpdateSPB();
}

// Record values live only in the grid, so a value the user typed is unsaved
// work like any record operation.
void TfCmdRec::sgRecHSetEditText(int, int, const std::u16string&) {
    RecordsChanged();
}

void TfCmdRec::sgRecRespClick() {
    // Without a record the pane shows none, and its number stays empty.
    if (!IsRecordRow(sgRecH.Row())) return;
    lblRRNumber.SetCaption(IntToStr(sgRecH.Row()));
}

void TfCmdRec::sgRecRespKeyUp(uint16_t&) {
    spbRRSaveClick();
}

// A paste, a cut, a drop or the editor's context menu changes the expected
// value without a key release, and is stored all the same.
void TfCmdRec::sgRecRespSetEditText(int, int, const std::u16string&) {
    spbRRSaveClick();
}
