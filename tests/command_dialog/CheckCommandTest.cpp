// The validation, rule by rule, and the Enter key that appends a field row.

#include <map>

#include "DialogFixture.h"

namespace {
// Line in the fixture writes "|" as this character, so it splits the model lines. The validation
// refuses it in the name, the description and every grid cell.
const std::u16string Sep = u"\u00FF";
const std::u16string SeparatorRefused = u"The character \"\u00FF\" cannot be used";
// What a text that the files' code page cannot hold is refused with.
std::u16string Unstorable(const std::u16string& c) {
    return u"The character \"" + c + u"\" cannot be used, as the file cannot store it";
}

// A cell expected after the validation: 'F' the field grid, 'R' the response grid.
struct Cell {
    char grid;
    int col, row;
    std::u16string text;
};

// The defaults describe a new command "LED", "A led" with its single empty field row and no
// responses, which passes. Each case overrides only what it tests.
struct CheckCase {
    const char* what;
    std::u16string name = u"LED";
    std::u16string desc = u"A led";
    bool edit = false;
    std::vector<Field> fields = {}; // none: the single empty field row of a new command
    // None still goes through TypeResponses, which sets edNumBytes to "0".
    std::vector<Response> responses = {};
    // Expected; an empty message means the validation passes.
    std::u16string message = u"";
    std::u16string hint = u""; // when it differs from the message
    // The control expected to be active after a refusal. It also picks whose hint is checked: the
    // dialog's own for edName and edDesc, the grid's for sgFields and sgCResp.
    std::u16string focus = u"";
    // Checked only when focus names a grid.
    int col = -1; // the current column of the grid at fault
    // Only cells the validation rewrites, or must leave alone, are listed. Other cells go
    // unchecked.
    std::vector<Cell> cells = {};
    // The taken, "new" and blank names are emptied by the validation. A name refused for one of
    // its characters keeps its text.
    std::u16string nameAfter = u"LED";
    std::u16string descAfter = u"A led";
};
} // namespace

// Rules apply in order: name and description, then field rows from top to bottom, then response
// rows. The first refusal stops the check. Rewrites already made to earlier rows stay in the grid,
// as the "a failing row keeps the rewrites" case shows.
TEST_F(DialogTest, CheckCommandAppliesItsRulesInOrder) {
    // Worked sizes from the cases: "$10" is read as hexadecimal 16, and 16+48 is exactly 64, which
    // passes. 60+5 is 65 and fails at column 5. 1+2147483647 must still fail rather than wrap into
    // a small total. "02" is refused for decimal although it reads as 2. Format letters go by
    // their first non-blank character, ignoring case: " D", "dec" and "Dx" all become Decimal, and
    // an empty format becomes Ascii. Min and Max are compared as values of their format: 10 > 9,
    // "%10" (2) > 1, "$10" > "$F".
    const std::vector<CheckCase> cases = {
        // Name and description.
        {.what = "taken name in new mode",
         .name = u"rgb",
         .message = u"Name already exists",
         .focus = u"edName",
         .nameAfter = u""},
        {.what = "edit mode passes over the name and description rules",
         .name = u"RGB",
         .desc = u" New Description ",
         .edit = true,
         .nameAfter = u"RGB",
         .descAfter = u" New Description "},
        {.what = "new name",
         .name = u" new NAME ",
         .message = u"Enter a new name",
         .focus = u"edName",
         .nameAfter = u""},
        {.what = "blank name",
         .name = u"  ",
         .message = u"Name is mandatory",
         .focus = u"edName",
         .nameAfter = u""},
        {.what = "new description",
         .desc = u" New Description ",
         .message = u"Enter a new description",
         .focus = u"edDesc",
         .descAfter = u""},
        {.what = "separator in the name",
         .name = u"LE" + Sep + u"D",
         .message = SeparatorRefused,
         .focus = u"edName",
         .nameAfter = u"LE" + Sep + u"D"},
        {.what = "separator in the description of an edit",
         .name = u"RGB",
         .desc = u"a" + Sep + u"b",
         .edit = true,
         .message = SeparatorRefused,
         .focus = u"edDesc",
         .nameAfter = u"RGB",
         .descAfter = u"a" + Sep + u"b"},
        {.what = "a character outside the files' code page in the name",
         .name = u"\u0416ok",
         .message = Unstorable(u"\u0416"),
         .focus = u"edName",
         .nameAfter = u"\u0416ok"},
        {.what = "a character outside the files' code page in the description",
         .desc = u"Led \U0001F600 on",
         .message = Unstorable(u"\U0001F600"),
         .focus = u"edDesc",
         .descAfter = u"Led \U0001F600 on"},

        // Field rows.
        {.what = "a row of Size 1 and blanks is passed over and adds nothing",
         .fields = {{u" ", u" ", u" 1 ", u" ", u" "}, {u"A", u"a", u"64", u"", u""}},
         .cells = {{'F', 2, 1, u" "}, {'F', 2, 2, u"Ascii"}}},
        {.what = "format letters become format words",
         .fields = {{u"A", u"d", u"1", u"", u""},
                    {u"B", u" D", u"1", u"", u""},
                    {u"C", u"dec", u"1", u"", u""},
                    {u"D", u"Dx", u"1", u"", u""},
                    {u"E", u"", u"1", u"", u""},
                    {u"F", u"b", u"1", u"", u""},
                    {u"G", u" h ", u"1", u"", u""}},
         .cells = {{'F', 2, 1, u"Decimal"},
                   {'F', 2, 2, u"Decimal"},
                   {'F', 2, 3, u"Decimal"},
                   {'F', 2, 4, u"Decimal"},
                   {'F', 2, 5, u"Ascii"},
                   {'F', 2, 6, u"Binary"},
                   {'F', 2, 7, u"Hexadecimal"}}},
        {.what = "a row blank in every cell, Size included",
         .fields = {{u"", u"", u"", u"", u""}},
         .message = u"Fieldname is mandatory",
         .hint = u"Name is mandatory",
         .focus = u"sgFields",
         .col = 1,
         .cells = {{'F', 2, 1, u"Ascii"}, {'F', 3, 1, u""}}},
        {.what = "blank field name keeps its rewritten format",
         .fields = {{u" ", u"h", u"1", u"", u""}},
         .message = u"Fieldname is mandatory",
         .hint = u"Name is mandatory",
         .focus = u"sgFields",
         .col = 1,
         .cells = {{'F', 2, 1, u"Hexadecimal"}}},
        {.what = "unknown format",
         .fields = {{u"F", u"x", u"1", u"", u""}},
         .message = u"Not a valid format, use A, B, D or H",
         .focus = u"sgFields",
         .col = 2,
         .cells = {{'F', 2, 1, u"x"}}},
        {.what = "blank size",
         .fields = {{u"F", u"a", u" ", u"", u""}},
         .message = u"Size defaulted to 1",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"1"}}},
        {.what = "size 0",
         .fields = {{u"F", u"a", u"0", u"", u""}},
         .message = u"Minimum size is 1",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"1"}}},
        {.what = "negative size",
         .fields = {{u"F", u"a", u"-3", u"", u""}},
         .message = u"Minimum size is 1",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"1"}}},
        {.what = "size not numeric",
         .fields = {{u"F", u"a", u"abc", u"", u""}},
         .message = u"Not numeric",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"abc"}}},
        {.what = "sizes adding up to exactly 64, one in hexadecimal",
         .fields = {{u"F", u"a", u"$10", u"", u""}, {u"G", u"h", u"48", u"", u""}}},
        {.what = "total size over 64 leaves the column alone",
         .fields = {{u"F", u"a", u"60", u"", u""}, {u"G", u"a", u"5", u"", u""}},
         .message = u"Total size of fields exceeds 64",
         .focus = u"sgFields",
         .col = 5},
        {.what = "a huge size does not wrap the total",
         .fields = {{u"F", u"a", u"1", u"", u""}, {u"G", u"a", u"2147483647", u"", u""}},
         .message = u"Total size of fields exceeds 64",
         .focus = u"sgFields",
         .col = 5},
        {.what = "decimal size 3",
         .fields = {{u"F", u"d", u"3", u"", u""}},
         .message = u"Use 1, 2 or 4 for decimal",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"3"}}},
        {.what = "decimal size 02",
         .fields = {{u"F", u"d", u"02", u"", u""}},
         .message = u"Use 1, 2 or 4 for decimal",
         .focus = u"sgFields",
         .col = 3},
        {.what = "binary size 2",
         .fields = {{u"F", u"b", u"2", u"", u""}},
         .message = u"Binary defaulted to 1",
         .focus = u"sgFields",
         .col = 3,
         .cells = {{'F', 3, 1, u"1"}}},
        {.what = "a failing row keeps the rewrites of the rows before it",
         .fields = {{u"F", u"d", u"1", u"", u""}, {u"G", u"x", u"1", u"", u""}},
         .message = u"Not a valid format, use A, B, D or H",
         .focus = u"sgFields",
         .col = 2,
         .cells = {{'F', 2, 1, u"Decimal"}, {'F', 2, 2, u"x"}}},
        {.what = "separator in a field cell",
         .fields = {{u"F", u"a" + Sep, u"1", u"", u"x"}},
         .message = SeparatorRefused,
         .focus = u"sgFields",
         .col = 2,
         .cells = {{'F', 2, 1, u"a" + Sep}}},
        {.what = "a character outside the files' code page in a field cell",
         .fields = {{u"F", u"a", u"1", u"", u"\u03a9 ohm"}},
         .message = Unstorable(u"\u03a9"),
         .focus = u"sgFields",
         .col = 5},

        // Response rows.
        {.what = "blank response rows get Decimal and are not tested",
         .responses = {{u"", u"", u"", u""}, {u" ", u" ", u"  ", u" "}},
         .cells = {{'R', 1, 1, u"Decimal"}, {'R', 1, 2, u"Decimal"}}},
        {.what = "a value with an empty format makes it Decimal",
         .responses = {{u"", u"5", u"", u""}},
         .cells = {{'R', 1, 1, u"Decimal"}}},
        {.what = "a format of blanks with a value is Ascii",
         .responses = {{u"  ", u"a", u"", u""}},
         .cells = {{'R', 1, 1, u"Ascii"}}},
        {.what = "an unknown format stays and its values go untested",
         .responses = {{u"x", u"long text", u"", u""}},
         .cells = {{'R', 1, 1, u"x"}}},
        {.what = "an unknown format still has the relation rules",
         .responses = {{u"x", u"", u"b", u"a"}},
         .message = u"Min > Max",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "Fixed with Min fails before Min's own test",
         .responses = {{u"d", u"5", u"x", u""}},
         .message = u"If Fixed has a value, Min and Max must be empty",
         .focus = u"sgCResp",
         .col = 2,
         .cells = {{'R', 1, 1, u"Decimal"}}},
        {.what = "a blank Fixed is a value and is tested first",
         .responses = {{u"", u" ", u"", u"7"}},
         .message = u"Not a valid decimal expression or value out of range",
         .focus = u"sgCResp",
         .col = 2,
         .cells = {{'R', 1, 1, u"Decimal"}}},
        {.what = "decimal Min above Max compares numbers",
         .responses = {{u"d", u"", u"10", u"9"}},
         .message = u"Min > Max",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "decimal Min below Max of more digits",
         .responses = {{u"d", u"", u"9", u"10"}, {u"d", u"", u"-5", u"3"}}},
        {.what = "hexadecimal Min above Max",
         .responses = {{u"h", u"", u"$10", u"$F"}},
         .message = u"Min > Max",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "binary Min above Max",
         .responses = {{u"b", u"", u"%10", u"1"}},
         .message = u"Min > Max",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "binary Min below Max", .responses = {{u"b", u"", u"1", u"%10"}}},
        {.what = "Ascii Min above Max by character code",
         .responses = {{u"a", u"", u"b", u"a"}},
         .message = u"Min > Max",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "an unreadable Min is left to its own test",
         .responses = {{u"d", u"", u"abc", u"5"}},
         .message = u"Not a valid decimal expression or value out of range",
         .focus = u"sgCResp",
         .col = 3},
        {.what = "a bad Max after a good Min",
         .responses = {{u"d", u"", u"1", u"300"}},
         .message = u"Not a valid decimal expression or value out of range",
         .focus = u"sgCResp",
         .col = 4},
        {.what = "separator in a response cell",
         .responses = {{u"d", u"", u"", u"5" + Sep}},
         .message = SeparatorRefused,
         .focus = u"sgCResp",
         .col = 4,
         .cells = {{'R', 1, 1, u"d"}}},
        {.what = "a character outside the files' code page in a response cell",
         .responses = {{u"a", u"\u2190", u"", u""}},
         .message = Unstorable(u"\u2190"),
         .focus = u"sgCResp",
         .col = 2},
        // The euro sign is in the code page, at 0x80.
        {.what = "a character of the code page above U+00FF",
         .name = u"\u20ACuro",
         .responses = {{u"a", u"\u20AC", u"", u""}},
         .nameAfter = u"\u20ACuro"},
    };

    // The same fixture serves every case, so each one reopens the dialog before typing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The edit opens the stored RGB command, so "RGB" is its own name and not a taken one.
        if (c.edit)
            OpenEdit(main.slCmd[0], main.slCmdResp[0]);
        else
            OpenNew();
        // Typed before the name check could see it: the rule must hold alone.
        dlg.bEdit = true;
        dlg.edName.SetText(c.name);
        // Put back before the description is typed, so CheckCommand sees the case's own mode.
        dlg.bEdit = c.edit;
        dlg.edDesc.SetText(c.desc);
        // With no fields given, the single empty row of a new command stays in place. It has Size
        // 1 and blanks, so it is passed over.
        if (!c.fields.empty()) TypeFields(c.fields);
        TypeResponses(c.responses);
        // Hints are emptied so the checks below see only what CheckCommand sets.
        dlg.SetHint(u"");
        dlg.sgFields.SetHint(u"");
        dlg.sgCResp.SetHint(u"");
        // The check starts from sgFields, column 5, row 1, with focus there. A pass must leave
        // focus and row unchanged, and a refusal in a grid must move the column to c.col.
        dlg.sgFields.UserMoveTo(5, 1);
        dlg.sgFields.SetFocus();

        // Returns true only when every rule passes. A refusal writes Label4, sets the hint of the
        // control at fault and focuses that control.
        const bool passed = dlg.CheckCommand();

        // A pass also leaves Label4 empty, since the expected message is then empty.
        EXPECT_EQ(passed, c.message.empty());
        EXPECT_EQ(dlg.Label4.Caption(), c.message);
        // Only a blank field name has a hint that differs from its message: Label4 says "Fieldname
        // is mandatory" and the grid hint says "Name is mandatory".
        const std::u16string hint = c.hint.empty() ? c.message : c.hint;
        // Name and description refusals put the hint on the dialog itself, leaving both grid hints
        // empty.
        const bool onWindow = c.focus == u"edName" || c.focus == u"edDesc";
        EXPECT_EQ(dlg.Hint(), onWindow ? hint : u"");
        EXPECT_EQ(dlg.sgFields.Hint(), c.focus == u"sgFields" ? hint : u"");
        EXPECT_EQ(dlg.sgCResp.Hint(), c.focus == u"sgCResp" ? hint : u"");
        EXPECT_EQ(Focused(), c.message.empty() ? u"sgFields" : c.focus);
        if (c.focus == u"sgFields") {
            EXPECT_EQ(dlg.sgFields.Col(), c.col);
        } else if (c.focus == u"sgCResp") {
            EXPECT_EQ(dlg.sgCResp.Col(), c.col);
        }
        // Row stays 1 in every case, even when field row 2 is at fault. Only the column moves.
        EXPECT_EQ(dlg.sgFields.Row(), 1);
        for (const auto& cell : c.cells) {
            // 'F' selects sgFields; any other letter selects sgCResp.
            const TStringGrid& grid = cell.grid == 'F' ? dlg.sgFields : dlg.sgCResp;
            EXPECT_EQ(grid.Cells(cell.col, cell.row), cell.text)
                << cell.grid << " column " << cell.col << " row " << cell.row;
        }
        EXPECT_EQ(dlg.edName.Text(), c.nameAfter);
        EXPECT_EQ(dlg.edDesc.Text(), c.descAfter);
    }
}

// Each value is tried alone in Fixed, Min and Max in turn. The same format test applies whichever
// column holds it.
TEST_F(DialogTest, ResponseValuesAreTestedAgainstTheirFormat) {
    struct Case {
        std::u16string format, value;
        bool passes;
    };
    const std::u16string decimal = u"Not a valid decimal expression or value out of range";
    // From the cases: decimal takes -128 to 255 with no "+" and no blanks. Hexadecimal needs a "$"
    // or "0x" prefix and stops at $FF. Binary takes up to eight digits with an optional "%". Ascii
    // takes exactly one character, a blank included.
    const std::vector<Case> cases = {
        {u"d", u"-128", true},       {u"d", u"255", true},      {u"d", u"007", true},
        {u"d", u"-0", true},         {u"d", u"256", false},     {u"d", u"-129", false},
        {u"d", u"+5", false},        {u"d", u"-", false},       {u"d", u" 5", false},
        {u"d", u"5 ", false},        {u"d", u"$10", false},     {u"h", u"$FF", true},
        {u"h", u"0x7f", true},       {u"h", u"$-1", false},     {u"h", u"FF", false},
        {u"h", u"$100", false},      {u"b", u"11111111", true}, {u"b", u"%1010", true},
        {u"b", u"111111111", false}, {u"b", u"  ", false},      {u"a", u"a", true},
        {u"a", u" ", true},          {u"a", u"ab", false},
    };
    // Per format, the Label4 caption and then the grid hint. They differ only for binary, where
    // the caption lacks "or".
    const std::map<std::u16string, std::pair<std::u16string, std::u16string>> refusal = {
        {u"d", {decimal, decimal}},
        {u"h",
         {u"Not a valid hexadecimal expression or value out of range",
          u"Not a valid hexadecimal expression or value out of range"}},
        {u"b",
         {u"Not a valid binary expression value out of range",
          u"Not a valid binary expression or value out of range"}},
        {u"a", {u"Length > 1", u"Length > 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ToUtf8(c.format + u" " + c.value));
        // Columns 2, 3 and 4 are Fixed, Min and Max. Response index 0 is Format at column 1, hence
        // col - 1.
        for (int col : {2, 3, 4}) {
            OpenNew();
            // A name is given so the name rule passes and only the response value can be refused.
            dlg.edName.SetText(u"LED");
            // The other value cells stay empty so no relation rule, such as Fixed with Min or Min
            // > Max, can fire.
            Response row = {c.format, u"", u"", u""};
            row[size_t(col - 1)] = c.value;
            TypeResponses({row});
            dlg.sgCResp.SetHint(u"");

            EXPECT_EQ(dlg.CheckCommand(), c.passes) << "column " << col;
            // A passing value sets no message, so there is nothing more to compare.
            if (c.passes) continue;
            const auto& [message, hint] = refusal.at(c.format);
            EXPECT_EQ(dlg.Label4.Caption(), message);
            EXPECT_EQ(dlg.sgCResp.Hint(), hint);
            // A refusal moves sgCResp's column to the cell holding the value.
            EXPECT_EQ(dlg.sgCResp.Col(), col);
        }
    }
}

TEST_F(DialogTest, EnterInTheDescriptionColumnAppendsAFieldRowAfterTheValidation) {
    // Sixty-four rows of Size 1 total exactly 64, so the validation passes but no further row
    // fits.
    std::vector<Field> sixtyFour;
    for (int i = 1; i <= 64; ++i)
        sixtyFour.push_back({u"F" + IntToStr(i), u"a", u"1", u"", u""});
    struct Case {
        const char* what;
        std::vector<Field> fields; // none: the single empty field row of a new command
        int col, row;
        uint16_t key;
        // Field rows afterwards; one more than before only when Enter appended a row.
        int rows; // field rows afterwards
        int rowAfter, colAfter;
        // Whether the "Maximum number of fields is 64" information box is expected.
        bool box;
    };
    // Only Enter in column 5 appends, and the cursor then goes to column 1 of the new last row. On
    // a middle row, row 4 is added after row 3, not after row 2. A refusal (blank name in row 1)
    // leaves the rows and moves to column 1.
    const std::vector<Case> cases = {
        {"on the only row of a new command", {}, 5, 1, VK::Return, 2, 2, 1, false},
        {"on a middle row",
         {{u"A", u"a", u"1", u"", u""}, {u"B", u"a", u"2", u"", u""}, {u"C", u"a", u"3", u"", u""}},
         5,
         2,
         VK::Return,
         4,
         4,
         1,
         false},
        {"with 64 field rows", sixtyFour, 5, 64, VK::Return, 64, 64, 5, true},
        {"in another column", {}, 4, 1, VK::Return, 1, 1, 4, false},
        {"another key", {}, 5, 1, VK::Tab, 1, 1, 5, false},
        {"the validation failing",
         {{u"", u"a", u"1", u"", u"x"}},
         5,
         1,
         VK::Return,
         1,
         1,
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenNew();
        dlg.edName.SetText(u"LED");
        if (!c.fields.empty()) TypeFields(c.fields);
        // Snapshot taken before the key, so existing sizes can be compared with what follows.
        const std::vector<Field> before = Fields();
        // Cleared so only a box raised by this key is counted.
        ui.asked.clear();
        dlg.sgFields.SetFocus();
        dlg.sgFields.UserMoveTo(c.col, c.row);

        // The action happens on key release, not key press.
        dlg.sgFields.UserKeyUp(c.key);

        const std::vector<Field> after = Fields();
        ASSERT_EQ(int(after.size()), c.rows);
        for (size_t r = 0; r < before.size(); ++r)
            EXPECT_EQ(after[r][2], before[r][2]) << "size of row " << r + 1;
        if (c.rows > int(before.size())) {
            // The appended row is blank with Size "1", the same shape as a new command's first
            // row.
            EXPECT_EQ(after.back(), (Field{u"", u"", u"1", u"", u""}));
            EXPECT_EQ(dlg.Label4.Caption(), u"");
        }
        EXPECT_EQ(dlg.sgFields.Row(), c.rowAfter);
        EXPECT_EQ(dlg.sgFields.Col(), c.colAfter);
        // MarkedRows scans 80 rows, hidden ones included, so a marker left on the old row would
        // show here.
        EXPECT_EQ(MarkedRows(), std::vector<int>{c.rowAfter});
        // The box appears only when the field rows are already at 64.
        EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Information),
                  c.box ? std::vector<std::u16string>{u"Maximum number of fields is 64"}
                        : std::vector<std::u16string>{});
    }
}

// Enter in column 5 runs the validation. Its refusal moves focus to edName, and Label4 must keep
// its message even though focus left the grid.
TEST_F(DialogTest, FailureFoundThroughEnterStaysInTheStatusLineWhenTheFocusLeaves) {
    OpenNew(); // no name
    dlg.sgFields.SetFocus();
    dlg.sgFields.UserMoveTo(5, 1);

    // The new command has no name, so the name rule refuses before any row is looked at.
    dlg.sgFields.UserKeyUp(VK::Return);

    EXPECT_EQ(Focused(), u"edName");
    EXPECT_EQ(dlg.Label4.Caption(), u"Name is mandatory");

    // An ordinary move out of the field grid still empties the status line.
    dlg.edName.SetText(u"LED");
    dlg.sgFields.SetFocus();
    // Moving within the grid and then focusing sgCResp is an ordinary leave, which empties Label4.
    dlg.sgFields.UserMoveTo(2, 1);
    dlg.sgCResp.SetFocus();
    EXPECT_EQ(dlg.Label4.Caption(), u"");
}
