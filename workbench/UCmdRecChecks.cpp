// The record check and the record strings and descriptions generated from
// the records. Both work on the record grid, the only store of record values
// between saves, and read each record's fields through the field grid.

#include "workbench/UCmdRec.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "command_dialog/uCmdEditRules.h"
#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "workbench/UCmdRecCellChecks.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecNames.h"
#include "workbench/UCmdRecRecordFields.h"

namespace {
// Collects the error lines, each ended by a carriage return.
class ErrorText {
public:
    void Add(std::initializer_list<std::u16string> pieces) {
        for (const std::u16string& p : pieces)
            text_ += p;
        text_ += u'\r';
    }
    const std::u16string& Text() const { return text_; }

private:
    std::u16string text_;
};

// The tests of one record's expected values, on its own record response line:
// an expected value only where the byte has no Fixed, Min or Max value, and then
// one that fits a byte of the byte's format.
void CheckExpectedValues(int r, const std::u16string& recResponse, ErrorText& errors) {
    int from = 1;
    GetNextSubString(recResponse, from, FieldSep); // the command name
    int n = 0;
    WalkGroups(recResponse, from, 5, TWalk::Group, [&](const TItemViews& byte) {
        ++n;
        const std::u16string_view format = byte[0], expect = byte[4];
        if (expect.empty()) return;
        auto head = [&] { return u"Record " + IntToStr(r) + u", Response byte " + IntToStr(n); };
        const std::pair<std::u16string_view, const char16_t*> others[] = {
            {byte[1], u": Expected value not allowed when Fixed value present"},
            {byte[2], u": Expected value not allowed when Min value present"},
            {byte[3], u": Expected value not allowed when Max value present"},
        };
        bool alone = true;
        for (const auto& [value, ending] : others) {
            if (value.empty()) continue;
            errors.Add({head(), ending});
            alone = false;
        }
        if (!alone) return;
        const int code = CheckCell(std::u16string(expect), std::u16string(format), u"1");
        if (code == ccTooLarge) errors.Add({head(), u": Expected value does not fit in 1 byte"});
        if (code == ccInvalid) errors.Add({head(), u": Expected value does not match format"});
    });
}

// The first rule of the command dialog that a command's fields break, in its
// words and naming the field, or empty. The dialog's size rules cover every
// field before the accept's look at the fixed values; a field without a name
// is no field of the records.
std::u16string CommandFault(const std::vector<TShownField>& fields) {
    int64_t total = 0;
    for (const TShownField& f : fields)
        if (f.named)
            if (const TFieldFault fault = SizeFault(FormatLetter(f.format), f.size, total))
                return u"Field \"" + f.name + u"\": " + fault.message;
    for (const TShownField& f : fields)
        if (f.named)
            if (const TFieldFault fault = FixedValueFault(f.name, f.format, f.size, f.fixed))
                return u"Field \"" + f.name + u"\": " + fault.message;
    return u"";
}

// What the check keeps from one record to the next.
struct CheckRun {
    ErrorText errors;
    // Per command, whether its fields break a rule: tested, and reported,
    // at the first record that uses it.
    std::unordered_map<int, bool> faulty;
};

// One record's part of the check.
void CheckRecord(TfCmdRec& w, int r, TRecordFields& shown, CheckRun& run) {
    ErrorText& errors = run.errors;
    const std::u16string command = w.sgRecH.Cells(RecCommandCol, r);
    // A row is a record when it has its record response line; the empty
    // row of a grid without records is not one.
    const bool isRecord = r <= w.slRecResp.Count();
    const bool blank = IsBlank(command);
    if (blank && !isRecord) return;
    // Tested against the fields last shown, such a record would pass or
    // fail by chance, and generate a record string of another command.
    const int i = blank ? -1 : w.FindCommand(command);
    if (i == -1) {
        errors.Add({u"Record ", IntToStr(r), u": Command \"", command, u"\" is not defined"});
        return;
    }
    std::vector<TShownField>& fields = shown.Show(command, i);
    const auto [verdict, firstUse] = run.faulty.try_emplace(i, false);
    if (firstUse) {
        const std::u16string fault = CommandFault(fields);
        if (!fault.empty())
            errors.Add({u"Command \"", std::u16string(LeadingItem(w.slCmd[i])), u"\", ", fault});
        verdict->second = !fault.empty();
    }
    const bool faulty = verdict->second;

    const std::u16string& description = w.sgRecH.Cells(RecDescriptionCol, r);
    if (const std::u16string holds = HoldsUnstorable(description); !holds.empty())
        errors.Add({u"Record ", IntToStr(r), u": Description", holds});

    // Its values would be tested, and written, by sizes and fixed values
    // that no record string can be made of.
    for (size_t f = 1; f <= fields.size() && !faulty; ++f) {
        const TShownField& field = fields[f - 1];
        if (!field.named) continue;
        const int col = int(f) + RecFieldColOffset;
        // The command's rules passed, so its fixed value fits.
        if (!field.fixed.empty()) {
            w.sgRecH.SetCells(col, r, field.fixed);
            continue;
        }
        const int code = CheckCell(w.sgRecH.Cells(col, r), field.cell);
        const std::u16string& value = w.sgRecH.Cells(col, r);
        auto fieldError = [&](const std::u16string& tail, const std::u16string& what) {
            errors.Add({u"Record ", IntToStr(r), u", Field \"", field.name, u"\": Value \"", value,
                        tail, what});
        };
        if (code == ccTooLarge) fieldError(u"\" does not fit size ", field.size);
        if (code == ccInvalid) fieldError(u"\" has incorrect value for format ", field.format);
        if (const std::u16string holds = HoldsUnstorable(value); !holds.empty())
            fieldError(u"\"", holds);
    }

    if (!isRecord) return;
    const std::u16string& recResponse = w.slRecResp[r - 1];
    const std::u16string_view responseFor = LeadingItem(recResponse);
    if (SameName(responseFor, command))
        CheckExpectedValues(r, recResponse, errors);
    else
        errors.Add({u"Record ", IntToStr(r), u": Expected response is for command \"",
                    std::u16string(responseFor), u"\""});
}

// The two lists that Generate fills, rewritten line by line over what the
// last run left in them, and the texts of the line being made: 100,000
// records reuse the storage of the last run's lines.
struct Generated {
    Generated(TStringList& d, TStringList& r) : descriptions(d), records(r) {}
    TStringList& descriptions;
    TStringList& records;
    int descriptionCount = 0, recordCount = 0;
    std::u16string command, description, record;
    // The first command grid row of each name: a record's command description
    // is found without a search of the grid per record.
    std::unordered_map<std::u16string, int> commandRows;
    // The lists hold the lines made so far and nothing more.
    void End() {
        descriptions.Truncate(descriptionCount);
        records.Truncate(recordCount);
    }
};

// One record's description and record string.
void GenerateRecord(TfCmdRec& w, int r, TRecordFields& shown, Generated& out) {
    // The cell copied into the reused buffer: writing a fixed value may move the row's cells.
    std::u16string& command = out.command;
    command = w.sgRecH.Cells(RecCommandCol, r);
    if (command.empty()) return;
    const int i = w.FindCommand(command);
    // Showing an unknown command leaves the field grid as it is.
    std::vector<TShownField>* fields = i == -1 ? nullptr : &shown.Show(command, i);

    std::u16string& description = out.description;
    description = command;
    if (const auto c = out.commandRows.find(command); c != out.commandRows.end()) {
        const std::u16string& commandDescription = w.sgCmd.Cells(CmdDescriptionCol, c->second);
        if (!IsBlank(commandDescription)) (description += u", ") += commandDescription;
    }
    const std::u16string& own = w.sgRecH.Cells(RecDescriptionCol, r);
    if (!IsBlank(own)) (description += u": ") += own;
    if (IsBlank(description)) description = u"No descriptions found. Record# " + IntToStr(r);
    out.descriptions.Put(out.descriptionCount++, description);

    // The check has passed, so this is only a row of blanks that is no
    // record; the field grid would show another command's fields.
    if (IsBlank(command) || !fields) return;
    std::u16string& record = out.record;
    record.clear();
    for (size_t f = 1; f <= fields->size(); ++f) {
        const TShownField& field = (*fields)[f - 1];
        if (!field.named) continue;
        const int col = int(f) + RecFieldColOffset;
        if (!field.fixed.empty()) w.sgRecH.SetCells(col, r, field.fixed);
        const int32_t size = field.cell.sizeRead ? field.cell.size : StrToInt(field.size);
        RecordStringPiece(record, w.sgRecH.Cells(col, r), field.cell.kind, size,
                          !field.fixed.empty());
    }
    if (!record.empty()) out.records.Put(out.recordCount++, record);
}

} // namespace

void TfCmdRec::spbCheckClick() {
    KeepingFieldsPane([this] { CheckRecords(); });
}

void TfCmdRec::KeepingFieldsPane(const std::function<void()>& work) {
    TStringGrid::Contents shown = sgFlds.Keep();
    try {
        work();
    } catch (...) {
        sgFlds.Restore(std::move(shown));
        throw;
    }
    sgFlds.Restore(std::move(shown));
}

bool TfCmdRec::CheckRecords() {
    StatusLine.ShowCheckResult(TCheckResult::None);
    CheckRun run;
    const ErrorText& errors = run.errors;
    TRecordFields shown(*this);
    shown.ReadRecords([&](int r) { CheckRecord(*this, r, shown, run); });

    if (!errors.Text().empty()) {
        StatusLine.ShowCheckResult(TCheckResult::Errors);
        ShowMessage(errors.Text());
        return false;
    }
    StatusLine.ShowCheckResult(TCheckResult::NoErrors);
    return true;
}

// The status line keeps the check's result until the records or commands
// change (RecordsChanged, CommandsChanged, ForgetShownRecords): "No errors
// found" is a pass on the records as they are. A second check would find the
// same: the field grid, through which it reads the fields, holds nothing past
// the fields a command shows, and the fixed values are written in already.
// Of what it does, only the status line is left to do: it ends a refusal.
bool TfCmdRec::RecordsPass() {
    if (StatusLine.CheckResult() != TCheckResult::NoErrors) return CheckRecords();
    StatusLine.ShowCheckResult(TCheckResult::NoErrors);
    return true;
}

void TfCmdRec::Generate() {
    if (sgRecH.RowCount() <= 1) {
        slGenDesc.Clear();
        slGen.Clear();
        return;
    }
    if (!RecordsPass()) return;

    Generated out{slGenDesc, slGen};
    for (int c = 1; c < sgCmd.RowCount(); ++c)
        out.commandRows.try_emplace(sgCmd.Cells(CmdNameCol, c), c);
    TRecordFields shown(*this);
    try {
        shown.ReadRecords([&](int r) { GenerateRecord(*this, r, shown, out); });
    } catch (...) {
        out.End();
        throw;
    }
    out.End();
}
