// What the main window shows after the operations that change or remove
// records: the record grid's field headings name the current record's fields,
// the response pane's labels name a record only while one is shown, and the
// status line's check result goes with the records it judged.

#include <functional>
#include <string>
#include <vector>

#include "tests/workbench/FilesFixture.h"
#include "workbench/UCmdRecLayout.h"

namespace {

struct ShownState : FilesBench {
    // Commands A (a1, a2), B (b1, b2, b3) and one named as the record grid's
    // own heading, "Command" (c1); one record per letter of `records`, record
    // `current` current and shown, nothing marked changed.
    void Arrange(const std::string& records, int current = 1) {
        AddCommand(u"A", {u"a1", u"a2"}, 1);
        AddCommand(u"B", {u"b1", u"b2", u"b3"}, 2);
        AddCommand(u"Command", {u"c1"}, 1);
        TfCmdRec& m = *main;
        for (char r : records) {
            const std::u16string name(1, char16_t(r));
            AddRecord(name, Line({name, u"Decimal", u"", u"", u"", u""}), {u"record"});
        }
        m.sgRecH.SetColCount(6);
        m.sgRecH.UserMoveTo(RecDescriptionCol, current);
        m.sgRecHClick();
        bDirtyCmd = bDirtyRec = false;
    }

    // Selects command `name` in the command grid.
    void SelectCommand(const std::u16string& name) {
        TfCmdRec& m = *main;
        for (int r = 1; r < m.sgCmd.RowCount(); ++r)
            if (m.sgCmd.Cells(1, r) == name) m.sgCmd.UserMoveTo(1, r);
    }

    // The user's click on a record button or a menu item, and Commands >
    // Delete of command `name` answered with Yes.
    using Action = std::function<void(ShownState&)>;
    static Action Clicks(TSpeedButton TfCmdRec::*button) {
        return
            [button](ShownState& t) { Application.Dispatch([&] { ((*t.main).*button).Click(); }); };
    }
    static Action Chooses(TMenuItem TfCmdRec::*item) {
        return [item](ShownState& t) { t.Run((*t.main).*item); };
    }
    static Action DeletesCommand(const std::u16string& name) {
        return [name](ShownState& t) {
            t.SelectCommand(name);
            t.Answer({TModalResult::mrYes});
            t.Run(t.main->CmdDel);
        };
    }

    // The field names the fields pane shows, without the empty rows after them.
    Texts FieldsPane() const {
        Texts out;
        for (int r = 1; r < main->sgFlds.RowCount(); ++r)
            out.push_back(main->sgFlds.Cells(0, r));
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }

    // The field headings of the record grid, without the empty ones after them.
    Texts Headings() const {
        Texts out;
        for (int c = 3; c < main->sgRecH.ColCount(); ++c)
            out.push_back(main->sgRecH.Cells(c, 0));
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }
};

// An operation of the user's and what the window should show after it.
struct Operation {
    const char* what;
    std::string records;
    int current;
    ShownState::Action run;
    Texts headings;
};

TEST_F(ShownState, TheFieldHeadingsNameTheCurrentRecordsFieldsAfterEveryOperation) {
    const Texts a{u"a1", u"a2"}, b{u"b1", u"b2", u"b3"};
    const std::vector<Operation> cases{
        {"Commands > Delete of the current record's command", "ABA", 1, DeletesCommand(u"A"), b},
        {"Commands > Delete of a command whose record stands below", "ABA", 1, DeletesCommand(u"B"),
         a},
        {"Commands > Delete of the command of records 1 and 2", "AAB", 1, DeletesCommand(u"A"), b},
        {"Commands > Delete while a later record is current", "BAB", 3, DeletesCommand(u"B"), a},
        {"Commands > Delete of every record's command", "AA", 1, DeletesCommand(u"A"), {}},
        {"delete the current record", "AB", 1, Clicks(&TfCmdRec::spbDelete), b},
        {"delete the last record, a command named as the heading \"Command\"",
         "A",
         1,
         Clicks(&TfCmdRec::spbDelete),
         {}},
        {"to bottom", "AB", 1, Clicks(&TfCmdRec::spbToBottom), a},
        {"one down", "AB", 1, Clicks(&TfCmdRec::spbOneDown), a},
        {"to top", "AB", 2, Clicks(&TfCmdRec::spbToTop), b},
        {"copy", "AB", 1, Clicks(&TfCmdRec::spbCopy), a},
        {"delete all records", "AB", 2, Clicks(&TfCmdRec::spbClearAll), {}},
        {"File > Records > New", "AB", 2, Chooses(&TfCmdRec::RecNewFile), {}},
        {"File > Records > Load...",
         "B",
         1,
         [](ShownState& t) { t.LoadRecordFile(RecordFileLines); },
         {u"Command", u"Led", u"Color", u"PWM"}},
    };
    for (const Operation& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Arrange(c.records, c.current);
        c.run(*this);
        EXPECT_EQ(Headings(), c.headings);
        EXPECT_TRUE(Errors().empty());
    }
}

TEST_F(ShownState, TheResponseLabelsNameARecordOnlyWhileOneIsShown) {
    struct Case {
        const char* what;
        std::string records;
        ShownState::Action run;
        std::u16string command, number; // the labels after it
    };
    const std::vector<Case> cases{
        {"delete all records", "AB", Clicks(&TfCmdRec::spbClearAll), u"", u""},
        {"delete the last record", "A", Clicks(&TfCmdRec::spbDelete), u"", u""},
        {"Commands > Delete of every record's command", "AA", DeletesCommand(u"A"), u"", u""},
        {"File > Records > New", "AB", Chooses(&TfCmdRec::RecNewFile), u"", u""},
        {"File > Commands > New", "AB", Chooses(&TfCmdRec::CmdNewFile), u"", u""},
        {"File > Commands > New, then a click in the response grid", "AB",
         [](ShownState& t) {
             t.Run(t.main->CmdNewFile);
             Application.Dispatch([&] { t.main->sgRecResp.UserMoveTo(5, 1); });
         },
         u"", u""},
        {"File > Commands > Load...", "AB",
         [](ShownState& t) { t.LoadCommandFile(CommandFileLines); }, u"", u""},
        {"File > Records > Load...", "AB", [](ShownState& t) { t.LoadRecordFile(RecordFileLines); },
         u"RGB", u"1"},
        {"delete a record, another left", "AB", Clicks(&TfCmdRec::spbDelete), u"B", u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Arrange(c.records);
        ASSERT_EQ(main->lblRRCmd.Caption(), c.records.substr(0, 1) == "A" ? u"A" : u"B");
        c.run(*this);
        EXPECT_EQ(main->lblRRCmd.Caption(), c.command);
        EXPECT_EQ(main->lblRRNumber.Caption(), c.number);
        EXPECT_TRUE(Errors().empty());
    }
}

// The record check's result describes the records as it found them: any
// change of the records, or of the commands they are checked against, takes
// it from the status line; what changes nothing leaves it.
TEST_F(ShownState, TheCheckResultGoesWhenTheRecordsOrCommandsItJudgedChange) {
    struct Case {
        const char* what;
        int current; // the record current before
        ShownState::Action run;
        bool kept;
    };
    const std::vector<Case> cases{
        {"File > Records > New", 1, Chooses(&TfCmdRec::RecNewFile), false},
        {"File > Commands > New", 1, Chooses(&TfCmdRec::CmdNewFile), false},
        {"File > Commands > Load...", 1, [](ShownState& t) { t.LoadCommandFile(CommandFileLines); },
         false},
        {"File > Records > Load...", 1, [](ShownState& t) { t.LoadRecordFile(RecordFileLines); },
         false},
        {"delete all records", 1, Clicks(&TfCmdRec::spbClearAll), false},
        {"copy a record", 1, Clicks(&TfCmdRec::spbCopy), false},
        {"delete a record", 1, Clicks(&TfCmdRec::spbDelete), false},
        {"to top", 2, Clicks(&TfCmdRec::spbToTop), false},
        {"one up", 2, Clicks(&TfCmdRec::spbOneUp), false},
        {"one down", 1, Clicks(&TfCmdRec::spbOneDown), false},
        {"to bottom", 1, Clicks(&TfCmdRec::spbToBottom), false},
        {"a new record", 1,
         [](ShownState& t) {
             t.SelectCommand(u"B");
             Application.Dispatch([&] { t.main->sgCmd.UserDblClick(); });
         },
         false},
        {"a value typed into a record", 1,
         [](ShownState& t) {
             Application.Dispatch([&] { t.main->sgRecH.UserSetCell(3, 2, u"x"); });
         },
         false},
        {"an expected value typed", 1,
         [](ShownState& t) {
             Application.Dispatch([&] { t.main->sgRecResp.UserSetCell(5, 1, u"7"); });
         },
         false},
        {"Commands > New...", 1,
         [](ShownState& t) {
             t.ui.OnModal(u"fCmd", [&t](TForm&) {
                 t.dlg->edName.SetText(u"N");
                 t.dlg->edNumBytes.SetText(u"0");
                 t.dlg->btnAdd.Click();
             });
             t.Run(t.main->CmdNew);
             ASSERT_EQ(t.main->slCmd.Count(), 4);
         },
         false},
        {"Commands > Edit... of the records' command", 1,
         [](ShownState& t) {
             t.SelectCommand(u"A");
             t.Answer({TModalResult::mrYes});
             t.ui.OnModal(u"fCmd", [&t](TForm&) { t.dlg->btnAdd.Click(); });
             t.Run(t.main->CmdEdit);
         },
         false},
        {"Commands > Delete of the erring records' command", 1, DeletesCommand(u"A"), false},
        {"Commands > Delete of a command no record uses", 1, DeletesCommand(u"Command"), false},
        {"a click on another record", 1,
         [](ShownState& t) { Application.Dispatch([&] { t.main->sgRecH.UserMoveTo(2, 2); }); },
         true},
        {"an arrow key in the response grid", 1,
         [](ShownState& t) {
             Application.Dispatch([&] { t.main->sgRecResp.UserKeyUp(VK::Down); });
         },
         true},
        {"a cancelled File > Records > Load...", 1,
         [](ShownState& t) {
             t.CancelDialog();
             t.Run(t.main->RecLoad);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Arrange("AB", c.current);
        main->sgRecH.SetCells(3, 1, u"too long");
        Application.Dispatch([this] { main->spbCheck.Click(); });
        ASSERT_EQ(main->Panel3.Caption(), u"Errors found");
        c.run(*this);
        EXPECT_EQ(main->Panel3.Caption(), c.kept ? u"Errors found" : u"");
        EXPECT_TRUE(Errors().empty());
    }
}

// The fields pane shows the command grid's current command: the check and the
// save, which read every record's fields, leave it so, and with the last
// command deleted it shows none.
TEST_F(ShownState, TheFieldsPaneShowsTheCurrentCommandAfterTheCheckTheSaveAndTheLastDelete) {
    TfCmdRec& m = *main;
    Arrange("AB");
    SelectCommand(u"Command");
    const Texts current{u"c1"};
    ASSERT_EQ(FieldsPane(), current);

    Application.Dispatch([&m] { m.spbCheck.Click(); });
    EXPECT_EQ(m.Panel3.Caption(), u"No errors found");
    EXPECT_EQ(FieldsPane(), current);

    Choose("saved.rcd");
    Run(m.RecSaveAs);
    ASSERT_TRUE(Exists("saved.rcd"));
    EXPECT_EQ(FieldsPane(), current);
    EXPECT_EQ(m.sgFlds.RowCount(), 3);

    // A check that finds errors, and a save it stops, leave it too.
    m.sgRecH.SetCells(4, 2, u"too long");
    Application.Dispatch([&m] { m.spbCheck.Click(); });
    ASSERT_EQ(m.Panel3.Caption(), u"Errors found");
    EXPECT_EQ(FieldsPane(), current);
    Run(m.RecSave);
    EXPECT_EQ(FieldsPane(), current);

    DeletesCommand(u"A")(*this);
    EXPECT_EQ(FieldsPane(), (Texts{u"b1", u"b2", u"b3"}));
    DeletesCommand(u"B")(*this);
    ASSERT_EQ(m.slCmd.Count(), 1);
    EXPECT_EQ(FieldsPane(), current);
    DeletesCommand(u"Command")(*this);
    ASSERT_EQ(m.slCmd.Count(), 0);
    EXPECT_EQ(FieldsPane(), Texts{});
    EXPECT_EQ(m.sgFlds.RowCount(), 2);
    EXPECT_TRUE(Errors().empty());
}

// While an expected value is refused the status line says why; what it says
// afterwards is what holds for the records then, never a result they outlived.
TEST_F(ShownState, ARefusedExpectedValueBringsBackNoResultTheRecordsOutlived) {
    const std::u16string omega =
        u"The character \"\u03a9\" cannot be used, as the file cannot store it";
    auto check = [this] { Application.Dispatch([this] { main->spbCheck.Click(); }); };
    auto typeExpect = [this](const std::u16string& text) {
        Application.Dispatch([&] { main->sgRecResp.UserSetCell(5, 1, text); });
    };
    auto status = [this] { return main->Panel3.Caption(); };

    // Refused, every record deleted, a new one made and a valid value typed.
    Arrange("AB");
    main->sgRecH.SetCells(3, 1, u"too long");
    check();
    typeExpect(u"\u03a9");
    EXPECT_EQ(status(), omega);
    EXPECT_EQ(main->Panel3.FontColor(), StatusRed);
    Application.Dispatch([this] { main->spbClearAll.Click(); });
    EXPECT_EQ(status(), u"");
    SelectCommand(u"A");
    Application.Dispatch([this] { main->sgCmd.UserDblClick(); });
    typeExpect(u"7");
    EXPECT_EQ(status(), u"");

    // Refused, the error mended and checked again, then an arrow key and a
    // valid value.
    Fresh();
    Arrange("AB");
    main->sgRecH.SetCells(3, 1, u"too long");
    check();
    typeExpect(u"\u03a9");
    main->sgRecH.SetCells(3, 1, u"x");
    check();
    EXPECT_EQ(status(), u"No errors found");
    Application.Dispatch([this] { main->sgRecResp.UserKeyUp(VK::Down); });
    EXPECT_EQ(status(), u"No errors found");
    typeExpect(u"7");
    EXPECT_EQ(status(), u"");
    EXPECT_EQ(main->Panel3.FontColor(), StatusBlack);
    EXPECT_TRUE(Errors().empty());
}

} // namespace
