// The command and record files and the File menu entries that load and save
// them. A save writes a new file that replaces the old one only once it is
// whole on disk; a load reads its file whole before it empties anything, so a
// file that cannot be read, or is no command or record file, leaves the work
// as it was.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecPairing.h"
#include "workbench/UCmdRecResponseString.h"
#include "workbench/UCmdRecSectionNames.h"
#include "workbench/UCmdRecSections.h"

namespace {

const std::u16string CmdFilter = u"Command files (*.cnd)|*.cnd";
const std::u16string RecFilter = u"Command files (*.rcd)|*.rcd";

// The text file names the whole line that holds a character it cannot store;
// the user typed one item of it, so that item is named instead.
void WriteModelLine(TextFile& f, const std::u16string& line) {
    try {
        WriteLn(f, line);
    } catch (const EUnstorableChar& e) {
        throw EInOutError(e.Naming(ItemAt(e.Line, e.At)));
    }
}

void WriteSection(TextFile& f, const std::u16string& header, const TStringList& lines) {
    WriteLn(f, header);
    for (int i = 0; i < lines.Count(); ++i)
        WriteModelLine(f, lines[i]);
}

std::u16string TitleFor(const std::u16string& fileName) {
    return u"Tamsolin [" + ExtractFileName(fileName) + u"]";
}

// bLoading for the length of a load; an error that ends the load clears it too.
class LoadingScope {
public:
    LoadingScope() { bLoading = true; }
    ~LoadingScope() { bLoading = false; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;
};

} // namespace

// ---------------------------------------------------------------- writing

void TfCmdRec::SaveCommands() {
    AssignFile(fRec, sFNCmd);
    Rewrite(fRec);
    TextFileGuard guard(fRec);
    WriteSection(fRec, SectionName::Commands, slCmd);
    WriteSection(fRec, SectionName::CommandResponses, slCmdResp);
    CloseFile(fRec);
}

bool TfCmdRec::SaveRecords() {
    bool written = false;
    KeepingFieldsPane([&] { written = WriteRecordFile(); });
    return written;
}

bool TfCmdRec::WriteRecordFile() {
    if (!RecordsPass()) return false;
    if (!AskSaveCommands()) return false;

    // Rewritten line by line, reusing the storage of the lines it replaces.
    int records = 0;
    std::u16string line;
    std::vector<int> rows; // of the records written
    for (int r = 1; r < sgRecH.RowCount(); ++r) {
        if (IsBlank(sgRecH.Cells(RecCommandCol, r))) continue;
        RecordDefinitionLine(r, line);
        slRec.Put(records++, line);
        rows.push_back(r);
    }
    slRec.Truncate(records);
    // One expected response per record written, whatever the lists hold: a
    // record row without its own gets a new record's.
    NewResponses made(slCmdResp);
    const auto response = [&](int r) -> const std::u16string& {
        if (r <= slRecResp.Count()) return slRecResp[r - 1];
        line = made.For(sgRecH.Cells(RecCommandCol, r));
        return line;
    };

    AssignFile(fRec, sFNRec);
    Rewrite(fRec);
    // An error from here on, Generate's included, removes the new file.
    TextFileGuard guard(fRec);
    WriteSection(fRec, SectionName::Commands, slCmd);
    WriteSection(fRec, SectionName::CommandResponses, slCmdResp);
    WriteSection(fRec, SectionName::Records, slRec);
    WriteLn(fRec, SectionName::RecordResponses);
    for (const int r : rows)
        WriteModelLine(fRec, response(r));
    WriteLn(fRec, SectionName::RecordResponseStrings);
    for (const int r : rows)
        WriteModelLine(fRec, RecordResponseString(response(r)));
    Generate();
    WriteSection(fRec, SectionName::RecordDescriptions, slGenDesc);
    WriteSection(fRec, SectionName::RecordStrings, slGen);
    CloseFile(fRec);
    return true;
}

// Every cell from the command to the last column, empty ones included, so
// that all lines of one save have the same number of items.
void TfCmdRec::RecordDefinitionLine(int iRow, std::u16string& line) const {
    line.clear();
    for (int c = RecCommandCol; c < sgRecH.ColCount(); ++c) {
        line += sgRecH.Cells(c, iRow);
        line += FieldSep;
    }
}

// ---------------------------------------------------------------- reading

TfCmdRec::TRecordLoad TfCmdRec::LoadRecords() {
    SectionReader file = SectionReader::Open(fRec, sFNRec);
    TStringList cmd, cmdResp, rec, recResp;
    file.SkipToCommands();
    // Each read takes the section that has begun, up to the next one's
    // header: first the commands.
    file.ReadUntil({SectionName::CommandResponses}, cmd);
    TRecordLoad loaded;
    loaded.recordFile = file.ReadUntil({SectionName::Records}, cmdResp);
    file.ReadUntil({SectionName::RecordResponses}, rec);
    file.ReadUntil({SectionName::RecordResponseStrings, SectionName::RecordDescriptions}, recResp);
    file.RefuseUtf8();
    CloseFile(fRec);
    loaded.outOfStep = ResponsePairing(rec, recResp, cmdResp).Sentence(sFNRec);
    loaded.endMark = file.EndMarkSentence();

    // The lists are done growing: the room they kept for more goes back
    // before the grids take their share.
    for (TStringList* list : {&cmd, &cmdResp, &rec, &recResp})
        list->ShrinkToFit();
    ClearRecResp();
    slCmd = std::move(cmd);
    slCmdResp = std::move(cmdResp);
    slRec = std::move(rec);
    RecordResponses.Replace(std::move(recResp));
    FillCommandGrid();
    FillRecordGrid();

    sgCmd.SetFocus();
    bLoading = false;
    sgRecH.SetRow(1);
    sgRecH.SetCol(RecDescriptionCol);
    sgRecH.UserTypeKey(VK::Tab);
    GetFields(sgRecH.Cells(RecCommandCol, sgRecH.Row()));
    UpdateSPB();
    return loaded;
}

void TfCmdRec::FillCommandGrid() {
    sgCmd.SetRowCount(slCmd.Count() + 2);
    for (int k = 1; k <= slCmd.Count(); ++k) {
        int from = 1;
        sgCmd.SetRowTexts(k, CmdNameCol, ReadItems(slCmd[k - 1], from, 2));
    }
    sgCmd.SetRow(1);
    sgFlds.SetRowCount(2);
    sgFlds.SetRow(1);
    bDirtyCmd = false;
}

void TfCmdRec::FillRecordGrid() {
    const int records = slRec.Count();
    if (records == 0) return;
    sgRecH.SetRowCount(records + 1);
    sgRecH.ReserveRows(records + 1);
    size_t most = 0;
    TItemViews items;
    for (int i = 0; i < records; ++i) {
        WalkItems(slRec[i], iFrom, items);
        most = std::max(most, items.size());
        sgRecH.SetRowTexts(i + 1, RecCommandCol, items);
    }
    // Lines of fewer than two items, which only a file made elsewhere holds,
    // would otherwise take the description column and a fixed column away.
    sgRecH.SetColCount(std::max(RecCommandCol + int(most), RecDescriptionCol + 1));
    GetFieldHeaders(records);
    sgRecH.SetRow(records);
}

// A load empties the lists and grids before it fills them, and reads its
// file before that, so the lists, and the grids that may be long, are taken
// out here instead of copied. The response grid keeps its byte numbers
// through the emptying, so it is copied, and the field grid, which is as
// short.
void TfCmdRec::AllOrNothing(const std::function<void()>& load) {
    TLoadSnapshot was;
    was.sFNCmd = sFNCmd;
    was.sFNRec = sFNRec;
    was.sTheCmdResponse = sTheCmdResponse;
    was.sTheRecResponse = sTheRecResponse;
    was.bDirtyCmd = bDirtyCmd;
    was.bDirtyRec = bDirtyRec;
    was.caption = Caption();
    was.lblRRCmd = lblRRCmd.Caption();
    was.lblRRNumber = lblRRNumber.Caption();
    was.status = StatusLine.State();
    was.enabled = {.spbCheck = spbCheck.Enabled(),
                   .spbToTop = spbToTop.Enabled(),
                   .spbOneUp = spbOneUp.Enabled(),
                   .spbOneDown = spbOneDown.Enabled(),
                   .spbToBottom = spbToBottom.Enabled(),
                   .spbCopy = spbCopy.Enabled(),
                   .spbDelete = spbDelete.Enabled(),
                   .spbClearAll = spbClearAll.Enabled()};
    was.slCmd = std::move(slCmd);
    was.slCmdResp = std::move(slCmdResp);
    was.slRec = std::move(slRec);
    was.slRecResp = RecordResponses.Take();

    try {
        was.sgCmd = sgCmd.Take();
        was.sgFlds = sgFlds.Keep();
        was.sgRecH = sgRecH.Take();
        was.sgRecResp = sgRecResp.Keep();
        load();
    } catch (...) {
        slCmd = std::move(was.slCmd);
        slCmdResp = std::move(was.slCmdResp);
        slRec = std::move(was.slRec);
        RecordResponses.Replace(std::move(was.slRecResp));
        if (was.sgCmd) sgCmd.Restore(std::move(*was.sgCmd));
        if (was.sgFlds) sgFlds.Restore(std::move(*was.sgFlds));
        if (was.sgRecH) sgRecH.Restore(std::move(*was.sgRecH));
        if (was.sgRecResp) sgRecResp.Restore(std::move(*was.sgRecResp));
        sFNCmd = was.sFNCmd;
        sFNRec = was.sFNRec;
        sTheCmdResponse = was.sTheCmdResponse;
        sTheRecResponse = was.sTheRecResponse;
        bDirtyCmd = was.bDirtyCmd;
        bDirtyRec = was.bDirtyRec;
        SetCaption(was.caption);
        lblRRCmd.SetCaption(was.lblRRCmd);
        lblRRNumber.SetCaption(was.lblRRNumber);
        StatusLine.Restore(was.status);
        spbCheck.SetEnabled(was.enabled.spbCheck);
        spbToTop.SetEnabled(was.enabled.spbToTop);
        spbOneUp.SetEnabled(was.enabled.spbOneUp);
        spbOneDown.SetEnabled(was.enabled.spbOneDown);
        spbToBottom.SetEnabled(was.enabled.spbToBottom);
        spbCopy.SetEnabled(was.enabled.spbCopy);
        spbDelete.SetEnabled(was.enabled.spbDelete);
        spbClearAll.SetEnabled(was.enabled.spbClearAll);
        throw;
    }
}

// ---------------------------------------------------------------- File > Commands

void TfCmdRec::CmdLoadClick() {
    // The load empties the records too, so they are asked about as well.
    if (!AskSaveCommands() || !AskSaveRecords()) return;
    LoadingScope loading;
    OpenDialog1.Filter = CmdFilter;
    const auto end = [this] {
        sgCmd.SetRow(1);
        bLoading = false;
        UpdateSPB();
    };
    if (!Application.UpdateWindowsThenUi().ExecuteOpenDialog(OpenDialog1)) return end();
    const std::u16string name = ExpandFileName(OpenDialog1.FileName);
    std::u16string endMark;
    AllOrNothing([&] {
        SectionReader file = SectionReader::Open(fRec, name);
        TStringList cmd, cmdResp;
        file.SkipToCommands();
        // The Commands section, up to the header of the next.
        file.ReadUntil({SectionName::CommandResponses}, cmd);
        // A record file's own sections are no command responses.
        file.ReadUntil({SectionName::Records, SectionName::RecordResponses,
                        SectionName::RecordResponseStrings, SectionName::RecordDescriptions,
                        SectionName::RecordStrings},
                       cmdResp);
        file.RefuseUtf8();
        CloseFile(fRec);
        endMark = file.EndMarkSentence();

        ClearCmdFieldResp();
        // The emptied records are no record file: no save may write them over the last one.
        EmptyRecords();
        // Nor is a file cut short at an end-of-file mark one to save over.
        sFNCmd = endMark.empty() ? name : u"";
        slCmd = std::move(cmd);
        slCmdResp = std::move(cmdResp);
        FillCommandGrid();
        SetCaption(endMark.empty() ? TitleFor(name) : u"Tamsolin");
        end();
    });
    if (!endMark.empty()) ShowMessage(endMark);
}

void TfCmdRec::CmdSaveClick() {
    if (sFNCmd.empty()) {
        CmdSaveAsClick();
        return;
    }
    SaveCommands();
    bDirtyCmd = false;
}

void TfCmdRec::CmdSaveAsClick() {
    SaveDialog1.FileName.clear();
    SaveDialog1.Filter = CmdFilter;
    if (!Application.UpdateWindowsThenUi().ExecuteSaveDialog(SaveDialog1)) return;
    sFNCmd = WithExtension(SaveDialog1.FileName, u".cnd");
    SaveCommands();
    bDirtyCmd = false;
}

// ---------------------------------------------------------------- File > Records

void TfCmdRec::RecNewFileClick() {
    if (!AskSaveRecords()) return;
    EmptyRecords();
    UpdateSPB();
}

void TfCmdRec::EmptyRecords() {
    sgRecH.SetColCount(RecordCols);
    sgRecH.BlankRow(0, RecFirstFieldCol, RecordCols); // "Command" and "Description" stay
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        sgRecH.BlankRow(r, RecCommandCol, RecordCols);
    // With the last record deleted the grid has no row 1 to go to.
    if (sgRecH.RowCount() < 2) sgRecH.SetRowCount(2);
    sgRecH.SetRow(1);
    sgRecH.SetRowCount(2);

    sgRecResp.SetRowCount(RespNumberedRows + 1);
    for (int r = 1; r <= RespNumberedRows; ++r)
        sgRecResp.BlankRow(r, RespFormatCol, sgRecResp.ColCount());
    sgRecResp.SetRow(1);
    sgRecResp.SetRowCount(2);

    slRec.Clear();
    RecordResponses.Clear();
    ForgetShownRecords();
    bDirtyRec = false;
    sFNRec.clear();
    SetCaption(u"Tamsolin");
}

void TfCmdRec::RecLoadClick() {
    if (!AskSaveCommands() || !AskSaveRecords()) return;
    LoadingScope loading;
    OpenDialog1.Filter = RecFilter;
    if (!Application.UpdateWindowsThenUi().ExecuteOpenDialog(OpenDialog1)) return;
    TRecordLoad loaded;
    AllOrNothing([this, &loaded] {
        sFNRec = ExpandFileName(OpenDialog1.FileName);
        loaded = LoadRecords();
        // The commands came from the file: a save that writes them into the
        // command file named before would put another project's commands there.
        sFNCmd.clear();
        // A file without records, a command file say, gives its commands but
        // is no record file that a save may replace; nor is a file cut short
        // at an end-of-file mark, whose rest the save would lose.
        const bool replaceable = loaded.recordFile && loaded.endMark.empty();
        if (!replaceable) sFNRec.clear();
        bDirtyRec = false;
        UpdateSPB();
        SetCaption(replaceable ? TitleFor(sFNRec) : u"Tamsolin");
    });
    for (const std::u16string& said : {loaded.endMark, loaded.outOfStep})
        if (!said.empty()) ShowMessage(said);
}

void TfCmdRec::RecSaveClick() {
    if (sFNRec.empty()) {
        RecSaveAsClick();
        return;
    }
    if (SaveRecords()) bDirtyRec = false;
}

void TfCmdRec::RecSaveAsClick() {
    SaveDialog1.FileName.clear();
    SaveDialog1.Filter = RecFilter;
    if (!Application.UpdateWindowsThenUi().ExecuteSaveDialog(SaveDialog1)) return;
    sFNRec = WithExtension(SaveDialog1.FileName, u".rcd");
    if (SaveRecords()) bDirtyRec = false;
}
