/*
 * Tests the main window's command operations (new, edit and delete) through a scripted user.
 * ui.OnModal gives the next showing of the command dialog a script, ui.answers answers the Yes/No
 * boxes, and a showing without a script ends as closed by the window system. Each test reads back
 * the command grid, the definition and response lists slCmd and slCmdResp, the record grid and the
 * dirty flags. Deleting a command also deletes every record that names it exactly. The last test
 * compares that one-pass deletion, cell for cell, with deleting the same records one at a time.
 */
#include "platform/SysUtils.h"
#include "tests/workbench/Fixture.h"

namespace {

using Texts = std::vector<std::u16string>;

// Asked before editing a command that a record names; answering No leaves the dialog unshown.
const std::u16string UsedWarning =
    u"Command already used in one or more record(s)! Do you want to continue?";
// Asked before deleting such a command; answering Yes deletes its records too.
const std::u16string DeleteWarning = u"Command is used in one or more record(s)! Deleting it will "
                                     u"also delete these records. Do you want to continue?";

struct CommandOps : Workbench {
    // The user fills the dialog with a command of one Ascii field and one
    // response byte, and accepts it.
    void UserAddsCommand(const std::u16string& name) {
        // Runs on the next showing of the dialog named fCmd. The name is captured by value because
        // the script outlives this call.
        ui.OnModal(u"fCmd", [this, name](TForm&) {
            dlg->edName.SetText(name);
            dlg->edDesc.SetText(name + u" desc");
            dlg->sgFields.SetCells(1, 1, u"F" + name);
            // "a" comes back stored as Ascii, and the 7 in the byte's column 2 becomes a Decimal
            // byte fixed at 7, as the first test shows.
            dlg->sgFields.SetCells(2, 1, u"a");
            dlg->sgFields.SetCells(3, 1, u"2");
            dlg->edNumBytes.SetText(u"1");
            dlg->sgCResp.SetCells(2, 1, u"7");
            dlg->btnAdd.Click();
        });
    }

    std::vector<std::u16string> CommandNames() const {
        Texts out;
        // Column 1 from row 1 to the last, so the trailing empty row is included as "".
        for (int r = 1; r < main->sgCmd.RowCount(); ++r)
            out.push_back(main->sgCmd.Cells(1, r));
        return out;
    }

    std::vector<std::u16string> RecordCommands() const {
        Texts out;
        for (int r = 1; r < main->sgRecH.RowCount(); ++r)
            out.push_back(main->sgRecH.Cells(1, r));
        return out;
    }

    int Showings() const {
        // Each showing of a modal dialog is one Modal entry in ui.asked.
        return int(std::count_if(ui.asked.begin(), ui.asked.end(),
                                 [](const auto& a) { return a.kind == ScriptedUi::Kind::Modal; }));
    }
};

} // namespace

TEST_F(CommandOps, NewCommandAcceptedTakesTheTrailingRow) {
    TfCmdRec& m = *main;
    // With one command already there, the new one must go after it.
    AddCommand(u"First", {u"f1"});
    UserAddsCommand(u"RGB");
    m.CmdNew.Click();

    // The new command takes row 2, the former trailing row, and a new empty row follows.
    EXPECT_EQ(CommandNames(), (Texts{u"First", u"RGB", u""}));
    EXPECT_EQ(m.sgCmd.Cells(2, 2), u"RGB desc");
    EXPECT_EQ(m.sgCmd.Row(), 2);
    EXPECT_EQ(m.sgCmd.Cells(0, 2), u"\u00BA");
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"FRGB");
    // The format "a" was stored as Ascii, and the field's empty fifth item ends the line.
    EXPECT_EQ(m.slCmd[1], Line({u"RGB", u"RGB desc", u"FRGB", u"Ascii", u"2", u"", u""}));
    EXPECT_EQ(m.slCmdResp[1], Line({u"RGB", u"Decimal", u"7", u"", u""}));
    // Two lines for three grid rows, because the trailing row has none.
    EXPECT_EQ(m.slCmd.Count(), 2);
    EXPECT_EQ(m.slCmdResp.Count(), 2);
    EXPECT_TRUE(bDirtyCmd);
    // The dialog was prepared for a new command.
    EXPECT_EQ(dlg->btnAdd.Caption(), u"Add command");
}

TEST_F(CommandOps, NewCommandPreparesAnEmptyDialog) {
    // Old dialog state that the new command must not see.
    dlg->edName.SetText(u"Old");
    dlg->edName.SetEnabled(false);
    dlg->edDesc.SetText(u"old desc");
    dlg->sgFields.SetRowCount(4);
    dlg->sgFields.SetCells(1, 1, u"old field");
    Texts seen;
    ui.OnModal(u"fCmd", [&](TForm&) {
        seen = {dlg->edName.Text(), dlg->edDesc.Text(), dlg->sgFields.Cells(1, 1),
                dlg->sgFields.Cells(3, 1)};
        EXPECT_TRUE(dlg->edName.Enabled());
        EXPECT_EQ(dlg->sgFields.RowCount(), 2);
        dlg->btnCancel.Click();
    });
    main->CmdNewClick();
    // The size cell starts at 1 in the emptied dialog.
    EXPECT_EQ(seen, (Texts{u"", u"", u"", u"1"}));
}

TEST_F(CommandOps, NewCommandCancelledChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(TfCmd&)> user;
    };
    const std::vector<Case> cases = {
        {"Cancel", [](TfCmd& d) { d.btnCancel.Click(); }},
        {"Esc",
         [](TfCmd& d) {
             uint16_t key = VK::Escape;
             // Esc arrives as a key-up on the dialog itself.
             d.OnKeyUp(key);
         }},
    };
    for (const auto& c : cases) {
        AddCommand(u"A", {u"fa"});
        ui.OnModal(u"fCmd", [&](TForm&) {
            dlg->edName.SetText(u"New");
            c.user(*dlg);
        });
        main->CmdNewClick();
        EXPECT_EQ(CommandNames(), (Texts{u"A", u""})) << c.what;
        EXPECT_EQ(main->slCmd.Count(), 1) << c.what;
        EXPECT_FALSE(bDirtyCmd) << c.what;
        // Clears the commands so that the next case can add A again.
        main->ClearCmdFieldResp();
    }
}

TEST_F(CommandOps, NewCommandClosedByTheWindowSystemAfterAnAcceptOnlyMovesToTheTrailingRow) {
    TfCmdRec& m = *main;
    UserAddsCommand(u"A");
    m.CmdNewClick();
    m.sgCmd.SetRow(1);
    // The row moves back to 1 and the flag is cleared, so that a move or any storing shows.
    bDirtyCmd = false;

    m.CmdNewClick(); // no script: the window system's close ends the showing
    // bResult is still set from the accept, yet nothing is added; only the row moves to the
    // trailing row.
    EXPECT_TRUE(dlg->bResult);
    EXPECT_EQ(CommandNames(), (Texts{u"A", u""}));
    EXPECT_EQ(m.sgCmd.Row(), 2);
    EXPECT_EQ(m.slCmd.Count(), 1);
    EXPECT_FALSE(bDirtyCmd);
}

TEST_F(CommandOps, EditStoresWhatComesBack) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    // The third argument sets the response byte count, which the dialog shows in edNumBytes.
    AddCommand(u"B", {u"fb"}, 1);
    m.sgCmd.SetRow(2);
    const std::u16string oldDef = m.slCmd[1], oldResp = m.slCmdResp[1];

    // Accepted with a new description.
    ui.OnModal(u"fCmd", [&](TForm&) {
        EXPECT_EQ(dlg->edName.Text(), u"B");
        // The name is locked while editing.
        EXPECT_FALSE(dlg->edName.Enabled());
        EXPECT_EQ(dlg->btnAdd.Caption(), u"Save command");
        dlg->edDesc.SetText(u"changed");
        dlg->btnAdd.Click();
    });
    m.CmdEditClick();
    EXPECT_EQ(m.sgCmd.Cells(2, 2), u"changed");
    EXPECT_EQ(m.slCmd[1], Line({u"B", u"changed", u"fb", u"Ascii", u"1", u"", u""}));
    // Only the description changed, so the response line is the one before.
    EXPECT_EQ(m.slCmdResp[1], oldResp);
    EXPECT_TRUE(bDirtyCmd);

    // Cancelled: nothing changes.
    bDirtyCmd = false;
    ui.OnModal(u"fCmd", [&](TForm&) {
        dlg->edDesc.SetText(u"not taken");
        dlg->btnCancel.Click();
    });
    m.CmdEditClick();
    EXPECT_EQ(m.sgCmd.Cells(2, 2), u"changed");
    EXPECT_FALSE(bDirtyCmd);

    // Closed by the window system: the unchanged lines are stored again.
    m.CmdEditClick();
    EXPECT_EQ(m.slCmd[1], Line({u"B", u"changed", u"fb", u"Ascii", u"1", u"", u""}));
    EXPECT_EQ(m.slCmdResp[1], oldResp);
    // The dirty flag is set again although the texts are those of the accept before.
    EXPECT_TRUE(bDirtyCmd);
    // The stored line differs from the one before the first edit because of the new description.
    EXPECT_NE(m.slCmd[1], oldDef);
}

TEST_F(CommandOps, EditAndDeleteOnTheTrailingRowDoNothing) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    // Row 2 is the trailing row.
    m.sgCmd.SetRow(2);
    m.CmdEdit.Click();
    m.CmdDel.Click();
    EXPECT_EQ(Showings(), 0);
    // Neither a dialog nor a Yes/No box was shown.
    EXPECT_TRUE(ui.asked.empty());
    EXPECT_EQ(CommandNames(), (Texts{u"A", u""}));
    EXPECT_FALSE(bDirtyCmd);
}

TEST_F(CommandOps, WarningsComeOnlyForRecordsWithExactlyTheName) {
    struct Case {
        const char* what;
        std::u16string recordCommand;
        bool warned;
    };
    // The record's command must equal the name exactly: another letter case or a trailing blank
    // brings no warning.
    const std::vector<Case> cases = {
        {"same name", u"A", true},
        {"other case", u"a", false},
        {"with a blank", u"A ", false},
    };
    for (const auto& c : cases) {
        AddCommand(u"A", {u"fa"});
        AddRecord(c.recordCommand, Line({c.recordCommand}));
        main->sgCmd.SetRow(1);
        ui.asked.clear();
        ui.answers = {TModalResult::mrNo};
        main->CmdEditClick();
        EXPECT_EQ(ui.Texts(ScriptedUi::Kind::YesNo), c.warned ? Texts{UsedWarning} : Texts{})
            << c.what;
        // With the warning, No stops the edit. Without it, the dialog shows and, having no script,
        // is closed.
        EXPECT_EQ(Showings(), c.warned ? 0 : 1) << c.what;

        ui.asked.clear();
        ui.answers = {TModalResult::mrNo};
        main->CmdDelClick();
        EXPECT_EQ(ui.Texts(ScriptedUi::Kind::YesNo), c.warned ? Texts{DeleteWarning} : Texts{})
            << c.what;
        // No keeps everything; without a warning the command goes, its look-alike record stays.
        EXPECT_EQ(main->slCmd.Count(), c.warned ? 1 : 0) << c.what;
        EXPECT_EQ(RecordCommands(), Texts{c.recordCommand}) << c.what;
        main->ClearCmdFieldResp();
        // Back to the header and one blank row for the next case.
        main->sgRecH.SetRowCount(2);
    }
}

TEST_F(CommandOps, DeletingACommandDeletesItsRecordsWithTheirResponseLines) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    AddCommand(u"B", {u"fb"});
    AddRecord(u"A", Line({u"A", u"r1"}), {u"rec 1"});
    AddRecord(u"B", Line({u"B", u"r2"}), {u"rec 2"});
    AddRecord(u"A", Line({u"A", u"r3"}), {u"rec 3"});
    AddRecord(u"B", Line({u"B", u"r4"}), {u"rec 4", u"v4"});
    // Column 10 lies beyond ColCount (4, as checked below), and the deletion must still move it
    // with its row.
    m.sgRecH.SetCells(10, 4, u"far cell of rec 4"); // beyond the column count
    m.sgRecH.SetRow(4);
    m.sgCmd.SetRow(1);
    // Yes for the delete warning.
    ui.answers = {TModalResult::mrYes};

    m.CmdDel.Click();
    // Records 1 and 3 are gone, and record 4 has moved from row 4 to row 2 together with its far
    // cell.
    EXPECT_EQ(RecordCommands(), (Texts{u"B", u"B"}));
    EXPECT_EQ(m.sgRecH.Cells(2, 1), u"rec 2");
    EXPECT_EQ(m.sgRecH.Cells(2, 2), u"rec 4");
    EXPECT_EQ(m.sgRecH.Cells(3, 2), u"v4");
    EXPECT_EQ(m.sgRecH.Cells(10, 2), u"far cell of rec 4");
    EXPECT_EQ(m.sgRecH.Cells(10, 4), u"");
    EXPECT_EQ(m.sgRecH.ColCount(), 4);
    // The response lines are deleted at the same positions as the rows.
    EXPECT_EQ(m.slRecResp, (TStringList{Line({u"B", u"r2"}), Line({u"B", u"r4"})}));
    EXPECT_EQ(m.sgRecH.Row(), 1);
    EXPECT_TRUE(bDirtyRec);

    EXPECT_EQ(CommandNames(), (Texts{u"B", u""}));
    EXPECT_EQ(m.slCmd.Count(), 1);
    EXPECT_EQ(m.slCmdResp.Count(), 1);
    EXPECT_EQ(m.sgCmd.Row(), 1);
    // The fields pane shows B, now on the current row.
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"fb");
    EXPECT_TRUE(bDirtyCmd);
}

// With no command left the fields pane shows none, not the deleted one's.
TEST_F(CommandOps, DeletingTheOnlyCommandLeavesTheTrailingRowAndNoFieldsShown) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    m.sgCmd.SetRow(1);
    // A's fields are shown first, so the blank row afterwards shows they were cleared.
    m.GetFields(u"A");
    m.CmdDelClick();
    EXPECT_EQ(m.sgCmd.RowCount(), 2);
    EXPECT_EQ(m.sgCmd.Cells(1, 1), u"");
    EXPECT_EQ(m.sgCmd.Cells(1, 0), u"Command Name");
    EXPECT_EQ(m.slCmd.Count(), 0);
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"");
    EXPECT_EQ(m.sgFlds.RowCount(), 2);
    EXPECT_EQ(m.sgFlds.Cells(0, 0), u"Field Name");
}

TEST_F(CommandOps, EditAfterDeletingAnEarlierCommandShowsItsOwnResponseBytes) {
    TfCmdRec& m = *main;
    // Commands with no fields and 1, 2 and 3 response bytes.
    AddCommand(u"A", {}, 1);
    AddCommand(u"B", {}, 2);
    AddCommand(u"C", {}, 3);
    m.sgCmd.SetRow(2);
    m.CmdDelClick();
    EXPECT_EQ(CommandNames(), (Texts{u"A", u"C", u""}));

    m.sgCmd.SetRow(2);
    std::u16string bytes;
    ui.OnModal(u"fCmd", [&](TForm&) {
        bytes = dlg->edNumBytes.Text();
        dlg->btnCancel.Click();
    });
    m.CmdEditClick();
    // C's 3 and not B's 2, so the response list was shortened along with the grid.
    EXPECT_EQ(bytes, u"3");
}

TEST_F(CommandOps, EnterOnTheEmptyNameCellOpensTheDialog) {
    TfCmdRec& m = *main;
    AddCommand(u"A", {u"fa"});
    struct Case {
        const char* what;
        int row, col;
        uint16_t key;
        bool opens;
    };
    const std::vector<Case> cases = {
        {"Enter on the trailing name cell", 2, 1, VK::Return, true},
        {"Enter on a command's name", 1, 1, VK::Return, false},
        {"Enter in the description column", 2, 2, VK::Return, false},
        {"another key on the trailing name cell", 2, 1, VK::Down, false},
    };
    for (const auto& c : cases) {
        ui.asked.clear();
        m.sgCmd.SetRow(c.row);
        m.sgCmd.SetCol(c.col);
        // The marker is cleared first so that every case shows it rewritten.
        m.sgCmd.SetCells(0, c.row, u"");
        m.sgCmd.UserKeyUp(c.key);
        EXPECT_EQ(Showings(), c.opens ? 1 : 0) << c.what;
        EXPECT_EQ(m.sgCmd.Cells(0, c.row), u"\u00BA") << c.what; // marker refreshed
    }
}

TEST_F(CommandOps, NewCommandThroughTheMenuEndToEnd) {
    TfCmdRec& m = *main;
    UserAddsCommand(u"One");
    m.CmdNew.Click();
    UserAddsCommand(u"Two");
    m.CmdNew.Click();
    EXPECT_EQ(CommandNames(), (Texts{u"One", u"Two", u""}));
    EXPECT_EQ(m.slCmd.Count(), 2);
    EXPECT_EQ(m.slCmdResp.Count(), 2);
    EXPECT_EQ(m.sgCmd.Row(), 2);
    // The fields pane shows the command added last.
    EXPECT_EQ(m.sgFlds.Cells(0, 1), u"FTwo");
}

namespace {

// Everything a deletion of records can leave behind, one "name=value" a line,
// so that a difference shows where it is.
std::vector<std::string> EndState(TfCmdRec& m) {
    std::vector<std::string> s;
    // For each grid, one line of row and column counts, fixed rows and columns and the current
    // column and row, then every non-empty cell within rows × cols.
    auto grid = [&s](const char* name, const TStringGrid& g, int rows, int cols) {
        s.push_back(std::string(name) + " counts=" + std::to_string(g.RowCount()) + "x" +
                    std::to_string(g.ColCount()) + " fixed=" + std::to_string(g.FixedRows()) + "," +
                    std::to_string(g.FixedCols()) + " current=" + std::to_string(g.Col()) + "," +
                    std::to_string(g.Row()));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (!g.Cells(c, r).empty())
                    s.push_back(std::string(name) + "[" + std::to_string(c) + "," +
                                std::to_string(r) + "]=" + ToUtf8(g.Cells(c, r)));
    };
    // 90 columns reach the far cells at 40 + i and 85; 14 rows cover the seven-record cases with
    // room to spare.
    grid("sgRecH", m.sgRecH, 14, 90);
    grid("sgRecResp", m.sgRecResp, 66, 7);
    grid("sgCmd", m.sgCmd, 6, 4);
    grid("sgFlds", m.sgFlds, 8, 6);
    for (int i = 0; i < m.slRecResp.Count(); ++i)
        s.push_back("slRecResp " + ToUtf8(m.slRecResp[i]));
    for (int i = 0; i < m.slCmd.Count(); ++i)
        s.push_back("slCmd " + ToUtf8(m.slCmd[i]) + " / " + ToUtf8(m.slCmdResp[i]));
    s.push_back("lblRRCmd=" + ToUtf8(m.lblRRCmd.Caption()));
    s.push_back("lblRRNumber=" + ToUtf8(m.lblRRNumber.Caption()));
    s.push_back("sTheRecResponse=" + ToUtf8(m.sTheRecResponse));
    s.push_back("sTheCmdResponse=" + ToUtf8(m.sTheCmdResponse));
    // The enabled state of each speed button, read by its name.
    for (const TSpeedButton* b : {&m.spbCheck, &m.spbToTop, &m.spbOneUp, &m.spbOneDown,
                                  &m.spbToBottom, &m.spbCopy, &m.spbDelete, &m.spbClearAll})
        s.push_back(ToUtf8(b->Name) + (b->Enabled() ? " enabled" : " disabled"));
    s.push_back(std::string("bDirtyRec=") + (bDirtyRec ? "1" : "0"));
    s.push_back(std::string("bDirtyCmd=") + (bDirtyCmd ? "1" : "0"));
    return s;
}

template <class T>
std::vector<std::pair<T, bool>> Combine(const std::vector<T>& cases,
                                        std::initializer_list<bool> flags) {
    // Every case once for each flag, with the flags in the outer loop: Combine({x, y}, {false,
    // true}) gives (x,false), (y,false), (x,true), (y,true).
    std::vector<std::pair<T, bool>> out;
    for (bool f : flags)
        for (const T& c : cases)
            out.emplace_back(c, f);
    return out;
}

} // namespace

// Deleting a command's records in one pass ends where deleting them one at a
// time from the last up does, whichever rows they hold.
TEST_F(CommandOps, DeletingACommandsRecordsEndsAsDeletingThemOneAtATime) {
    struct Case {
        std::string records; // the command of each record row, in order
        int current;         // the record grid's current row before
    };
    // Each letter names the command of one record row, so "BAB" is records B, A, B. current is a
    // 1-based record row.
    const std::vector<Case> cases = {
        {"A", 1},    {"AB", 2},    {"BA", 1},      {"BAB", 3},     {"AAA", 2},
        {"ABAB", 4}, {"BABA", 1},  {"AABBA", 5},   {"BAABAAB", 4}, {"ABBBBBA", 3},
        {"BBBB", 2}, {"AABAA", 1}, {"BAAAAAB", 7},
    };
    // Sets the window up: commands A (two fields, two response bytes) and B
    // (three fields, three bytes), then the records, then the current row.
    // With `standIn` the record grid's click runs the steps that the record
    // window's click handler takes, whatever that handler holds today.
    auto arrange = [this](const Case& c, bool standIn) {
        // A fresh window for each run, so the two runs of a case start alike.
        TearDown();
        SetUp();
        if (standIn) {
            main->sgRecH.OnClick = [m = main.get()] {
                const int row = m->sgRecH.Row();
                m->GetFields(m->sgRecH.Cells(1, row));
                m->GetFieldHeaders(row);
                m->GetCmdResp(row);
                m->GetRecResp(row);
                m->UpdateSPB();
            };
        }
        AddCommand(u"A", {u"a1", u"a2"}, 2);
        AddCommand(u"B", {u"b1", u"b2", u"b3"}, 3);
        TfCmdRec& m = *main;
        for (size_t i = 0; i < c.records.size(); ++i) {
            // The case letter as a one-character command name.
            const std::u16string cmd(1, char16_t(c.records[i]));
            const std::u16string n = FromUtf8(std::to_string(i + 1));
            std::vector<std::u16string> resp{cmd};
            for (int b = 0; b < (cmd == u"A" ? 2 : 3); ++b)
                resp.insert(resp.end(), {u"Decimal", u"", u"0", u"9", n + u"." + IntToStr(b)});
            AddRecord(cmd, Line(resp), {u"record " + n, u"v" + n, u"w" + n});
            // Cells far to the right show whether a row's whole width moves.
            m.sgRecH.SetCells(40 + int(i), int(i) + 1, u"far " + n);
            m.sgRecH.SetCells(85, int(i) + 1, u"beyond 80 " + n);
        }
        m.sgRecH.SetRow(c.current);
        // The response pane shows the current record beforehand.
        m.GetRecResp(c.current);
        m.sgCmd.SetRow(1);
        // Command A is selected and both flags are cleared, so that only the deletion sets them.
        bDirtyRec = bDirtyCmd = false;
    };
    for (const auto& [c, standIn] : Combine(cases, {false, true})) {
        arrange(c, standIn);
        TfCmdRec& m = *main;
        // One at a time, the search starting again from the last row.
        for (bool found = true; found;) {
            found = false;
            for (int r = m.sgRecH.RowCount() - 1; r >= 1 && !found; --r)
                if (m.sgRecH.Cells(1, r) == u"A") {
                    m.DeleteARecRow(r);
                    found = true;
                }
        }
        // Then the command row and A's lines, the first of both lists, with the flag set as the
        // command deletion sets it.
        m.DeleteACmdRow(m.sgCmd.Row());
        m.slCmd.Delete(0);
        m.slCmdResp.Delete(0);
        bDirtyCmd = true;
        const std::vector<std::string> expected = EndState(m);

        arrange(c, standIn);
        // Yes for the warning, where a case has A records to warn about.
        ui.answers = {TModalResult::mrYes};
        main->CmdDelClick();
        EXPECT_EQ(EndState(*main), expected)
            << c.records << " current " << c.current << (standIn ? " stand-in click" : "");
    }
}
