/*
 * Calls the main window's helpers one at a time on the fixture's window and compares what they
 * leave in the grids, labels and lists with what should be shown. The helpers cover the window's
 * start state, the lookup of a command by name, and the filling of the fields, record headers and
 * response grids from the commands and records the fixture added. They also cover the enabling of
 * the record buttons, the row markers and the clearing of all lists and grids. Commands and
 * records are stored as lines whose items Line joins, so each test builds its data with Line and
 * then calls the helper directly.
 */
#include <functional>

#include "conversions/commonXE3.h"
#include "platform/SysUtils.h"
#include "tests/workbench/Fixture.h"

namespace {

// Reads a row across every column, including the marker and fixed columns, so a comparison sees
// them too.
std::vector<std::u16string> RowOf(const TStringGrid& g, int row) {
    std::vector<std::u16string> out;
    for (int c = 0; c < g.ColCount(); ++c)
        out.push_back(g.Cells(c, row));
    return out;
}

std::vector<int> Widths(const TStringGrid& g) {
    std::vector<int> out;
    for (int c = 0; c < g.ColCount(); ++c)
        out.push_back(g.ColWidths(c));
    return out;
}

using Texts = std::vector<std::u16string>;

} // namespace

// At start each grid has its header and one empty current row, no record button can be used, and
// no file is named.
TEST_F(Workbench, StartsEmptyWithHeadedGridsAndDisabledRecordButtons) {
    TfCmdRec& m = *main;
    EXPECT_EQ(m.Caption(), u"Tamsolin");
    EXPECT_EQ(RowOf(m.sgCmd, 0), (Texts{u"", u"Command Name", u"Description"}));
    EXPECT_EQ(RowOf(m.sgFlds, 0),
              (Texts{u"Field Name", u"Format", u"Size", u"Fixed value", u"Description"}));
    EXPECT_EQ(RowOf(m.sgRecH, 0), (Texts{u"", u"Command", u"Description", u""}));
    EXPECT_EQ(RowOf(m.sgRecResp, 0),
              (Texts{u"Byte", u"Format", u"Fixed", u"Min", u"Max", u"Expect"}));
    EXPECT_EQ(RowOf(m.sgRecResp, 1), (Texts{u"1", u"", u"", u"", u"", u""}));
    EXPECT_EQ(Widths(m.sgCmd), (std::vector<int>{24, 100, 180}));
    EXPECT_EQ(Widths(m.sgFlds), (std::vector<int>{100, 48, 40, 80, 200}));
    EXPECT_EQ(Widths(m.sgRecH), (std::vector<int>{24, 100, 180, 56}));
    EXPECT_EQ(Widths(m.sgRecResp), (std::vector<int>{32, 64, 64, 64, 64, 64}));
    for (TStringGrid* g : {&m.sgCmd, &m.sgFlds, &m.sgRecH, &m.sgRecResp}) {
        EXPECT_EQ(g->RowCount(), 2) << ToUtf8(g->Name);
        EXPECT_EQ(g->Row(), 1) << ToUtf8(g->Name);
    }
    EXPECT_FALSE(m.sgFlds.Enabled());
    // With no record shown, none of the record buttons is enabled.
    for (TSpeedButton* b : {&m.spbCheck, &m.spbToTop, &m.spbOneUp, &m.spbOneDown, &m.spbToBottom,
                            &m.spbCopy, &m.spbDelete, &m.spbClearAll})
        EXPECT_FALSE(b->Enabled()) << ToUtf8(b->Name);
    EXPECT_EQ(m.lblRRCmd.Caption(), u"");
    EXPECT_EQ(m.lblRRNumber.Caption(), u"");
    EXPECT_EQ(m.Panel3.Caption(), u"");
    // Nothing is marked changed and no load is running when the window starts.
    EXPECT_FALSE(bDirtyCmd || bDirtyRec || bLoading);
    EXPECT_TRUE(sFNCmd.empty() && sFNRec.empty());
    // The byte numbers of the hidden rows stay in the cell store.
    EXPECT_EQ(m.sgRecResp.Cells(0, 64), u"64");
}

TEST_F(Workbench, ShowingTheMainWindowCompletesTheAboutTitleOnce) {
    main->DoShow();
    // After one showing, the label holds the title, the version and two trailing blanks.
    EXPECT_EQ(about->Label1.Caption(), u"Tamsolin - 0.2.4.4  ");
}

TEST_F(Workbench, FindCommandIgnoresLetterCaseButNotBlanks) {
    AddCommand(u"RGB", {u"Led"});
    AddCommand(u"Play", {});
    struct Case {
        std::u16string name;
        int index;
    };
    // Letter case is ignored, but a blank before or after the name, an empty name or a mere prefix
    // finds nothing and gives -1.
    for (const Case& c : {Case{u"RGB", 0}, Case{u"rgb", 0}, Case{u"pLAY", 1}, Case{u" RGB", -1},
                          Case{u"RGB ", -1}, Case{u"", -1}, Case{u"RG", -1}})
        EXPECT_EQ(main->FindCommand(c.name), c.index) << ToUtf8(c.name);
}

// FindCommand answers from an index of the commands: after every kind of
// change of the list it must still find the first command of a name.
TEST_F(Workbench, FindCommandFollowsEveryChangeOfTheCommands) {
    // The reference is the window's own list, so each change acts on the commands FindCommand
    // searches.
    TStringList& cmds = main->slCmd;
    // The changes run in turn on whatever the change before left, covering each way a TStringList
    // can be altered, including a move and a later reuse of the emptied list.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"add",
         [&] {
             cmds.Add(Line({u"A", u""}));
         }},
        {"add a second of the name",
         [&] {
             cmds.Add(Line({u"a", u""}));
         }},
        {"insert before",
         [&] {
             cmds.Insert(0, Line({u"B", u""}));
         }},
        {"replace",
         [&] {
             cmds.SetStrings(0, Line({u"A", u""}));
         }},
        {"delete", [&] { cmds.Delete(0); }},
        {"delete several", [&] { cmds.Delete(std::vector<int>{0}); }},
        {"put",
         [&] {
             // Puts an item at the index one past the last.
             cmds.Put(cmds.Count(), Line({u"C", u""}));
         }},
        {"truncate", [&] { cmds.Truncate(0); }},
        {"assign",
         [&] {
             cmds = TStringList{Line({u"B", u""}), Line({u"A", u""})};
         }},
        {"moved away", [&] { TStringList taken = std::move(cmds); }},
        {"add again",
         [&] {
             cmds.Add(Line({u"c", u""}));
         }},
        {"clear", [&] { cmds.Clear(); }},
    };
    // After every change, each of the three names is looked up and compared with the answer worked
    // out from the list itself.
    for (const auto& [what, change] : changes) {
        change();
        for (const std::u16string name : {u"a", u"B", u"c"}) {
            int first = -1;
            for (int i = cmds.Count() - 1; i >= 0; --i)
                if (UpperCase(cmds[i].substr(0, cmds[i].find(u'\u00FF'))) == UpperCase(name))
                    first = i;
            EXPECT_EQ(main->FindCommand(name), first) << what << " " << ToUtf8(name);
        }
    }
}

TEST_F(Workbench, GetFieldsShowsOneRowPerFieldThenAnEmptyRow) {
    TfCmdRec& m = *main;
    // Each field is five items (name, format, size, fixed value, description), one per column of
    // sgFlds.
    AddCommandLines(Line({u"RGB", u"Set a led", u"Command", u"Ascii", u"3", u"RGB", u"", u"PWM",
                          u"Decimal", u"1", u"", u"duty"}),
                    Line({u"RGB"}));
    AddCommand(u"Play", {});
    AddCommand(u"Five", {u"a", u"b", u"c", u"d", u"e"});

    m.GetFields(u"Five");
    // Five fields give seven rows: the header, one row per field, and the empty row after them.
    EXPECT_EQ(m.sgFlds.RowCount(), 7);
    m.GetFields(u"rgb");
    EXPECT_EQ(m.sgFlds.RowCount(), 4);
    EXPECT_EQ(RowOf(m.sgFlds, 1), (Texts{u"Command", u"Ascii", u"3", u"RGB", u""}));
    EXPECT_EQ(RowOf(m.sgFlds, 2), (Texts{u"PWM", u"Decimal", u"1", u"", u"duty"}));
    // This row held Five's third field before, and must now be blank.
    EXPECT_EQ(RowOf(m.sgFlds, 3), (Texts{u"", u"", u"", u"", u""})); // no stale "c"
    EXPECT_EQ(m.sgFlds.Row(), 1);
    EXPECT_EQ(m.sgFlds.FixedRows(), 1);

    // A command without fields: one empty field row and the empty row after it.
    m.GetFields(u"Play");
    EXPECT_EQ(m.sgFlds.RowCount(), 3);
    EXPECT_EQ(RowOf(m.sgFlds, 1), (Texts{u"", u"", u"", u"", u""}));

    // An empty or unknown name leaves whatever is shown.
    m.GetFields(u"RGB");
    m.GetFields(u"");
    m.GetFields(u"Nope");
    EXPECT_EQ(m.sgFlds.Cells(0, 2), u"PWM");
}

// The record row's command decides the headers from column 3 on; five fields give 3 + 5 = 8
// columns.
TEST_F(Workbench, GetFieldHeadersNamesTheFieldColumnsOfTheRecordsCommand) {
    TfCmdRec& m = *main;
    AddCommand(u"Five", {u"a", u"b", u"c", u"d", u"e"});
    AddCommand(u"Play", {});
    AddRecord(u"Five", Line({u"Five"}));
    AddRecord(u"Play", Line({u"Play"}));
    AddRecord(u"Gone", Line({u"Gone"}));

    m.GetFieldHeaders(1);
    EXPECT_EQ(m.sgRecH.ColCount(), 8);
    EXPECT_EQ(RowOf(m.sgRecH, 0),
              (Texts{u"", u"Command", u"Description", u"a", u"b", u"c", u"d", u"e"}));

    m.GetFieldHeaders(2); // no fields: column 3 keeps an empty header, the count stays
    EXPECT_EQ(m.sgRecH.ColCount(), 8);
    EXPECT_EQ(RowOf(m.sgRecH, 0),
              (Texts{u"", u"Command", u"Description", u"", u"", u"", u"", u""}));

    // Record 1 is shown again first, so the unknown command has headers to blank.
    m.GetFieldHeaders(1);
    m.GetFieldHeaders(3); // unknown command: headers blanked only
    EXPECT_EQ(m.sgRecH.Cells(3, 0), u"");
    EXPECT_EQ(m.sgRecH.Cells(1, 0), u"Command");
}

TEST_F(Workbench, GetCmdRespTakesTheFirstMatchingResponseLine) {
    TfCmdRec& m = *main;
    AddCommand(u"RGB", {}, 2);
    // The record's command "rgb" matches the command "RGB" regardless of letter case.
    AddRecord(u"rgb", Line({u"rgb"}));
    AddRecord(u"Other", Line({u"Other"}));
    m.GetCmdResp(1);
    EXPECT_EQ(m.sTheCmdResponse, m.slCmdResp[0]);
    // A marker value shows that a record whose command is not known leaves sTheCmdResponse
    // untouched.
    m.sTheCmdResponse = u"kept";
    m.GetCmdResp(2);
    EXPECT_EQ(m.sTheCmdResponse, u"kept");
}

TEST_F(Workbench, GetRecRespShowsTheRecordsResponseBytes) {
    TfCmdRec& m = *main;
    // Each response byte is five items (format, fixed, min, max, expect) after the command name;
    // this record has three bytes.
    AddRecord(u"RGB", Line({u"RGB", u"Decimal", u"6", u"", u"", u"6", u"Hexadecimal", u"", u"$00",
                            u"$7F", u"$10", u"Ascii", u"", u"", u"", u"x"}));
    AddRecord(u"Play", Line({u"Play"}));
    AddRecord(u"One", Line({u"One", u"Binary", u"", u"", u"", u"%1"}));

    m.GetRecResp(1);
    EXPECT_EQ(m.lblRRCmd.Caption(), u"RGB");
    EXPECT_EQ(m.lblRRNumber.Caption(), u"1");
    // Three bytes give four rows, each row numbered by its byte in column 0.
    EXPECT_EQ(m.sgRecResp.RowCount(), 4);
    EXPECT_EQ(RowOf(m.sgRecResp, 2), (Texts{u"2", u"Hexadecimal", u"", u"$00", u"$7F", u"$10"}));
    EXPECT_EQ(RowOf(m.sgRecResp, 3), (Texts{u"3", u"Ascii", u"", u"", u"", u"x"}));
    EXPECT_EQ(m.sTheRecResponse, m.slRecResp[0]);

    // No bytes: the header alone, no longer fixed.
    m.GetRecResp(2);
    EXPECT_EQ(m.sgRecResp.RowCount(), 1);
    EXPECT_EQ(m.sgRecResp.FixedRows(), 0);
    EXPECT_EQ(m.lblRRCmd.Caption(), u"Play");

    // The next record with bytes fixes the header again; its rows show no stale text.
    m.GetRecResp(3);
    EXPECT_EQ(m.sgRecResp.RowCount(), 2);
    EXPECT_EQ(m.sgRecResp.FixedRows(), 1);
    EXPECT_EQ(RowOf(m.sgRecResp, 1), (Texts{u"1", u"Binary", u"", u"", u"", u"%1"}));

    // A row without a record response line changes only sTheRecResponse.
    m.GetRecResp(0);
    EXPECT_EQ(m.sTheRecResponse, u"");
    EXPECT_EQ(m.lblRRCmd.Caption(), u"One");
    // Row 4 lies past the three records, so the grid keeps One's two rows.
    m.GetRecResp(4);
    EXPECT_EQ(m.sgRecResp.RowCount(), 2);
}

// The move-up buttons need a record above the current row, and the move-down buttons need one
// below it. The other four need any row beyond the header, even an empty one.
TEST_F(Workbench, UpdateSPBFollowsTheRecordRows) {
    struct Case {
        const char* what;
        int records; // 0 with RowCount 2 = one empty row; -1 = RowCount 1
        int row;
        // toTop, oneUp, oneDown, toBottom, check, delete, copy, clearAll
        std::vector<bool> enabled;
    };
    const std::vector<Case> cases = {
        {"header row alone", -1, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"one empty row", 0, 1, {0, 0, 0, 0, 1, 1, 1, 1}},
        {"first of three", 3, 1, {0, 0, 1, 1, 1, 1, 1, 1}},
        {"middle of three", 3, 2, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"last of three", 3, 3, {1, 1, 0, 0, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        // Each case uses a window of its own, sized by hand, instead of the fixture's.
        TfCmdRec m;
        if (c.records < 0) m.sgRecH.SetRowCount(1);
        for (int r = 1; r <= c.records; ++r) {
            m.sgRecH.SetRowCount(r + 1);
            m.sgRecH.SetCells(1, r, u"X");
        }
        m.sgRecH.SetRow(c.row);
        m.UpdateSPB();
        std::vector<bool> got;
        for (TSpeedButton* b : {&m.spbToTop, &m.spbOneUp, &m.spbOneDown, &m.spbToBottom,
                                &m.spbCheck, &m.spbDelete, &m.spbCopy, &m.spbClearAll})
            got.push_back(b->Enabled());
        EXPECT_EQ(got, c.enabled) << c.what;
        if (c.records > 0) {
            // With records present, the current row carries the marker in column 0.
            EXPECT_EQ(m.sgRecH.Cells(0, c.row), u"\u00BA") << c.what;
        }
    }
    // fCmdRec is set to the fixture's window at the end, after the windows made for the cases are
    // gone.
    fCmdRec = main.get();
}

TEST_F(Workbench, UpdateIndicatorsMarksTheCurrentRowsAndShowsTheSelectedCommand) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    AddCommand(u"B", {u"fb"});
    AddRecord(u"A", Line({u"A"}));
    AddRecord(u"B", Line({u"B"}));
    m.sgCmd.SetRow(2); // the click handler places the markers
    m.sgRecH.SetRow(2);
    m.UpdateIndicators();
    EXPECT_EQ(RowOf(m.sgCmd, 1)[0], u"");
    EXPECT_EQ(RowOf(m.sgCmd, 2)[0], u"\u00BA");
    EXPECT_EQ(RowOf(m.sgRecH, 1)[0], u"");
    EXPECT_EQ(RowOf(m.sgRecH, 2)[0], u"\u00BA");
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"fb");
    // The trailing row selects no command: the fields of B stay.
    m.sgCmd.SetRow(3);
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"fb");
    // Setting the row alone moves the marker to the trailing row, without a call of
    // UpdateIndicators.
    EXPECT_EQ(m.sgCmd.Cells(0, 3), u"\u00BA");
}

TEST_F(Workbench, ClearCmdFieldRespEmptiesListsAndGridsButKeepsByteNumbers) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa", u"fb"}, 3);
    AddCommand(u"B", {u"fb"});
    AddRecord(u"A", Line({u"A", u"Decimal", u"", u"", u"", u"1"}), {u"desc", u"v1"});
    AddRecord(u"B", Line({u"B"}));
    m.GetRecResp(1);
    m.GetFields(u"A");
    m.sgCmd.SetRow(2);
    m.slGen.Add(u"generated");
    m.StatusLine.ShowCheckResult(TCheckResult::Errors);
    m.sgCmd.SetCells(2, 4, u"stale just beyond"); // hidden, would show when the grid grows

    // Every list is emptied except slGen, the check result is cleared, and each grid goes back to
    // its header and one empty current row.
    m.ClearCmdFieldResp();
    EXPECT_EQ(m.slCmd.Count() + m.slCmdResp.Count() + m.slRec.Count() + m.slRecResp.Count(), 0);
    EXPECT_EQ(m.slGen.Count(), 1);
    for (TStringGrid* g : {&m.sgCmd, &m.sgFlds, &m.sgRecH, &m.sgRecResp}) {
        EXPECT_EQ(g->RowCount(), 2) << ToUtf8(g->Name);
        EXPECT_EQ(g->Row(), 1) << ToUtf8(g->Name);
        // The check reaches row 9 and one column past ColCount, so cells kept beyond the grid's
        // size must be blank too. Column 0 of sgRecResp is skipped because it keeps its byte
        // numbers.
        for (int r = 1; r < 10; ++r)
            for (int c = g == &m.sgRecResp ? 1 : 0; c < g->ColCount() + 1; ++c)
                EXPECT_EQ(g->Cells(c, r), u"") << ToUtf8(g->Name) << " " << c << "," << r;
    }
    EXPECT_EQ(RowOf(m.sgCmd, 0), (Texts{u"", u"Command Name", u"Description"}));
    EXPECT_EQ(RowOf(m.sgFlds, 0),
              (Texts{u"Field Name", u"Format", u"Size", u"Fixed value", u"Description"}));
    EXPECT_EQ(m.sgRecH.Cells(1, 0), u"Command");
    // The byte numbers survive the clearing, including those of hidden rows.
    EXPECT_EQ(m.sgRecResp.Cells(0, 1), u"1");
    EXPECT_EQ(m.sgRecResp.Cells(0, 64), u"64");
    EXPECT_EQ(m.lblRRCmd.Caption(), u"");
    EXPECT_EQ(m.Panel3.Caption(), u"");
}

// The Exit menu item hides the main window.
TEST_F(Workbench, ExitClosesTheMainWindow) {
    main->SetVisible(true);
    main->Exit1.Click();
    EXPECT_FALSE(main->Visible());
}
