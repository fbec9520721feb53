// The accept: size and fixed-value tests, and the two lines it hands back.

#include "DialogFixture.h"

// Rows 1 and 2 are valid, so a refusal must point at row 3. The cases expect a size of "$10" to
// hold 16 characters but not 17, a decimal size 1 to hold 255 but not 256, and -1 to fit only in
// size 4. `col` is the column the cursor must land on, 4 unless given.
TEST_F(DialogTest, AcceptTestsSizesAndFixedValuesByFormat) {
    struct Case {
        std::u16string format, size, fixed;
        std::u16string tail; // empty: the accept succeeds
        int col = 4;
    };
    const std::u16string fit = u"\" does not fit in the size specified";
    const std::vector<Case> cases = {
        // The size is converted for every row, with or without a fixed value.
        {u"a", u"%101", u"", u"size", 3},
        {u"a", u"b101", u"", u"size", 3},
        {u"a", u"4 ", u"", u"size", 3},
        {u"a", u" 4", u"", u""},
        {u"a", u"$10", u"0123456789ABCDEF", u""},
        {u"a", u"$10", u"0123456789ABCDEFG", fit, 3},
        {u"a", u"3", u"RGB", u""},
        {u"a", u"2", u"RGB", fit, 3},
        {u"a", u"3", u"   ", u""},
        {u"h", u"2", u"0d0a", u""},
        {u"h", u"2", u"$D0A", u""},
        {u"h", u"1", u"$D0A", fit},
        {u"h", u"2", u"$0D0A00", fit},
        {u"h", u"2", u"$0G", u"\" is not a valid hexadecimal value"},
        {u"d", u"1", u"255", u""},
        {u"d", u"1", u"256", fit, 3},
        {u"d", u"2", u"256", u""},
        {u"d", u"2", u"65536", fit, 3},
        {u"d", u"4", u"65536", u""},
        {u"d", u"1", u"-1", fit, 3},
        {u"d", u"2", u"-1", fit, 3},
        {u"d", u"4", u"-1", u""},
        {u"d", u"1", u"+5", u""},
        {u"d", u"1", u" 5", u""},
        {u"d", u"1", u"$FF", u""},
        {u"d", u"1", u"0x10", u""},
        {u"d", u"1", u"5 ", u"\" is not a valid numerical value"},
        {u"d", u"1", u"abc", u"\" is not a valid numerical value"},
        {u"b", u"1", u"1010", u""},
        {u"b", u"1", u"111111111", fit},
        {u"b", u"1", u"   ", u"\" is not a valid binary value"},
    };
    for (const auto& c : cases) {
        // Names the failing case in any failure message.
        SCOPED_TRACE(ToUtf8(c.format + u" size \"" + c.size + u"\" fixed \"" + c.fixed + u"\""));
        OpenNew();
        dlg.edName.SetText(u"LED");
        TypeFields({{u"A", u"a", u"1", u"", u""},
                    {u"B", u"a", u"1", u"", u""},
                    {u"Cmd", c.format, c.size, c.fixed, u""}});
        // Cursor and focus start elsewhere so that the checks below show the refusal moving them
        // to row 3 and to the grid.
        dlg.sgFields.UserMoveTo(5, 1);
        dlg.edDesc.SetFocus();
        // Values that a refusal must leave as they are.
        dlg.bResult = false;
        main.sTheCommand = u"kept";
        main.sTheCmdResponse = u"kept too";

        dlg.btnAdd.Click();

        if (c.tail.empty()) {
            EXPECT_TRUE(dlg.bResult);
            EXPECT_FALSE(dlg.Visible());
            EXPECT_NE(main.sTheCommand.find(u"\u00FF" + c.size + u"\u00FF" + c.fixed + u"\u00FF"),
                      std::u16string::npos);
            continue;
        }
        // A size message shows the size upper-cased, so "b101" gives "B101"; a fixed-value message
        // shows the text as typed, followed by the case's tail.
        const std::u16string message =
            c.tail == u"size"
                ? u"Size \"" + UpperCase(c.size) + u"\" for field \"Cmd\" is not a valid integer"
                : u"Fixed Value \"" + c.fixed + u"\" for field \"Cmd" + c.tail;
        EXPECT_EQ(dlg.Label4.Caption(), message);
        EXPECT_EQ(dlg.sgFields.Row(), 3);
        EXPECT_EQ(dlg.sgFields.Col(), c.col);
        EXPECT_EQ(Focused(), u"sgFields");
        EXPECT_EQ(MarkedRows(), std::vector<int>{3});
        EXPECT_EQ(dlg.sgFields.Hint(), u"");
        EXPECT_FALSE(dlg.bResult);
        EXPECT_EQ(main.sTheCommand, u"kept");
        EXPECT_EQ(main.sTheCmdResponse, u"kept too");
        EXPECT_TRUE(dlg.Visible());
    }
}

// Here the dialog runs modally and the queued callback acts as the user, so the whole path from
// typing to the handed-back lines is tested.
TEST_F(DialogTest, AcceptHandsBackBothLinesByteForByte) {
    // The examples use names that the fixture's commands take.
    main.slCmd.Clear();
    main.slCmdResp.Clear();
    struct Case {
        const char* what;
        std::u16string name, desc;
        std::vector<Field> fields; // none: the single empty field row
        std::vector<Response> responses;
        std::u16string command, response;
    };
    // The cases expect format letters written out in full and a response byte with no format
    // written as Decimal. Texts keep their spaces, and a field row that is blank but for its size
    // is left out.
    const std::vector<Case> cases = {
        {"fields and two response bytes",
         u"RGB",
         u"Set a led",
         {{u"Command", u"a", u"3", u"RGB", u""}, {u"PWM", u"d", u"1", u"", u""}},
         {{u"", u"6", u"", u""}, {u"h", u"", u"$00", u"$7F"}},
         Line(u"RGB|Set a led|Command|Ascii|3|RGB||PWM|Decimal|1|||"),
         Line(u"RGB|Decimal|6|||Hexadecimal||$00|$7F|")},
        {"no fields and no response bytes", u"Play", u"", {}, {}, Line(u"Play||"), Line(u"Play|")},
        {"one response byte left blank",
         u"Play",
         u"",
         {},
         {{u"", u"", u"", u""}},
         Line(u"Play||"),
         Line(u"Play|Decimal||||")},
        {"texts written untrimmed and as typed",
         u" Led ",
         u" lights ",
         {{u"F", u"h", u" 4", u"0d0a", u""}},
         {{u"x", u" ", u"", u""}},
         Line(u" Led | lights |F|Hexadecimal| 4|0d0a||"),
         Line(u" Led |x| |||")},
        {"empty field rows are left out",
         u"Mix",
         u"d",
         {{u"A", u"a", u"1", u"", u""},
          {u" ", u"", u" 1", u"", u" "},
          {u"B", u"b", u"1", u"1010", u"bits"}},
         {},
         Line(u"Mix|d|A|Ascii|1|||B|Binary|1|1010|bits|"),
         Line(u"Mix|")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrepareNew();
        dlg.bResult = false;
        ui.OnModal(u"fCmd", [&](TForm&) {
            dlg.edName.SetText(c.name);
            dlg.edDesc.SetText(c.desc);
            // Without fields the dialog keeps its single empty field row.
            if (!c.fields.empty()) TypeFields(c.fields);
            TypeResponses(c.responses);
            dlg.btnAdd.Click();
        });

        dlg.ShowModal();

        EXPECT_EQ(dlg.Label4.Caption(), u"");
        EXPECT_TRUE(dlg.bResult);
        EXPECT_FALSE(dlg.Visible());
        EXPECT_EQ(main.sTheCommand, c.command);
        EXPECT_EQ(main.sTheCmdResponse, c.response);
    }
}

// An edit accepted with nothing changed hands back the lines it was opened with.
TEST_F(DialogTest, UnchangedEditOfACommandWithoutFieldsSavesItAgain) {
    OpenEdit(Line(u"Play||"), Line(u"Play|"));
    dlg.btnAdd.Click();
    EXPECT_EQ(dlg.Label4.Caption(), u"");
    EXPECT_FALSE(dlg.Visible());
    EXPECT_TRUE(dlg.bResult);
    EXPECT_EQ(main.sTheCommand, Line(u"Play||"));
    EXPECT_EQ(main.sTheCmdResponse, Line(u"Play|"));

    // A field of a file made elsewhere without a size is shown as it is.
    OpenEdit(Line(u"Play||F|Ascii||||"), Line(u"Play|"));
    // The size cell stays empty rather than being filled in.
    EXPECT_EQ(dlg.sgFields.Cells(3, 1), u"");
}

// The fourth cell of the response row holds the separator character. The accept refuses with the
// cursor on that column and the dialog still up; the checks run inside the callback while the
// dialog is shown.
TEST_F(DialogTest, SeparatorTypedIntoACellIsRefusedAndNothingIsHandedBack) {
    PrepareNew();
    dlg.bResult = false;
    ui.OnModal(u"fCmd", [&](TForm&) {
        dlg.edName.SetText(u"Led");
        TypeResponses({{u"a", u"", u"1", Line(u"2|")}});
        dlg.btnAdd.Click();
        EXPECT_EQ(dlg.Label4.Caption(), u"The character \"\u00FF\" cannot be used");
        EXPECT_EQ(dlg.sgCResp.Col(), 4);
        EXPECT_EQ(Focused(), u"sgCResp");
        EXPECT_TRUE(dlg.Visible());
    });

    // The callback leaves the dialog open, so the showing is ended by a close, which hands nothing
    // back.
    dlg.ShowModal();

    EXPECT_FALSE(dlg.bResult);
    EXPECT_EQ(main.sTheCommand, u"");
    EXPECT_EQ(main.sTheCmdResponse, u"");
}
