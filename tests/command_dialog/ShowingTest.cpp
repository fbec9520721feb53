// The showing of the dialog (both lines read back), Number of bytes, and the
// ways a showing ends without the accept.

#include "DialogFixture.h"
#include "testing/RowTexts.h"

namespace {
// A grid with no fields shows one row whose only filled column is the size, "1".
const Field EmptyFieldRow = {u"", u"", u"1", u"", u""};
const Field BlankRow = {u"", u"", u"", u"", u""};
} // namespace

// Every case first leaves a used showing behind: three fields, the cursor on row 3, 80 bytes and
// text in response rows 64 and 70. It then prepares a new command or an edit and opens the dialog
// again. The name edit is disabled only when editing. The fields are read from the command line
// and the response bytes from the response line, four items per byte. Number of bytes is the count
// of those groups: "Decimal|6|||Hexadecimal||$00|$7F|" is two groups, so "2".
TEST_F(DialogTest, ShowingReadsBothLinesBackAndResetsWhatItOwns) {
    struct Case {
        const char* what;
        std::u16string command, response;
        std::u16string name;
        bool nameEnabled;
        std::u16string desc;
        std::vector<Field> fields;
        std::u16string numBytes;
        std::vector<Response> responses;
    };
    const std::vector<Case> cases = {
        {"new command after a showing with several fields",
         u"",
         u"",
         u"",
         true,
         u"",
         {EmptyFieldRow},
         u"0",
         {}},
        {"edit with fields and response bytes",
         Line(u"RGB|Set a led|Command|Ascii|3|RGB||PWM|Decimal|1|||"),
         Line(u"RGB|Decimal|6|||Hexadecimal||$00|$7F|"),
         u"RGB",
         false,
         u"Set a led",
         {{u"Command", u"Ascii", u"3", u"RGB", u""}, {u"PWM", u"Decimal", u"1", u"", u""}},
         u"2",
         {{u"Decimal", u"6", u"", u""}, {u"Hexadecimal", u"", u"$00", u"$7F"}}},
        {"edit of a command without fields",
         Line(u"Play||"),
         Line(u"Play|Ascii|a|||"),
         u"Play",
         false,
         u"",
         {EmptyFieldRow},
         u"1",
         {{u"Ascii", u"a", u"", u""}}},
        {"edit of a command without response bytes",
         Line(u"Play|Run|F|Binary|1|1010|bits|"),
         Line(u"Play|"),
         u"Play",
         false,
         u"Run",
         {{u"F", u"Binary", u"1", u"1010", u"bits"}},
         u"0",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier showing leaves three fields, a marker on row 3 and text in
        // response rows that the next showing must not show.
        OpenEdit(Line(u"Big|Desc|A|Ascii|1|||B|Ascii|1|||C|Ascii|1|||"),
                 Line(u"Big|Decimal|1|||Decimal|2|||"));
        dlg.sgFields.UserMoveTo(2, 3);
        // With 80 bytes, rows 64 and 70 are shown, so the user can type into them.
        dlg.edNumBytes.SetText(u"80");
        dlg.sgCResp.UserSetCell(1, 70, u"left over");
        dlg.sgCResp.UserSetCell(4, 64, u"left over");
        // Close ends this showing without the accept, so any reset must come from the prepare and
        // open steps that follow.
        dlg.Close();

        if (c.command.empty())
            PrepareNew();
        else
            PrepareEdit(c.command, c.response);
        Open();

        EXPECT_EQ(dlg.bEdit, !c.command.empty());
        EXPECT_EQ(dlg.edName.Text(), c.name);
        EXPECT_EQ(dlg.edName.Enabled(), c.nameEnabled);
        EXPECT_EQ(dlg.edDesc.Text(), c.desc);
        EXPECT_EQ(Fields(), c.fields);
        EXPECT_EQ(dlg.sgFields.Row(), 1);
        EXPECT_EQ(dlg.sgFields.Col(), 1);
        EXPECT_EQ(MarkedRows(), std::vector<int>{1});
        // The remembered previous row of the field grid must also restart at 1, in step with the
        // marker.
        EXPECT_EQ(iPrevFieldsRow, 1);

        EXPECT_EQ(dlg.edNumBytes.Text(), c.numBytes);
        EXPECT_EQ(Responses(), c.responses);
        // The header row is fixed only when there are response rows under it; with zero bytes it
        // is the grid's only row.
        EXPECT_EQ(dlg.sgCResp.FixedRows(), c.responses.empty() ? 0 : 1);
        if (!c.responses.empty()) {
            EXPECT_EQ(dlg.sgCResp.Row(), 1);
        }
        // Hidden rows are emptied too and keep their byte numbers.
        EXPECT_EQ(dlg.sgCResp.Cells(1, 70), u"");
        EXPECT_EQ(dlg.sgCResp.Cells(4, 64), u"");
        EXPECT_EQ(dlg.sgCResp.Cells(0, 70), u"70");
        EXPECT_EQ(dlg.sgCResp.Cells(0, 100), u"100");
        EXPECT_TRUE(Errors().empty());
    }
}

// KeyPreview lets the window see a key before the focused control, which the Esc cases below rely
// on.
TEST_F(DialogTest, CreatedWindowHasItsHeadersAndByteNumbers) {
    EXPECT_TRUE(dlg.KeyPreview);
    EXPECT_EQ(RowTexts(dlg.sgFields, 0),
              (TStringList{u"", u"Name", u"Format", u"Size", u"Fixed value", u"Description"}));
    EXPECT_EQ(RowTexts(dlg.sgCResp, 0),
              (TStringList{u"Byte", u"Format", u"Fixed", u"Min", u"Max"}));
    // Widths of the marker column, then Name, Format, Size, Fixed value and Description.
    const int widths[] = {24, 100, 48, 32, 80, 200};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(dlg.sgFields.ColWidths(c), widths[c]) << "column " << c;
    EXPECT_EQ(dlg.sgCResp.ColWidths(0), 32);
    // Byte numbers are in column 0 and run past row 64 without a break.
    EXPECT_EQ(dlg.sgCResp.Cells(0, 1), u"1");
    EXPECT_EQ(dlg.sgCResp.Cells(0, 64), u"64");
    EXPECT_EQ(dlg.sgCResp.Cells(0, 65), u"65");
    EXPECT_EQ(dlg.edNumBytes.Text(), u"0");
    EXPECT_FALSE(dlg.bResult);
}

// Every case starts from three response bytes. Typed counts are held to 0..100, so "150" shows as
// "100" and "-3" as "0". Text that is not an integer stays in the edit as typed; the rows and the
// up-down position stay at 3, and exactly one message is reported. The up-down steps by one and
// stops at both ends.
TEST_F(DialogTest, NumberOfBytesSetsTheResponseRows) {
    struct Case {
        const char* what;
        std::function<void(TfCmd&)> user;
        std::u16string shown;
        int dataRows;
        std::u16string error;
    };
    const std::vector<Case> cases = {
        {"typed inside the range", [](TfCmd& d) { d.edNumBytes.SetText(u"7"); }, u"7", 7, u""},
        {"typed above the range", [](TfCmd& d) { d.edNumBytes.SetText(u"150"); }, u"100", 100, u""},
        {"typed below the range", [](TfCmd& d) { d.edNumBytes.SetText(u"-3"); }, u"0", 0, u""},
        {"emptied", [](TfCmd& d) { d.edNumBytes.SetText(u""); }, u"", 3,
         u"'''' is not a valid integer value"},
        {"a lone minus", [](TfCmd& d) { d.edNumBytes.SetText(u"-"); }, u"-", 3,
         u"''-'' is not a valid integer value"},
        {"letters", [](TfCmd& d) { d.edNumBytes.SetText(u"1a"); }, u"1a", 3,
         u"''1a'' is not a valid integer value"},
        {"stepped up", [](TfCmd& d) { d.UpDown1.StepUp(); }, u"4", 4, u""},
        {"stepped up at the top",
         [](TfCmd& d) {
             d.edNumBytes.SetText(u"100");
             d.UpDown1.StepUp();
         },
         u"100", 100, u""},
        {"stepped down at the bottom",
         [](TfCmd& d) {
             d.edNumBytes.SetText(u"0");
             d.UpDown1.StepDown();
         },
         u"0", 0, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenEdit(Line(u"Play||"), Line(u"Play|Decimal||||Decimal||||Decimal||||"));
        // Earlier prompts are dropped, so the messages checked come from this action alone.
        ui.asked.clear();

        // The action runs through Application.Dispatch, the way a user event arrives, so a
        // conversion failure turns into a reported message instead of leaving the test.
        Application.Dispatch([&] { c.user(dlg); });

        EXPECT_EQ(dlg.edNumBytes.Text(), c.shown);
        // RowCount includes the header row, hence the minus one.
        EXPECT_EQ(dlg.sgCResp.RowCount() - 1, c.dataRows);
        EXPECT_EQ(dlg.UpDown1.Position(), c.dataRows);
        EXPECT_EQ(dlg.sgCResp.FixedRows(), c.dataRows > 0 ? 1 : 0);
        EXPECT_EQ(Errors(), c.error.empty() ? std::vector<std::u16string>{}
                                            : std::vector<std::u16string>{c.error});
    }
}

// Lowering the count hides rows 4 and 5 but keeps their cells; raising it shows the same text
// again, still under byte number 5.
TEST_F(DialogTest, RowsHiddenByNumberOfBytesComeBackWithTheirText) {
    OpenNew();
    dlg.edNumBytes.SetText(u"5");
    dlg.sgCResp.UserSetCell(2, 4, u"4");
    dlg.sgCResp.UserSetCell(3, 5, u"5");
    dlg.edNumBytes.SetText(u"3");
    EXPECT_EQ(dlg.sgCResp.RowCount(), 4);

    dlg.edNumBytes.SetText(u"5");

    EXPECT_EQ(dlg.sgCResp.Cells(2, 4), u"4");
    EXPECT_EQ(dlg.sgCResp.Cells(3, 5), u"5");
    EXPECT_EQ(dlg.sgCResp.Cells(0, 5), u"5");
}

TEST_F(DialogTest, ResponseHeaderIsNeverEditable) {
    // Zero bytes makes the header an ordinary row; it still takes no typing.
    OpenNew();
    EXPECT_EQ(dlg.sgCResp.RowCount(), 1);
    // CellEditable takes the column first, so (1, 0) is the header's Format cell.
    EXPECT_FALSE(dlg.sgCResp.CellEditable(1, 0));
    dlg.edNumBytes.SetText(u"2");
    EXPECT_EQ(dlg.sgCResp.FixedRows(), 1);
    EXPECT_TRUE(dlg.sgCResp.CellEditable(1, 1));
    dlg.edNumBytes.SetText(u"0");
    // Back at zero bytes the header is no longer fixed, yet it is still refused and keeps its
    // caption.
    EXPECT_FALSE(dlg.sgCResp.CellEditable(1, 0));
    EXPECT_EQ(dlg.sgCResp.Cells(1, 0), u"Format");
}

// Cancel, or Esc released, empties both of the main window's lines and clears bResult. A close by
// the window system, with or without another key first, leaves the prepared lines in place and
// leaves bResult as the earlier showing set it.
TEST_F(DialogTest, ShowingEndedWithoutTheAcceptLeavesWhatItsWayOfEndingSays) {
    const std::u16string command = Line(u"Play||");
    const std::u16string response = Line(u"Play|");
    struct Case {
        const char* what;
        std::function<void(TfCmd&)> user;
        bool cancelled; // else the window system's close: nothing changes
    };
    const std::vector<Case> cases = {
        {"Cancel", [](TfCmd& d) { d.btnCancel.Click(); }, true},
        {"Esc released in the response grid's cell editor",
         [](TfCmd& d) {
             d.sgCResp.SetFocus();
             uint16_t key = VK::Escape;
             // Releasing Esc while the response grid's editor has focus ends the showing through
             // the window's preview alone.
             d.OnKeyUp(key); // the window sees the key first
         },
         true},
        {"Esc released in the field grid",
         [](TfCmd& d) {
             uint16_t key = VK::Escape;
             d.OnKeyUp(key);
             // The field grid then gets the same release, and the showing must still end as
             // cancelled.
             d.sgFields.UserKeyUp(key);
         },
         true},
        {"another key released, then the window system's close",
         [](TfCmd& d) {
             uint16_t key = VK::Return;
             d.OnKeyUp(key);
         },
         false},
        {"the window system's close command", [](TfCmd&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier accepted showing left bResult set.
        dlg.bResult = true;
        PrepareEdit(command, response);
        // The action runs while the modal "fCmd" form is up. That form is the dialog, so the cast
        // gives the action the dialog's controls.
        ui.OnModal(u"fCmd", [&](TForm& f) { c.user(static_cast<TfCmd&>(f)); });

        // In the cases whose action does not end the showing, it ends through the window system's
        // close, as the case names say.
        dlg.ShowModal();

        EXPECT_FALSE(dlg.Visible());
        EXPECT_EQ(main.sTheCommand, c.cancelled ? u"" : command);
        EXPECT_EQ(main.sTheCmdResponse, c.cancelled ? u"" : response);
        EXPECT_EQ(dlg.bResult, !c.cancelled);
    }
}
