// The command and record files and the File menu entries that load and save
// them. A save writes a new file that replaces the old one only once it is
// whole on disk; a load reads its file whole before it empties anything, so a
// file that cannot be read leaves the work as it was.

#include <algorithm>

#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecResponseString.h"

namespace {

const std::u16string CmdFilter = u"Command files (*.cnd)|*.cnd";
const std::u16string RecFilter = u"Command files (*.rcd)|*.rcd";

// A line that Trim leaves nothing of.
bool IsBlank(const std::u16string& s) {
    for (char16_t c : s)
        if (c > u' ') return false;
    return true;
}

bool Contains(const std::u16string& line, const char16_t* header) {
    return line.find(header) != std::u16string::npos;
}

void WriteSection(TextFile& f, const std::u16string& header, const TStringList& lines) {
    WriteLn(f, header);
    for (int i = 0; i < lines.Count(); ++i)
        WriteLn(f, lines[i]);
}

// Reads up to the line that holds one of `ends`, the next section's header,
// and keeps the lines before it that are not blank. A file that ends first
// ends the section there.
void ReadSection(TextFile& f, std::initializer_list<const char16_t*> ends, TStringList* lines) {
    std::u16string s;
    while (!Eof(f)) {
        ReadLn(f, s);
        for (const char16_t* end : ends)
            if (Contains(s, end)) return;
        if (lines && !IsBlank(s)) lines->Add(s);
    }
}

// A name chosen in Save As gets the file kind's extension unless it has it.
std::u16string WithExtension(const std::u16string& name, const std::u16string& ext) {
    return UpperCase(ExtractFileExt(name)) == UpperCase(ext) ? name : name + ext;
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
    WriteSection(fRec, u"Commands", slCmd);
    WriteSection(fRec, u"CommandResponses", slCmdResp);
    CloseFile(fRec);
}

bool TfCmdRec::SaveRecords() {
    if (!CheckRecords()) return false;
    if (!AskSaveCommands()) return false;

    slRec.Clear();
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        if (!IsBlank(sgRecH.Cells(1, r))) slRec.Add(RecordDefinitionLine(r));

    AssignFile(fRec, sFNRec);
    Rewrite(fRec);
    // An error from here on, Generate's included, removes the new file.
    TextFileGuard guard(fRec);
    WriteSection(fRec, u"Commands", slCmd);
    WriteSection(fRec, u"CommandResponses", slCmdResp);
    WriteSection(fRec, u"Records", slRec);
    WriteSection(fRec, u"RecordResponses", slRecResp);
    WriteLn(fRec, u"RecordResponseStrings");
    for (int i = 0; i < slRecResp.Count(); ++i)
        WriteLn(fRec, RecordResponseString(slRecResp[i]));
    Generate();
    WriteSection(fRec, u"RecordDescriptions", slGenDesc);
    WriteSection(fRec, u"RecordStrings", slGen);
    CloseFile(fRec);
    return true;
}

// Every cell from the command to the last column, empty ones included, so
// that all lines of one save have the same number of items.
std::u16string TfCmdRec::RecordDefinitionLine(int iRow) const {
    std::u16string line;
    for (int c = 1; c < sgRecH.ColCount(); ++c) {
        line += sgRecH.Cells(c, iRow);
        line += FieldSep;
    }
    return line;
}

// ---------------------------------------------------------------- reading

void TfCmdRec::LoadRecords() {
    AssignFile(fRec, sFNRec);
    Reset(fRec);
    TextFileGuard guard(fRec);
    ClearRecResp();
    ReadSection(fRec, {u"Commands"}, nullptr);
    ReadSection(fRec, {u"CommandResponses"}, &slCmd);
    ReadSection(fRec, {u"Records"}, &slCmdResp);
    ReadSection(fRec, {u"RecordResponses"}, &slRec);
    ReadSection(fRec, {u"RecordResponseStrings", u"RecordDescriptions"}, &slRecResp);
    CloseFile(fRec);

    FillCommandGrid();
    FillRecordGrid();

    sgCmd.SetFocus();
    bLoading = false;
    sgRecH.SetRow(1);
    sgRecH.SetCol(2);
    sgRecH.UserTypeKey(VK::Tab);
    GetFields(sgRecH.Cells(1, sgRecH.Row()));
    UpdateSPB();
}

void TfCmdRec::FillCommandGrid() {
    sgCmd.SetRowCount(slCmd.Count() + 2);
    for (int k = 1; k <= slCmd.Count(); ++k) {
        int from = 1;
        sgCmd.SetRowTexts(k, 1, ReadItems(slCmd[k - 1], from, 2));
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
    size_t most = 0;
    for (int i = 0; i < records; ++i) {
        TItems items = WalkItems(slRec[i], iFrom);
        most = std::max(most, items.size());
        sgRecH.SetRowTexts(i + 1, 1, std::move(items));
    }
    // Lines of fewer than two items, which only a file made elsewhere holds,
    // would otherwise take the description column and a fixed column away.
    sgRecH.SetColCount(std::max(int(most) + 1, 3));
    GetFieldHeaders(records);
    sgRecH.SetRow(records);
}

// ---------------------------------------------------------------- File > Commands

void TfCmdRec::CmdLoadClick() {
    if (!AskSaveCommands()) return;
    LoadingScope loading;
    OpenDialog1.Filter = CmdFilter;
    if (Application.ui().ExecuteOpenDialog(OpenDialog1)) {
        const std::u16string name = ExpandFileName(OpenDialog1.FileName);
        AssignFile(fRec, name);
        Reset(fRec);
        TextFileGuard guard(fRec);
        ClearCmdFieldResp();
        sFNCmd = name;
        ReadSection(fRec, {u"Commands"}, nullptr);
        ReadSection(fRec, {u"CommandResponses"}, &slCmd);
        std::u16string s;
        while (!Eof(fRec)) {
            ReadLn(fRec, s);
            if (!IsBlank(s) && !Contains(s, u"RecordResponses")) slCmdResp.Add(s);
        }
        CloseFile(fRec);
        FillCommandGrid();
        SetCaption(TitleFor(name));
    }
    sgCmd.SetRow(1);
    bLoading = false;
    UpdateSPB();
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
    if (!Application.ui().ExecuteSaveDialog(SaveDialog1)) return;
    sFNCmd = WithExtension(SaveDialog1.FileName, u".cnd");
    SaveCommands();
    bDirtyCmd = false;
}

// ---------------------------------------------------------------- File > Records

void TfCmdRec::RecNewFileClick() {
    if (!AskSaveRecords()) return;

    constexpr int RecordCols = 80;
    sgRecH.SetColCount(RecordCols);
    sgRecH.BlankRow(0, 3, RecordCols); // the field names; "Command" and "Description" stay
    for (int r = 1; r < sgRecH.RowCount(); ++r)
        sgRecH.BlankRow(r, 1, RecordCols);
    // With the last record deleted the grid has no row 1 to go to.
    if (sgRecH.RowCount() < 2) sgRecH.SetRowCount(2);
    sgRecH.SetRow(1);
    sgRecH.SetRowCount(2);

    sgRecResp.SetRowCount(65);
    for (int r = 1; r <= 64; ++r)
        sgRecResp.BlankRow(r, 1, sgRecResp.ColCount());
    sgRecResp.SetRow(1);
    sgRecResp.SetRowCount(2);

    slRec.Clear();
    slRecResp.Clear();
    bDirtyRec = false;
    sFNRec.clear();
    SetCaption(u"Tamsolin");
    UpdateSPB();
}

void TfCmdRec::RecLoadClick() {
    if (!AskSaveCommands() || !AskSaveRecords()) return;
    LoadingScope loading;
    OpenDialog1.Filter = RecFilter;
    if (!Application.ui().ExecuteOpenDialog(OpenDialog1)) return;
    const std::u16string previous = sFNRec;
    sFNRec = ExpandFileName(OpenDialog1.FileName);
    try {
        LoadRecords();
    } catch (const EInOutError&) {
        // Only opening the file fails this way, before anything was emptied.
        sFNRec = previous;
        throw;
    }
    bDirtyRec = false;
    UpdateSPB();
    SetCaption(TitleFor(sFNRec));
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
    if (!Application.ui().ExecuteSaveDialog(SaveDialog1)) return;
    sFNRec = WithExtension(SaveDialog1.FileName, u".rcd");
    if (SaveRecords()) bDirtyRec = false;
}
