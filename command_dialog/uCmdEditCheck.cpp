// The dialog's validation and its accept: the checks that stop at the first
// failure, and the two lines built from the controls once everything passed.

#include "command_dialog/uCmdEdit.h"
#include "command_dialog/uCmdEditLayout.h"
#include "command_dialog/uCmdEditRules.h"
#include "conversions/commonXE3.h"
#include "platform/Exceptions.h"
#include "platform/SysUtils.h"

namespace {
// An optional "-" followed by one or more digits and nothing else.
bool IsDecimalText(const std::u16string& s) {
    size_t i = s.starts_with(u'-') ? 1 : 0;
    // A lone "-" or an empty text has no digit: "-" leaves i at 1, its size, and "" leaves it at
    // 0, so both are refused.
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < u'0' || s[i] > u'9') return false;
    return true;
}

// Min > Max by the row's format; a text its format cannot read lets the rule
// pass, and the value test of its column reports it.
bool MinAboveMax(char16_t letter, const std::u16string& min, const std::u16string& max) {
    // Compares by format letter: decimal and hexadecimal text through IsStringNumeric, binary
    // through ParseBin, and anything else, such as Ascii, as plain text, where "b" > "a".
    switch (letter) {
    case u'D':
    case u'H': {
        int32_t a = 0, b = 0;
        // Blank text reads as "True, nothing written": not a value.
        if (IsBlank(min) || IsBlank(max)) return false;
        if (!IsStringNumeric(min, a) || !IsStringNumeric(max, b)) return false;
        return a > b;
    }
    case u'B': {
        uint32_t a = 0, b = 0;
        if (!ParseBin(min, a) || !ParseBin(max, b)) return false;
        return a > b;
    }
    default:
        return min > max;
    }
}

bool IsEmptyFieldRow(const TStringGrid& grid, int row) {
    // An untouched row has every text cell blank and its size still "1"; a row whose size was
    // changed counts as filled and is checked.
    return IsBlank(grid.Cells(NameCol, row)) && IsBlank(grid.Cells(FormatCol, row)) &&
           IsBlank(grid.Cells(FixedCol, row)) && IsBlank(grid.Cells(DescCol, row)) &&
           Trim(grid.Cells(SizeCol, row)) == u"1";
}
} // namespace

bool TfCmd::Refuse(TControl& hintOwner, const std::u16string& hint, const std::u16string& message,
                   TControl& focus) {
    hintOwner.SetHint(hint);
    Label4.SetCaption(message);
    keepStatusOnExit_ = true;
    focus.SetFocus();
    // Cleared straight after the focus move, so any later exit of the field grid behaves as usual.
    keepStatusOnExit_ = false;
    return false;
}

bool TfCmd::RefuseField(int col, const std::u16string& hint, const std::u16string& message) {
    // Only the column is set; the row stays the grid's current one.
    sgFields.SetCol(col);
    return Refuse(sgFields, hint, message, sgFields);
}

bool TfCmd::RefuseResponse(int col, const std::u16string& hint, const std::u16string& message) {
    sgCResp.SetCol(col);
    return Refuse(sgCResp, hint, message, sgCResp);
}

bool TfCmd::CheckCommand() {
    // Cleared first, so a check that passes leaves no message from an earlier one.
    Label4.SetCaption(u"");

    if (const std::u16string refused = CharacterRefused(edName.Text()); !refused.empty())
        return Refuse(*this, refused, refused, edName);
    const std::u16string name = Trim(edName.Text());
    const bool taken = HandOver().NameTaken(name);
    // Only a new command is refused for a taken name; an edited one passes with it.
    if (taken && !bEdit) {
        edName.SetText(u"");
        return Refuse(*this, u"Name already exists", u"Name already exists", edName);
    }
    // An edited command keeps its name and description rules passed over.
    if (!taken) {
        // Compared upper-cased, so "new name" in any case is refused.
        if (UpperCase(name) == u"NEW NAME") {
            edName.SetText(u"");
            return Refuse(*this, u"Enter a new name", u"Enter a new name", edName);
        }
        // Tested after trimming, so a name of only blanks is refused too.
        if (name.empty()) {
            edName.SetText(u"");
            return Refuse(*this, u"Name is mandatory", u"Name is mandatory", edName);
        }
    }
    if (const std::u16string refused = CharacterRefused(edDesc.Text()); !refused.empty())
        return Refuse(*this, refused, refused, edDesc);
    if (!taken && UpperCase(Trim(edDesc.Text())) == u"NEW DESCRIPTION") {
        edDesc.SetText(u"");
        return Refuse(*this, u"Enter a new description", u"Enter a new description", edDesc);
    }

    // Short-circuits: the response grid is checked only once every field row has passed.
    return CheckFieldRows() && CheckResponseRows();
}

bool TfCmd::CheckFieldRows() {
    // A true sum: one huge size cannot wrap the total back below the limit.
    int64_t total = 0;
    // Row 0 is the header; empty rows are skipped and add nothing to the total.
    for (int r = 1; r < sgFields.RowCount(); ++r) {
        if (IsEmptyFieldRow(sgFields, r)) continue;
        // Every text column from name to description is tested for characters the files cannot
        // hold before any other rule.
        for (int c = NameCol; c <= DescCol; ++c)
            if (const std::u16string refused = CharacterRefused(sgFields.Cells(c, r));
                !refused.empty())
                return RefuseField(c, refused);

        const char16_t letter = FormatLetter(sgFields.Cells(FormatCol, r));
        const std::u16string word = FormatWord(letter);
        // The format is rewritten even when the row is refused further down: "hex" becomes
        // "Hexadecimal", a blank format "Ascii"; a letter with no word, such as "X", keeps its
        // text and is refused at the format test once the name passes.
        if (!word.empty()) sgFields.SetCells(FormatCol, r, word);

        if (IsBlank(sgFields.Cells(NameCol, r)))
            return RefuseField(NameCol, u"Name is mandatory", u"Fieldname is mandatory");
        if (word.empty()) return RefuseField(FormatCol, u"Not a valid format, use A, B, D or H");

        // total runs over all rows: sizes 40 and 30 make 70 on the second row, which is refused
        // with the column left as it is.
        const TFieldFault fault = SizeFault(letter, sgFields.Cells(SizeCol, r), total);
        if (!fault) continue;
        // A blank size, a binary size other than 1, or a size below 1 is written back as "1"
        // before the refusal.
        if (fault.sizeToOne) sgFields.SetCells(SizeCol, r, u"1");
        if (fault.col == 0) return Refuse(sgFields, fault.message, fault.message, sgFields);
        return RefuseField(fault.col, fault.message);
    }
    return true;
}

bool TfCmd::CheckResponseRows() {
    for (int r = 1; r < sgCResp.RowCount(); ++r) {
        for (int c = RespFormatCol; c <= RespMaxCol; ++c)
            if (const std::u16string refused = CharacterRefused(sgCResp.Cells(c, r));
                !refused.empty())
                return RefuseResponse(c, refused);

        const std::u16string fixed = sgCResp.Cells(RespFixedCol, r);
        const std::u16string min = sgCResp.Cells(RespMinCol, r);
        const std::u16string max = sgCResp.Cells(RespMaxCol, r);
        const bool noValue = IsBlank(fixed) && IsBlank(min) && IsBlank(max);
        // A row with no format and no value is set to "Decimal" and skipped, so every response row
        // carries a format when the line is built.
        if (noValue && IsBlank(sgCResp.Cells(RespFormatCol, r))) {
            sgCResp.SetCells(RespFormatCol, r, u"Decimal");
            continue;
        }
        // Only an empty format is set here; a format of blanks is kept, and FormatLetter reads it
        // as Ascii.
        if (!noValue && sgCResp.Cells(RespFormatCol, r).empty())
            sgCResp.SetCells(RespFormatCol, r, u"Decimal");

        const char16_t letter = FormatLetter(sgCResp.Cells(RespFormatCol, r));
        const std::u16string word = FormatWord(letter);
        if (!word.empty()) sgCResp.SetCells(RespFormatCol, r, word);

        // The relation rules come after the Fixed value's own test and before
        // Min's; they do not change between the columns, so once is enough.
        if (!fixed.empty() && !TestResponseValue(letter, RespFixedCol, fixed)) return false;
        if (!fixed.empty() && (!min.empty() || !max.empty()))
            return RefuseResponse(RespFixedCol, u"If Fixed has a value, Min and Max must be empty");
        // Tested only without a fixed value and with both bounds: Decimal "10" and "5" is refused
        // at the Min column.
        if (fixed.empty() && !min.empty() && !max.empty() && MinAboveMax(letter, min, max))
            return RefuseResponse(RespMinCol, u"Min > Max");
        if (!min.empty() && !TestResponseValue(letter, RespMinCol, min)) return false;
        if (!max.empty() && !TestResponseValue(letter, RespMaxCol, max)) return false;
    }
    return true;
}

bool TfCmd::TestResponseValue(char16_t letter, int col, const std::u16string& text) {
    int32_t value = 0;
    switch (letter) {
    case u'A':
        if (text.size() != 1) return RefuseResponse(col, u"Length > 1");
        return true;
    case u'D':
        // IsDecimalText comes first because IsStringNumeric also reads "$", "%" and "B" marks and
        // blank text; "-128" and "255" pass, "-129" and "256" do not.
        if (!IsDecimalText(text) || !IsStringNumeric(text, value) || value < -128 || value > 255)
            return RefuseResponse(col, u"Not a valid decimal expression or value out of range");
        return true;
    case u'H':
        // IsStringHex requires a "$" or "0X" mark; "$FF" reads as 255 and passes, "$100" reads as
        // 256 and is refused.
        if (!IsStringHex(text) || !IsStringNumeric(text, value) || value < -128 || value > 255)
            return RefuseResponse(col, u"Not a valid hexadecimal expression or value out of range");
        return true;
    case u'B': {
        uint32_t byte = 0;
        // ParseBin leaves the value of the last blank-separated group; nine digits, "100000000",
        // read as 256 and are refused.
        if (!ParseBin(text, byte) || byte > 255)
            return RefuseResponse(col, u"Not a valid binary expression or value out of range",
                                  u"Not a valid binary expression value out of range");
        return true;
    }
    default:
        return true;
    }
}

void TfCmd::btnAddClick() {
    if (!CheckCommand()) return;

    // Ends the accept at a field row: its cell current, the message in the
    // status line, the focus in the field grid.
    auto refuseRow = [this](int row, int col, const std::u16string& message) {
        sgFields.SetRow(row);
        sgFields.SetCol(col);
        Label4.SetCaption(message);
        sgFields.SetFocus();
    };

    // Rows whose joined, trimmed cells are empty or just "1" count as untouched and are skipped.
    for (int r = 1; r < sgFields.RowCount(); ++r) {
        std::u16string joined;
        for (int c = NameCol; c <= DescCol; ++c)
            joined += sgFields.Cells(c, r);
        joined = Trim(joined);
        if (joined.empty() || joined == u"1") continue;

        const std::u16string fixed = sgFields.Cells(FixedCol, r);
        const TFieldFault fault =
            FixedValueFault(sgFields.Cells(NameCol, r), sgFields.Cells(FormatCol, r),
                            sgFields.Cells(SizeCol, r), fixed);
        // A binary field's size reads as a number (its only fault in the size
        // column); with a fixed value it is written as the one byte it is.
        if (UpperCase(sgFields.Cells(FormatCol, r)) == u"BINARY" && !fixed.empty() &&
            fault.col != SizeCol)
            sgFields.SetCells(SizeCol, r, u"1");
        // Unlike the check's refusals, this one also makes the failing row current.
        if (fault) return refuseRow(r, fault.col, fault.message);
    }

    // Name and description come first, then the five cells of each named row, every item followed
    // by FieldSep; the checks refused every non-empty row without a name, so only rows that
    // IsEmptyFieldRow counted as empty are left out.
    std::u16string command = edName.Text() + FieldSep + edDesc.Text() + FieldSep;
    for (int r = 1; r < sgFields.RowCount(); ++r) {
        if (IsBlank(sgFields.Cells(NameCol, r))) continue;
        for (int c = NameCol; c < sgFields.ColCount(); ++c)
            command += sgFields.Cells(c, r) + FieldSep;
    }
    // The response line writes every row's four cells, empty ones included, after the command's
    // name.
    std::u16string response = edName.Text() + FieldSep;
    for (int r = 1; r < sgCResp.RowCount(); ++r)
        for (int c = RespFormatCol; c <= RespMaxCol; ++c)
            response += sgCResp.Cells(c, r) + FieldSep;

    *HandOver().sTheCommand = command;
    *HandOver().sTheCmdResponse = response;
    // Set before Close, so it is already true when the form closes.
    bResult = true;
    Close();
}
