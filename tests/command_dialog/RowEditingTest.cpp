// The field grid's editing aids (row buttons, row marker, column help) and the
// name check while typing.

#include "DialogFixture.h"

namespace {
// Builds a field row whose every column carries the digit n. For example, F(2) gives name "F2",
// format "Ascii", size "2", fixed value "x2" and description "about 2". Only one character is
// added to u'0', so n must stay within 0..9.
Field F(int n) {
    const std::u16string d(1, char16_t(u'0' + n));
    return {u"F" + d, u"Ascii", d, u"x" + d, u"about " + d};
}
// The row an insert leaves at the current row: all five columns empty.
const Field Cleared = {u"", u"", u"", u"", u""};
// What the grid shows once its last field is deleted: every column empty but the size, which is
// "1".
const Field EmptyFieldRow = {u"", u"", u"1", u"", u""};
// A command of three fields built to match F(1), F(2) and F(3), so expected grids can be written
// in those terms.
const std::u16string ThreeFields =
    Line(u"Cmd|Desc|F1|Ascii|1|x1|about 1|F2|Ascii|2|x2|about 2|F3|Ascii|3|x3|about 3|");
} // namespace

// Each case opens the edit of a three-field or one-field command, puts the cursor on a row as a
// click would, runs one row button, then checks the grid, the current row, that exactly one row is
// marked and that the header stays the only fixed row. Insert pushes the current row down under an
// empty one, so inserting on row 3 of three gives F(1), F(2), empty, F(3). Up on row 1 and down on
// the last row change nothing. Deleting the last row moves the cursor up one, from 3 to 2.
TEST_F(DialogTest, RowOperationsMoveWholeFieldsAndTheMarkerFollows) {
    struct Case {
        const char* what;
        std::u16string command;
        int row; // the current row before the operation
        std::function<void(TfCmd&)> op;
        std::vector<Field> fields;
        int rowAfter;
    };
    const std::vector<Case> cases = {
        {"insert on row 1 of three",
         ThreeFields,
         1,
         [](TfCmd& d) { d.spbIns.Click(); },
         {Cleared, F(1), F(2), F(3)},
         1},
        {"insert on the last of three",
         ThreeFields,
         3,
         [](TfCmd& d) { d.spbIns.Click(); },
         {F(1), F(2), Cleared, F(3)},
         3},
        {"up on row 2", ThreeFields, 2, [](TfCmd& d) { d.spbUp.Click(); }, {F(2), F(1), F(3)}, 1},
        {"up on row 1", ThreeFields, 1, [](TfCmd& d) { d.spbUpClick(); }, {F(1), F(2), F(3)}, 1},
        {"down on row 1",
         ThreeFields,
         1,
         [](TfCmd& d) { d.spbDown.Click(); },
         {F(2), F(1), F(3)},
         2},
        {"down on the last row",
         ThreeFields,
         3,
         [](TfCmd& d) { d.spbDownClick(); },
         {F(1), F(2), F(3)},
         3},
        {"delete row 1 of three",
         ThreeFields,
         1,
         [](TfCmd& d) { d.spbDel.Click(); },
         {F(2), F(3)},
         1},
        {"delete row 2 of three",
         ThreeFields,
         2,
         [](TfCmd& d) { d.spbDel.Click(); },
         {F(1), F(3)},
         2},
        {"delete the last of three",
         ThreeFields,
         3,
         [](TfCmd& d) { d.spbDel.Click(); },
         {F(1), F(2)},
         2},
        {"delete the only row empties it",
         Line(u"Cmd|Desc|F1|Ascii|1|x1|about 1|"),
         1,
         [](TfCmd& d) { d.spbDel.Click(); },
         {EmptyFieldRow},
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEdit(c.command, Line(u"Cmd|"));
        // Column 2 is used so the cursor is off the marker column; only the row matters to the
        // operation.
        dlg.sgFields.UserMoveTo(2, c.row);

        c.op(dlg);

        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(dlg.sgFields.Row(), c.rowAfter);
        // A single marked row shows the marker moved with the cursor and left no copy on the row
        // it came from.
        EXPECT_EQ(MarkedRows(), std::vector<int>{c.rowAfter});
        EXPECT_EQ(dlg.sgFields.FixedRows(), 1);
    }
}

// A drag keeps the cursor on the field it was on, wherever that field lands. In the first case,
// F(2) is current on row 2; dragging row 1 to row 3 gives F(2), F(3), F(1), so the cursor goes to
// row 1. If the dragged rows lie below the current row, the cursor does not move.
TEST_F(DialogTest, TheMarkerStaysOnTheCurrentRowAfterARowIsDragged) {
    struct Case {
        const char* what;
        int current, from, to;
        std::vector<Field> fields;
        int rowAfter;
    };
    const std::vector<Case> cases = {
        {"row 1 to 3 past the current row", 2, 1, 3, {F(2), F(3), F(1)}, 1},
        {"row 3 to 1 past the current row", 2, 3, 1, {F(3), F(1), F(2)}, 3},
        {"the current row itself", 2, 2, 3, {F(1), F(3), F(2)}, 3},
        {"rows below the current one", 1, 2, 3, {F(1), F(3), F(2)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEdit(ThreeFields, Line(u"Cmd|"));
        dlg.sgFields.UserMoveTo(1, c.current);

        // MoveRow takes the source row first and the target row second.
        dlg.sgFields.MoveRow(c.from, c.to); // the user's drag

        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(dlg.sgFields.Row(), c.rowAfter);
        EXPECT_EQ(MarkedRows(), std::vector<int>{c.rowAfter});
        // Clicking the other rows in turn moves the one marker along.
        for (int row : {1, 2, 3}) {
            dlg.sgFields.UserMoveTo(1, row);
            EXPECT_EQ(MarkedRows(), std::vector<int>{row}) << "clicked row " << row;
        }
    }
}

// Up is enabled only below row 1 and down only above the last row, so a lone field disables both.
TEST_F(DialogTest, UpAndDownAreEnabledWhereTheyCanMove) {
    struct Case {
        const char* what;
        std::u16string command;
        int row;
        bool up, down;
    };
    const std::vector<Case> cases = {
        {"the only row", Line(u"Cmd|Desc|F1|Ascii|1|||"), 1, false, false},
        {"first of three", ThreeFields, 1, false, true},
        {"middle of three", ThreeFields, 2, true, true},
        {"last of three", ThreeFields, 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEdit(c.command, Line(u"Cmd|"));
        // Column 3 is arbitrary; the enabled states depend on the row alone.
        dlg.sgFields.UserMoveTo(3, c.row);
        EXPECT_EQ(dlg.spbUp.Enabled(), c.up);
        EXPECT_EQ(dlg.spbDown.Enabled(), c.down);
    }
}

TEST_F(DialogTest, StatusLineShowsColumnHelpAndEmptiesWhenTheFieldGridLosesFocus) {
    OpenEdit(ThreeFields, Line(u"Cmd|"));
    // The grid takes focus first because the help is tied to the grid's focus, which the end of
    // this test takes away.
    dlg.sgFields.SetFocus();
    // Indexed by column - 1. Name (column 1) and Description (column 5) have no help text.
    const std::u16string help[] = {
        u"",
        u"A for Ascii, B for Binary, D for Decimal, H for Hexadecimal",
        u"Binary: 1, Decimal: 1, 2 or 4, Ascii and Hex: minimal 1",
        u"This will override a value in the output record.",
        u"",
    };
    // Moving from Format to Name comes early so that a column without help is seen to empty the
    // caption rather than keep the last text.
    for (int col : {2, 1, 3, 4, 5}) {
        dlg.sgFields.UserMoveTo(col, 2);
        EXPECT_EQ(dlg.Label4.Caption(), help[col - 1]) << "column " << col;
    }

    // The test ends on the Size column, so the caption is non-empty just before the focus leaves
    // the grid. The marker stays on row 1 after the grid loses focus.
    dlg.sgFields.UserMoveTo(3, 1);
    dlg.edDesc.SetFocus();

    EXPECT_EQ(dlg.Label4.Caption(), u"");
    EXPECT_EQ(MarkedRows(), std::vector<int>{1});
}

// In new mode, each keystroke's text is compared with the taken names, ignoring case and
// surrounding blanks; the cases treat RGB as taken. A match empties the edit, sets the caption and
// the hint, and moves focus to edName. The next keystroke then starts from that empty text: after
// the refused "RGB", typing "2" leaves "2". "RGB2" pasted whole is never equal to RGB, so it
// passes, and blank-only text is not refused. Edit mode never refuses a name.
TEST_F(DialogTest, NameCheckWhileTypingRefusesTakenNamesInNewModeOnly) {
    struct Case {
        const char* what;
        bool edit;
        std::vector<std::u16string> keystrokes; // the edit's text after each one
        std::u16string text;
        bool refused;
    };
    const std::vector<Case> cases = {
        {"a taken name in another case", false, {u"r", u"rg", u"rgb"}, u"", true},
        {"a taken name with blanks around it", false, {u" RGB "}, u"", true},
        {"a longer name cannot be typed past the taken one",
         false,
         {u"R", u"RG", u"RGB", u"2"},
         u"2",
         true},
        {"a free name", false, {u"L", u"LE", u"LED"}, u"LED", false},
        {"a longer name pasted whole", false, {u"RGB2"}, u"RGB2", false},
        {"blanks only", false, {u"  "}, u"  ", false},
        {"edit mode", true, {u"rgb"}, u"rgb", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.edit)
            OpenEdit(Line(u"Play||"), Line(u"Play|"));
        else
            OpenNew();
        // The messages are cleared and focus is put on edDesc, so a refusal shows up as a change
        // on all three.
        dlg.SetHint(u"");
        dlg.Label4.SetCaption(u"");
        dlg.edDesc.SetFocus();

        // Each SetText stands for one keystroke, giving the edit's full text after that keystroke.
        for (const auto& text : c.keystrokes)
            dlg.edName.SetText(text);

        EXPECT_EQ(dlg.edName.Text(), c.text);
        EXPECT_EQ(dlg.Label4.Caption(), c.refused ? u"Name already exists" : u"");
        EXPECT_EQ(dlg.Hint(), c.refused ? u"Name already exists" : u"");
        EXPECT_EQ(Focused(), c.refused ? u"edName" : u"edDesc");
    }
}

// The main lists get a command with an empty name while edName still holds "Led". PrepareNew
// empties the name, and that emptied name must not be refused as a match for the unnamed command:
// focus stays on sgFields and no message appears.
TEST_F(DialogTest, EmptiedNameBeforeAShowingMatchesNoCommandEvenAnUnnamedOne) {
    // A command without a name can come only from a loaded file.
    main.slCmd.Add(Line(u"|no name||"));
    main.slCmdResp.Add(Line(u"|"));
    // New mode is the one in which the name check refuses names, so the test is meaningful only
    // with bEdit false.
    dlg.bEdit = false;
    dlg.edName.SetText(u"Led");
    dlg.sgFields.SetFocus();

    PrepareNew();

    EXPECT_EQ(Focused(), u"sgFields");
    EXPECT_EQ(dlg.Label4.Caption(), u"");
}
