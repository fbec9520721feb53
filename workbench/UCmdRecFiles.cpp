// The command and record files and the File menu entries that load and save
// them. A save writes a new file that replaces the old one only once it is
// whole on disk; a load reads its file whole before it empties anything, so a
// file that cannot be read, or is no command or record file, leaves the work
// as it was.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRec.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecNames.h"
#include "workbench/UCmdRecResponseString.h"

namespace {

const std::u16string CmdFilter = u"Command files (*.cnd)|*.cnd";
const std::u16string RecFilter = u"Command files (*.rcd)|*.rcd";

// A line that holds a section's name is its header, unless it holds the
// field separator: a model line is never a header, whatever its items say.
bool IsHeader(const std::u16string& line, const char16_t* name) {
    return line.find(name) != std::u16string::npos && line.find(FieldSep) == std::u16string::npos;
}

void WriteSection(TextFile& f, const std::u16string& header, const TStringList& lines) {
    WriteLn(f, header);
    for (int i = 0; i < lines.Count(); ++i)
        WriteLn(f, lines[i]);
}

// A line of a command or a record with more items would make the record grid
// that wide (a record needs a column per item, a command one per field) or
// the response grid that long (a row per response byte), and every whole-grid
// operation and the view with it that slow. The editor itself writes at most
// 501 items to a line (a record of 100 response bytes) and never more than it
// has read.
constexpr size_t MaxItems = 1024;
// As many items as that, each of the 32767 characters the user can type into
// an edit box or a cell: no line of typed text is longer.
constexpr size_t MaxLineLength = MaxItems * 32768;

size_t ItemCount(const std::u16string& line) {
    const size_t separators = size_t(std::count(line.begin(), line.end(), FieldSep[0]));
    return separators + (!line.empty() && line.back() != FieldSep[0]);
}

// Reads the sections of a command or record file, opened with
// Reset(f, MaxLineLength), into lists of its own, so that the window changes
// only once the whole file has been read and found usable. A file it cannot
// use raises EInOutError with one sentence that says why, before anything is
// changed.
class SectionReader {
public:
    SectionReader(TextFile& f, const std::u16string& name) : f_(f), name_(name) {
        const TextFile::LongestLine longest = f.Longest();
        if (longest.length > MaxLineLength)
            Refuse(u"its line " + IntToStr(longest.number) + u" is longer than the " +
                   IntToStr(int64_t(MaxLineLength)) + u" characters a line may hold");
    }

    // Up to and including the first line that holds "Commands". A file
    // without one is no command or record file, however it ends.
    void SkipToCommands() {
        if (!Read({u"Commands"}, nullptr))
            throw EInOutError(u"The file \"" + name_ +
                              u"\" is not a command or record file: none of its lines holds "
                              u"\"Commands\".");
    }

    // Reads up to the line that holds one of `ends`, the next section's
    // header, and keeps the lines before it that are not blank; a file that
    // ends first ends the section there. True when it met the header.
    bool Section(std::initializer_list<const char16_t*> ends, TStringList& lines) {
        return Read(ends, &lines);
    }

    // UTF-8 text reads as garbage here: its separator as "\u00C3\u00BF" (the
    // bytes C3 BF), its byte-order mark as "\u00EF\u00BB\u00BF". A file is
    // refused when a line it gave shows the one and holds no separator, or
    // when it starts with the other and none of its lines holds a separator.
    // So the editor never holds such a line, and what it saves loads again.
    void RefuseUtf8() const {
        if (garbled_ || (bom_ && !separator_))
            Refuse(u"it is UTF-8 text, and command and record files are Windows-1252 text");
    }

private:
    void Next() {
        ReadLn(f_, line_);
        ++number_;
        if (number_ == 1) bom_ = line_.starts_with(u"\u00EF\u00BB\u00BF");
    }

    // True when it met a line holding one of `ends`.
    bool Read(std::initializer_list<const char16_t*> ends, TStringList* lines) {
        while (!Eof(f_)) {
            Next();
            for (const char16_t* end : ends)
                if (IsHeader(line_, end)) return true;
            if (lines && !IsBlank(line_)) Keep(*lines);
        }
        return false;
    }

    void Keep(TStringList& lines) {
        if (const size_t items = ItemCount(line_); items > MaxItems)
            Refuse(u"its line " + IntToStr(number_) + u" holds " + IntToStr(int64_t(items)) +
                   u" items, and a command or record may hold at most " +
                   IntToStr(int64_t(MaxItems)));
        if (line_.find(FieldSep) != std::u16string::npos)
            separator_ = true;
        else
            garbled_ = garbled_ || line_.find(u"\u00C3\u00BF") != std::u16string::npos;
        lines.Add(line_);
    }

    [[noreturn]] void Refuse(const std::u16string& why) const {
        throw EInOutError(u"The file \"" + name_ + u"\" cannot be loaded: " + why + u".");
    }

    TextFile& f_;
    const std::u16string name_;
    std::u16string line_;
    int64_t number_ = 0;
    bool bom_ = false, separator_ = false, garbled_ = false;
};

std::u16string TitleFor(const std::u16string& fileName) {
    return u"Tamsolin [" + ExtractFileName(fileName) + u"]";
}

// New records' expected responses, as NewRecord makes them, for the commands
// of `cmdResp`, each found by its name once.
class NewResponses {
public:
    explicit NewResponses(const TStringList& cmdResp) : cmdResp_(cmdResp) {}

    std::u16string For(std::u16string_view command) {
        if (!built_) {
            for (int i = 0; i < cmdResp_.Count(); ++i)
                first_.try_emplace(UpperCase(std::u16string(LeadingItem(cmdResp_[i]))), i);
            built_ = true;
        }
        const std::u16string name(command);
        const auto it = first_.find(UpperCase(name));
        return TfCmdRec::NewRecResponse(it == first_.end() ? u"" : cmdResp_[it->second], name);
    }

private:
    const TStringList& cmdResp_;
    std::unordered_map<std::u16string, int> first_;
    bool built_ = false;
};

// "record 4", "records 4, 5 and 9", "7 records (1, 2, 3, 4, 5 and 2 more)".
std::u16string RecordNumbers(const std::vector<int>& records) {
    constexpr size_t Few = 5;
    if (records.size() == 1) return u"record " + IntToStr(records[0]);
    const size_t shown = std::min(records.size(), Few);
    std::u16string list;
    for (size_t i = 0; i < shown; ++i) {
        if (i > 0) list += i + 1 == shown && records.size() <= Few ? u" and " : u", ";
        list += IntToStr(records[i]);
    }
    if (records.size() <= Few) return u"records " + list;
    return IntToStr(int64_t(records.size())) + u" records (" + list + u" and " +
           IntToStr(int64_t(records.size() - Few)) + u" more)";
}

// Where a record file does not pair its records with their expected
// responses one by one, and what the load made of it: record r keeps entry
// r-1 of the expected responses, a record without one gets a new record's,
// and those after the last record are left out.
struct Pairing {
    std::vector<int> otherCommand; // records whose expected response names another command
    std::vector<int> none;         // records without one
    int leftOut = 0;

    Pairing(const TStringList& records, TStringList& responses, const TStringList& cmdResp) {
        const int n = records.Count();
        for (int r = 1; r <= std::min(n, responses.Count()); ++r)
            if (!SameName(LeadingItem(responses[r - 1]), LeadingItem(records[r - 1])))
                otherCommand.push_back(r);
        leftOut = std::max(responses.Count() - n, 0);
        responses.Truncate(std::min(n, responses.Count()));
        NewResponses made(cmdResp);
        for (int r = responses.Count() + 1; r <= n; ++r) {
            responses.Add(made.For(LeadingItem(records[r - 1])));
            none.push_back(r);
        }
    }

    // One sentence for the user, or empty when the file pairs them all.
    std::u16string Sentence(const std::u16string& file) const {
        std::vector<std::u16string> parts;
        const bool one = otherCommand.size() == 1;
        if (!otherCommand.empty())
            parts.push_back(RecordNumbers(otherCommand) + (one ? u" has" : u" have") +
                            u" an expected response for another command");
        if (!none.empty())
            parts.push_back(RecordNumbers(none) +
                            (none.size() == 1 ? u" had none and was given one made from its command"
                                              : u" had none and were given one made from their "
                                                u"command"));
        if (leftOut > 0)
            parts.push_back(IntToStr(leftOut) +
                            (leftOut == 1 ? u" expected response without a record was left out"
                                          : u" expected responses without a record were left out"));
        if (parts.empty()) return u"";
        std::u16string s =
            u"The file \"" + file + u"\" holds records and expected responses out of step: ";
        for (size_t i = 0; i < parts.size(); ++i)
            (s += i > 0 ? u"; " : u"") += parts[i];
        return s + u".";
    }
};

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
    WriteSection(fRec, u"Commands", slCmd);
    WriteSection(fRec, u"CommandResponses", slCmdResp);
    WriteSection(fRec, u"Records", slRec);
    WriteLn(fRec, u"RecordResponses");
    for (const int r : rows)
        WriteLn(fRec, response(r));
    WriteLn(fRec, u"RecordResponseStrings");
    for (const int r : rows)
        WriteLn(fRec, RecordResponseString(response(r)));
    Generate();
    WriteSection(fRec, u"RecordDescriptions", slGenDesc);
    WriteSection(fRec, u"RecordStrings", slGen);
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
    AssignFile(fRec, sFNRec);
    Reset(fRec, MaxLineLength);
    TextFileGuard guard(fRec);
    TStringList cmd, cmdResp, rec, recResp;
    SectionReader file(fRec, sFNRec);
    file.SkipToCommands();
    file.Section({u"CommandResponses"}, cmd);
    TRecordLoad loaded;
    loaded.recordFile = file.Section({u"Records"}, cmdResp);
    file.Section({u"RecordResponses"}, rec);
    file.Section({u"RecordResponseStrings", u"RecordDescriptions"}, recResp);
    file.RefuseUtf8();
    CloseFile(fRec);
    loaded.outOfStep = Pairing(rec, recResp, cmdResp).Sentence(sFNRec);

    ClearRecResp();
    slCmd = std::move(cmd);
    slCmdResp = std::move(cmdResp);
    slRec = std::move(rec);
    slRecResp = std::move(recResp);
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
    const std::u16string names[] = {sFNCmd, sFNRec, sTheCmdResponse, sTheRecResponse};
    const bool dirty[] = {bDirtyCmd, bDirtyRec};
    TCaptionedControl* const shown[] = {&lblRRCmd, &lblRRNumber, &Panel3};
    std::vector<std::u16string> captions{Caption()};
    for (const TCaptionedControl* c : shown)
        captions.push_back(c->Caption());
    const uint32_t statusColor = Panel3.FontColor();
    std::vector<bool> enabled;
    for (const TSpeedButton* b : RecordButtons())
        enabled.push_back(b->Enabled());
    TStringList lists[] = {std::move(slCmd), std::move(slCmdResp), std::move(slRec),
                           std::move(slRecResp)};
    TStringGrid* const grids[] = {&sgCmd, &sgFlds, &sgRecH, &sgRecResp};
    std::vector<TStringGrid::Contents> cells; // of the first grids, in that order

    try {
        cells.push_back(sgCmd.Take());
        cells.push_back(sgFlds.Keep());
        cells.push_back(sgRecH.Take());
        cells.push_back(sgRecResp.Keep());
        load();
    } catch (...) {
        slCmd = std::move(lists[0]);
        slCmdResp = std::move(lists[1]);
        slRec = std::move(lists[2]);
        slRecResp = std::move(lists[3]);
        for (size_t g = 0; g < cells.size(); ++g)
            grids[g]->Restore(std::move(cells[g]));
        sFNCmd = names[0];
        sFNRec = names[1];
        sTheCmdResponse = names[2];
        sTheRecResponse = names[3];
        bDirtyCmd = dirty[0];
        bDirtyRec = dirty[1];
        SetCaption(captions[0]);
        for (size_t c = 0; c < std::size(shown); ++c)
            shown[c]->SetCaption(captions[c + 1]);
        Panel3.SetFontColor(statusColor);
        for (size_t b = 0; b < enabled.size(); ++b)
            RecordButtons()[b]->SetEnabled(enabled[b]);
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
    if (!Application.ui().ExecuteOpenDialog(OpenDialog1)) return end();
    const std::u16string name = ExpandFileName(OpenDialog1.FileName);
    AllOrNothing([&] {
        AssignFile(fRec, name);
        Reset(fRec, MaxLineLength);
        TextFileGuard guard(fRec);
        TStringList cmd, cmdResp;
        SectionReader file(fRec, name);
        file.SkipToCommands();
        file.Section({u"CommandResponses"}, cmd);
        // A record file's own sections are no command responses.
        file.Section({u"Records", u"RecordResponses", u"RecordResponseStrings",
                      u"RecordDescriptions", u"RecordStrings"},
                     cmdResp);
        file.RefuseUtf8();
        CloseFile(fRec);

        ClearCmdFieldResp();
        // The emptied records are no record file: no save may write them over the last one.
        EmptyRecords();
        sFNCmd = name;
        slCmd = std::move(cmd);
        slCmdResp = std::move(cmdResp);
        FillCommandGrid();
        SetCaption(TitleFor(name));
        end();
    });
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

    sgRecResp.SetRowCount(65);
    for (int r = 1; r <= 64; ++r)
        sgRecResp.BlankRow(r, 1, sgRecResp.ColCount());
    sgRecResp.SetRow(1);
    sgRecResp.SetRowCount(2);

    slRec.Clear();
    slRecResp.Clear();
    ForgetShownRecords();
    bDirtyRec = false;
    sFNRec.clear();
    SetCaption(u"Tamsolin");
}

void TfCmdRec::RecLoadClick() {
    if (!AskSaveCommands() || !AskSaveRecords()) return;
    LoadingScope loading;
    OpenDialog1.Filter = RecFilter;
    if (!Application.ui().ExecuteOpenDialog(OpenDialog1)) return;
    TRecordLoad loaded;
    AllOrNothing([this, &loaded] {
        sFNRec = ExpandFileName(OpenDialog1.FileName);
        loaded = LoadRecords();
        // A file without records, a command file say, gives its commands but
        // is no record file that a save may replace.
        if (!loaded.recordFile) sFNRec.clear();
        bDirtyRec = false;
        UpdateSPB();
        SetCaption(loaded.recordFile ? TitleFor(sFNRec) : u"Tamsolin");
    });
    if (!loaded.outOfStep.empty()) ShowMessage(loaded.outOfStep);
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
