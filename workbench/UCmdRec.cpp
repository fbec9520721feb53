/*
 * Runs the main window: it keeps the command, command response, record and record response lines
 * in string lists and shows them in string grids, filling grid rows and headers by reading a
 * line's items with ReadItems and WalkGroups. State shared across the program lives in file-scope
 * globals: the window pointer, the dirty flags, the file names, the item cursor iFrom and the text
 * file fRec. The constructor publishes the window, hands over its command strings, binds every
 * event to its handler and finally runs FormCreate. The change methods set the dirty flags, and
 * both the clear and show methods keep the grids' hidden cells blank.
 */
#include "workbench/UCmdRec.h"

#include "command_dialog/uCmdEdit.h"
#include "conversions/commonXE3.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecNames.h"

// Set by the constructor and reset by the destructor, but only while it still points at the window
// being destroyed.
TfCmdRec* fCmdRec = nullptr;

// The two dirty flags are set by CommandsChanged and RecordsChanged and cleared again by
// FormCreate.
bool bDirtyCmd = false;
bool bDirtyRec = false;
bool bLoading = false;
std::u16string sFNCmd;
std::u16string sFNRec;
// The read position that ReadItems and WalkGroups advance through a line; each parsing method sets
// it back to 1 before it starts.
int iFrom = 1;
std::u16string sSub;
// The file the verbose writers write to, at whatever position it is open at.
TextFile fRec;

// The order matters: the options and the disabled record buttons come first, then the handlers are
// bound, and FormCreate runs last, once everything it touches is set up.
TfCmdRec::TfCmdRec() : TForm(u"fCmdRec") {
    fCmdRec = this;
    // The hand-over gives other code pointers to this window's command and response strings, and a
    // test of whether a name is a known command, answered through FindCommand.
    CmdHandOver = {&sTheCommand, &sTheCmdResponse,
                   [this](const std::u16string& name) { return FindCommand(name) != -1; }};
    sgCmd.SetOptions({.RowSizing = true, .ColSizing = true});
    sgFlds.SetEnabled(false);
    sgRecH.SetOptions({.Editing = true, .AlwaysShowEditor = true, .Tabs = true});
    sgRecResp.SetOptions({.Editing = true, .AlwaysShowEditor = true});
    for (TSpeedButton* b : RecordButtons())
        b->SetEnabled(false);
    spbRRSave.SetEnabled(false);
    spbRRSave.SetVisible(false);
    BindHandlers();
    FormCreate();
}

TfCmdRec::~TfCmdRec() {
    FormDestroy();
    if (fCmdRec == this) fCmdRec = nullptr;
    // The hand-over is cleared only if it still holds this window's strings, so a newer window's
    // hand-over is left alone.
    if (CmdHandOver.sTheCommand == &sTheCommand) CmdHandOver = {};
}

// These are the eight buttons that UpdateSPB enables and disables as one set.
std::array<TSpeedButton*, 8> TfCmdRec::RecordButtons() {
    return {&spbCheck,    &spbToTop, &spbOneUp,  &spbOneDown,
            &spbToBottom, &spbCopy,  &spbDelete, &spbClearAll};
}

void TfCmdRec::BindHandlers() {
    OnShow = [this] { FormShow(); };
    OnCloseQuery = [this](bool& CanClose) { FormCloseQuery(CanClose); };

    sgCmd.OnClick = [this] { sgCmdClick(); };
    sgCmd.OnDblClick = [this] { sgCmdDblClick(); };
    sgCmd.OnKeyUp = [this](uint16_t& key) { sgCmdKeyUp(key); };
    sgRecH.OnClick = [this] { sgRecHClick(); };
    sgRecH.OnKeyUp = [this](uint16_t& key) { sgRecHKeyUp(key); };
    sgRecH.OnSetEditText = [this](int col, int row, const std::u16string& value) {
        sgRecHSetEditText(col, row, value);
    };
    sgRecResp.OnClick = [this] { sgRecRespClick(); };
    sgRecResp.OnKeyUp = [this](uint16_t& key) { sgRecRespKeyUp(key); };
    sgRecResp.OnSetEditText = [this](int col, int row, const std::u16string& value) {
        sgRecRespSetEditText(col, row, value);
    };

    spbCheck.OnClick = [this] { spbCheckClick(); };
    spbToTop.OnClick = [this] { spbToTopClick(); };
    spbOneUp.OnClick = [this] { spbOneUpClick(); };
    spbOneDown.OnClick = [this] { spbOneDownClick(); };
    spbToBottom.OnClick = [this] { spbToBottomClick(); };
    spbCopy.OnClick = [this] { spbCopyClick(); };
    spbDelete.OnClick = [this] { spbDeleteClick(); };
    spbClearAll.OnClick = [this] { spbClearAllClick(); };
    spbRRSave.OnClick = [this] { spbRRSaveClick(); };

    CmdNewFile.OnClick = [this] { CmdNewFileClick(); };
    CmdLoad.OnClick = [this] { CmdLoadClick(); };
    CmdSave.OnClick = [this] { CmdSaveClick(); };
    CmdSaveAs.OnClick = [this] { CmdSaveAsClick(); };
    RecNewFile.OnClick = [this] { RecNewFileClick(); };
    RecLoad.OnClick = [this] { RecLoadClick(); };
    RecSave.OnClick = [this] { RecSaveClick(); };
    RecSaveAs.OnClick = [this] { RecSaveAsClick(); };
    Exit1.OnClick = [this] { Exit1Click(); };
    CmdNew.OnClick = [this] { CmdNewClick(); };
    CmdEdit.OnClick = [this] { CmdEditClick(); };
    CmdDel.OnClick = [this] { CmdDelClick(); };
    About1.OnClick = [this] { About1Click(); };
    Help1.OnClick = [this] { Help1Click(); };
}

// ---------------------------------------------------------------- window

void TfCmdRec::FormCreate() {
    // The six model lists are members, created empty with the window.
    WriteGridHeaders();
    // Column 0 of sgCmd and sgRecH is the narrow marker column that UpdateIndicators marks.
    sgCmd.SetColWidths(RowMarkerCol, 24);
    sgCmd.SetColWidths(CmdNameCol, 100);
    sgCmd.SetColWidths(CmdDescriptionCol, 180);
    const int fieldWidths[] = {100, 48, 40, 80, 200};
    for (int c = 0; c < 5; ++c)
        sgFlds.SetColWidths(c, fieldWidths[c]);
    sgRecH.SetColWidths(RowMarkerCol, 24);
    sgRecH.SetColWidths(RecCommandCol, 100);
    sgRecH.SetColWidths(RecDescriptionCol, 180);

    const char16_t* respHeaders[] = {u"Byte", u"Format", u"Fixed", u"Min", u"Max", u"Expect"};
    for (int c = 0; c < RespCols; ++c)
        sgRecResp.SetCells(c, 0, respHeaders[c]);
    // The response grid's first column holds byte numbers, filled once here for the numbered rows.
    sgRecResp.SetColWidths(RespNumberCol, 32);
    // The numbers stay in the cell store and show again whenever the grid grows.
    for (int r = 1; r <= RespNumberedRows; ++r)
        sgRecResp.SetCells(RespNumberCol, r, IntToStr(r));
    // Two rows are one heading row and one empty row, which GetRecResp grows later.
    sgRecResp.SetRowCount(2);
    sgRecResp.SetRow(1);

    lblRRCmd.SetCaption(u"");
    lblRRNumber.SetCaption(u"");

    // These globals outlive any single window, so creating a window resets them to an unnamed,
    // clean state.
    sFNCmd.clear();
    sFNRec.clear();
    bDirtyRec = false;
    bDirtyCmd = false;
    bLoading = false;

    SetCaption(u"Tamsolin");
}

void TfCmdRec::FormShow() {
    // The version and two spaces are appended to whatever the label's caption already holds each
    // time the window is shown.
    if (fAbout) fAbout->Label1.SetCaption(fAbout->Label1.Caption() + Version + u"  ");
}

// Empties the six model lists that the window owns.
void TfCmdRec::FormDestroy() {
    slCmd.Clear();
    slCmdResp.Clear();
    slRec.Clear();
    RecordResponses.Clear();
    slGen.Clear();
    slGenDesc.Clear();
}

void TfCmdRec::Exit1Click() {
    Close();
}

// ---------------------------------------------------------------- model lists and grid views

int TfCmdRec::FindCommand(const std::u16string& s) const {
    // The index is rebuilt from slCmd only when it has not been built yet or slCmd's version has
    // changed since the last build. Both the stored names and the wanted name go through
    // CommandKey. A miss returns -1.
    CommandIndex& index = commandIndex_;
    if (!index.built || index.version != slCmd.Version()) {
        index.first.clear();
        for (int i = 0; i < slCmd.Count(); ++i)
            index.first.emplace(CommandKey(LeadingItem(slCmd[i])), i);
        index.built = true;
        index.version = slCmd.Version();
    }
    const auto it = index.first.find(CommandKey(s));
    return it == index.first.end() ? -1 : it->second;
}

// Does nothing for an empty or unknown name. Otherwise it skips the name and description and
// writes each group of five items into the current row, then adds a row. For "Cmd, Desc, F, Ascii,
// 1, , " one group fills row 1, which leaves RowCount 3 with the cursor moved back to row 1.
void TfCmdRec::GetFields(const std::u16string& name) {
    if (name.empty()) return;
    int i = FindCommand(name);
    if (i == -1) return;
    const std::u16string line = slCmd[i];

    ShowNoFields();
    iFrom = 1;
    ReadItems(line, iFrom, 2);
    WalkGroups(line, iFrom, 5, TWalk::RepeatGroup, [this](const TItemViews& field) {
        for (int c = 0; c < 5; ++c)
            sgFlds.SetCells(c, sgFlds.Row(), field[size_t(c)]);
        sgFlds.SetRowCount(sgFlds.RowCount() + 1);
        sgFlds.SetRow(sgFlds.Row() + 1);
    });
    sgFlds.SetFixedRows(1);
    sgFlds.SetRow(1);
}

// Blanks every row below the heading, then shrinks the grid to the heading plus one empty row.
void TfCmdRec::ShowNoFields() {
    for (int r = 1; r < sgFlds.RowCount(); ++r)
        sgFlds.BlankRow(r, 0, sgFlds.ColCount());
    sgFlds.SetRowCount(2);
    sgFlds.SetRow(1);
}

// Clears every field heading first, so a command with fewer fields, or none, leaves no old names
// behind. Each field adds a heading and one more column when needed. Columns are never removed
// here.
void TfCmdRec::GetFieldHeaders(int iRow) {
    // Row 0 holds the headings, not a record, whatever its command cell says.
    const int i = iRow >= 1 ? FindCommand(sgRecH.Cells(RecCommandCol, iRow)) : -1;
    for (int c = RecFirstFieldCol; c < sgRecH.ColCount(); ++c)
        sgRecH.SetCells(c, 0, u"");
    if (i == -1) return;
    const std::u16string line = slCmd[i];

    iFrom = 1;
    ReadItems(line, iFrom, 2);
    int c = RecFirstFieldCol;
    WalkGroups(line, iFrom, 5, TWalk::RepeatGroup, [this, &c](const TItemViews& field) {
        if (c == sgRecH.ColCount()) sgRecH.SetColCount(c + 1);
        sgRecH.SetCells(c, 0, field[0]);
        ++c;
    });
}

// Takes the first response line whose leading item matches the record's command. With no match,
// sTheCmdResponse keeps its earlier value.
void TfCmdRec::GetCmdResp(int iRow) {
    const std::u16string wanted = CommandKey(sgRecH.Cells(RecCommandCol, iRow));
    for (int i = 0; i < slCmdResp.Count(); ++i) {
        if (CommandKey(LeadingItem(slCmdResp[i])) == wanted) {
            sTheCmdResponse = slCmdResp[i];
            return;
        }
    }
}

// Clears the shown response first. If the row is not a record, the grid is left as it was.
void TfCmdRec::GetRecResp(int iRow) {
    sTheRecResponse.clear();
    if (!RecordResponses.IsRecord(iRow)) return;
    sTheRecResponse = RecordResponses.Of(iRow);
    const std::u16string line = sTheRecResponse;
    // Shows every numbered row, so the byte cells below can be written.
    sgRecResp.SetRowCount(RespNumberedRows + 1);

    iFrom = 1;
    // The first item is the command name, shown in the label; the walk then starts at the first
    // byte.
    lblRRCmd.SetCaption(ReadItems(line, iFrom, 1)[0]);
    lblRRNumber.SetCaption(IntToStr(iRow));

    int k = 0; // response bytes shown
    WalkGroups(line, iFrom, RespItemsPerByte, TWalk::GroupFirstLengthOnly,
               [this, &k](const TItemViews& byte) {
                   ++k;
                   for (int c = RespFormatCol; c <= RespExpectCol; ++c)
                       sgRecResp.SetCells(c, k, byte[size_t(c - RespFormatCol)]);
               });
    // A command may have up to 100 response bytes; the rows past those
    // numbered at start-up are made and numbered as they are needed.
    if (k >= sgRecResp.RowCount()) {
        for (int r = sgRecResp.RowCount(); r <= k; ++r)
            sgRecResp.SetCells(RespNumberCol, r, IntToStr(r));
        sgRecResp.SetRowCount(k + 1);
    }
    // The cursor ends on the last byte, and the grid is cut to k bytes: with 3 bytes, Row is 3 and
    // RowCount is 4. With none, Row is 0, RowCount is 1 and the fixed rows are left as they were.
    sgRecResp.SetRow(k);
    sgRecResp.SetRowCount(k + 1);
    if (sgRecResp.RowCount() > 1) sgRecResp.SetFixedRows(1);
}

// Reloads the field grid for the selected command when that row is a data row, then moves both
// grids' row markers to their selected rows.
void TfCmdRec::UpdateIndicators() {
    const int row = sgCmd.Row();
    if (row >= 1 && row < sgCmd.RowCount()) GetFields(sgCmd.Cells(CmdNameCol, row));
    sgCmd.SetColumnMark(RowMarkerCol, 1, sgCmd.RowCount() - 1, row, RowMarker);
    sgRecH.SetColumnMark(RowMarkerCol, 1, sgRecH.RowCount() - 1, sgRecH.Row(), RowMarker);
}

// One row means only the heading row is left. With three records (RowCount 4), row 1 enables only
// the down buttons and row 3 only the up buttons.
void TfCmdRec::UpdateSPB() {
    if (sgRecH.RowCount() <= 1) {
        for (TSpeedButton* b : RecordButtons())
            b->SetEnabled(false);
    } else {
        spbToTop.SetEnabled(sgRecH.Row() >= 2);
        spbOneUp.SetEnabled(sgRecH.Row() >= 2);
        spbOneDown.SetEnabled(sgRecH.Row() < sgRecH.RowCount() - 1);
        spbToBottom.SetEnabled(sgRecH.Row() < sgRecH.RowCount() - 1);
        for (TSpeedButton* b : {&spbCheck, &spbDelete, &spbCopy, &spbClearAll})
            b->SetEnabled(true);
    }
    UpdateIndicators();
}

namespace {
// Blanks every cell inside the counts, and with one extra column and a hundred
// extra rows also what earlier operations left just beyond them, which would
// otherwise show again when the grid grows.
void ClearGrid(TStringGrid& g) {
    // Blanking reaches one column and a hundred rows past the counts before the counts are brought
    // back down, then the grid is left at two rows with row 1 selected.
    g.SetColCount(g.ColCount() + 1);
    g.SetRowCount(g.RowCount() + 100);
    for (int r = 0; r < g.RowCount(); ++r)
        g.BlankRow(r, 0, g.ColCount());
    g.SetColCount(g.ColCount() - 1);
    g.SetRowCount(2);
    g.SetRow(1);
}
} // namespace

// Empties the four model lists and the grids. Row 0 is blanked along the way, which is why the
// headings are written again. The response grid keeps its byte numbers and loses every other cell.
void TfCmdRec::ClearCmdFieldResp() {
    slCmd.Clear();
    slCmdResp.Clear();
    slRec.Clear();
    RecordResponses.Clear();

    ClearGrid(sgCmd);
    ClearGrid(sgFlds);
    ClearGrid(sgRecH);

    sgRecResp.SetRowCount(RespNumberedRows + 1);
    for (int r = 1; r <= RespNumberedRows; ++r)
        for (int c = RespFormatCol; c < sgRecResp.ColCount(); ++c)
            sgRecResp.SetCells(c, r, u"");
    sgRecResp.SetRowCount(2);
    sgRecResp.SetRow(1);

    WriteGridHeaders();
    ForgetShownRecords();
}

// Leaves only the response grid's heading row, with row 0 selected, and clears the labels and the
// current record response.
void TfCmdRec::ShowNoRecord() {
    GetFieldHeaders(sgRecH.Row());
    // The number column keeps the byte numbers for the next record shown.
    for (int r = 1; r < sgRecResp.RowCount(); ++r)
        sgRecResp.BlankRow(r, RespFormatCol, sgRecResp.ColCount());
    sgRecResp.SetRowCount(1);
    sgRecResp.SetRow(0);
    sTheRecResponse.clear();
    lblRRCmd.SetCaption(u"");
    lblRRNumber.SetCaption(u"");
}

void TfCmdRec::ForgetShownRecords() {
    lblRRCmd.SetCaption(u"");
    lblRRNumber.SetCaption(u"");
    // Any change or reset hides the last check result, since that result may no longer hold.
    StatusLine.ShowCheckResult(TCheckResult::None);
}

void TfCmdRec::RecordsChanged() {
    bDirtyRec = true;
    StatusLine.ShowCheckResult(TCheckResult::None);
}

void TfCmdRec::CommandsChanged() {
    bDirtyCmd = true;
    StatusLine.ShowCheckResult(TCheckResult::None);
}

void TfCmdRec::WriteGridHeaders() {
    sgCmd.SetCells(CmdNameCol, 0, u"Command Name");
    sgCmd.SetCells(CmdDescriptionCol, 0, u"Description");
    const char16_t* fieldHeaders[] = {u"Field Name", u"Format", u"Size", u"Fixed value",
                                      u"Description"};
    for (int c = 0; c < 5; ++c)
        sgFlds.SetCells(c, 0, fieldHeaders[c]);
    sgRecH.SetCells(RecCommandCol, 0, u"Command");
    sgRecH.SetCells(RecDescriptionCol, 0, u"Description");
}

void TfCmdRec::ClearRecResp() {
    // Clears the commands as well as the records, exactly as ClearCmdFieldResp does.
    ClearCmdFieldResp();
}

// ---------------------------------------------------------------- Help menu

void TfCmdRec::About1Click() {
    // Places the About window about centred over this window, taking its size as roughly 250 by
    // 30: with Top 100 and ClientHeight 430, its top is 300.
    fAbout->SetTop(Top() + (ClientHeight() - 30) / 2);
    fAbout->SetLeft(Left() + (ClientWidth() - 250) / 2);
    fAbout->ShowModal();
}

void TfCmdRec::Help1Click() {
    // Blocks until the Help window is closed.
    fHelp->ShowModal();
}
