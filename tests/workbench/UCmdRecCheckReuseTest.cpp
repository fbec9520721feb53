// The generation and the save take a passing check on records and commands
// that have not changed since as their own, and check again after any change.

#include <functional>

#include "tests/workbench/FilesFixture.h"
#include "workbench/UCmdRecLayout.h"

namespace {

// A command A of one Ascii field of size 1 and one response byte, a command B
// that no record uses, and three records of A that pass the check.
struct CheckReuse : FilesBench {
    void Arrange() {
        AddCommand(u"A", {u"f"}, 1);
        AddCommand(u"B", {u"g"});
        for (const std::u16string value : {u"a", u"b", u"c"})
            AddRecord(u"A", Response(u""), {u"record " + value, value});
        main->GetRecResp(1);
        main->UpdateSPB();
        bDirtyRec = false;
        bDirtyCmd = false;
    }
    static std::u16string Response(const std::u16string& expected) {
        return Line({u"A", u"Decimal", u"", u"", u"", expected});
    }
    // A record the check refuses (its value does not fit the field, or its
    // command is gone), put into the lists and grid directly: no handler
    // tells the window, so only a check run after it can see it.
    void SlipInABadRecord() { AddRecord(u"A", Response(u""), {u"", u"too long"}); }
    // File > Records > Save As... into "a.rcd", saying No to saving the commands.
    void SaveAs(const std::string& name = "a.rcd") {
        Answer({TModalResult::mrNo});
        Choose(name);
        Run(main->RecSaveAs);
    }
    Texts Messages() const { return ui.Texts(ScriptedUi::Kind::Message); }
};

// The record button `button` clicked with record `row` current.
std::function<void(CheckReuse&)> OnRecord(int row, TSpeedButton TfCmdRec::*button) {
    return [row, button](CheckReuse& t) {
        t.main->sgRecH.SetRow(row);
        ((*t.main).*button).Click();
    };
}

} // namespace

// An action that changes the records or the commands comes between a passing
// check and a save: the save checks again and refuses the bad record. With
// no action between, the pass stands for the generation and the save alike.
TEST_F(CheckReuse, AnyChangeOfRecordsOrCommandsAfterAPassingCheckMakesTheSaveCheckAgain) {
    struct Case {
        const char* what;
        std::function<void(CheckReuse&)> act;
    };
    const std::vector<Case> cases = {
        {"a record value typed", [](CheckReuse& t) { t.main->sgRecH.UserSetCell(3, 2, u"x"); }},
        {"a description typed",
         [](CheckReuse& t) { t.main->sgRecH.UserSetCell(RecDescriptionCol, 1, u"x"); }},
        {"an expected value typed",
         [](CheckReuse& t) { t.main->sgRecResp.UserSetCell(RespExpectCol, 1, u"5"); }},
        {"a new record of the command grid's command",
         [](CheckReuse& t) {
             t.main->sgCmd.SetRow(1);
             t.main->sgCmd.UserDblClick();
         }},
        {"a record moved to the top", OnRecord(3, &TfCmdRec::spbToTop)},
        {"a record moved one up", OnRecord(2, &TfCmdRec::spbOneUp)},
        {"a record moved one down", OnRecord(1, &TfCmdRec::spbOneDown)},
        {"a record moved to the bottom", OnRecord(1, &TfCmdRec::spbToBottom)},
        {"a record copied", OnRecord(1, &TfCmdRec::spbCopy)},
        {"a record deleted", OnRecord(3, &TfCmdRec::spbDelete)},
        {"all records deleted", [](CheckReuse& t) { t.main->spbClearAll.Click(); }},
        {"File > Records > New", [](CheckReuse& t) { t.Run(t.main->RecNewFile); }},
        {"File > Records > Load...",
         [](CheckReuse& t) {
             t.PutBytes("b.rcd", FileOf(RecordFileLines));
             t.Choose("b.rcd");
             t.Run(t.main->RecLoad);
         }},
        {"File > Commands > Load...",
         [](CheckReuse& t) {
             t.PutBytes("b.cnd", FileOf(CommandFileLines));
             t.Choose("b.cnd");
             t.Run(t.main->CmdLoad);
         }},
        {"File > Commands > New", [](CheckReuse& t) { t.Run(t.main->CmdNewFile); }},
        {"a command added through the dialog",
         [](CheckReuse& t) {
             t.ui.OnModal(u"fCmd", [&t](TForm&) {
                 TfCmd& d = *t.dlg;
                 d.edName.SetText(u"C");
                 d.sgFields.SetCells(1, 1, u"h");
                 d.sgFields.SetCells(2, 1, u"a");
                 d.sgFields.SetCells(3, 1, u"2");
                 d.edNumBytes.SetText(u"1");
                 d.sgCResp.SetCells(2, 1, u"7");
                 d.btnAdd.Click();
             });
             t.Run(t.main->CmdNew);
         }},
        {"a command edited through the dialog",
         [](CheckReuse& t) {
             t.main->sgCmd.SetRow(1);
             t.Answer({TModalResult::mrYes}); // it is used by records
             t.ui.OnModal(u"fCmd", [&t](TForm&) {
                 t.dlg->edDesc.SetText(u"another description");
                 t.dlg->btnAdd.Click();
             });
             t.Run(t.main->CmdEdit);
         }},
        {"a command deleted",
         [](CheckReuse& t) {
             t.main->sgCmd.SetRow(2);
             t.Run(t.main->CmdDel);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Arrange();
        main->spbCheck.Click();
        ASSERT_EQ(main->Panel3.Caption(), u"No errors found");
        c.act(*this);
        ASSERT_EQ(Errors(), Texts{});
        SlipInABadRecord();
        SaveAs();
        EXPECT_EQ(Messages().size(), 1u);
        EXPECT_EQ(main->Panel3.Caption(), u"Errors found");
        EXPECT_FALSE(Exists("a.rcd"));
    }

    // Nothing between: neither the save nor its generation checks again.
    Fresh();
    Arrange();
    main->spbCheck.Click();
    SlipInABadRecord();
    SaveAs();
    EXPECT_EQ(Messages(), Texts{});
    EXPECT_TRUE(Exists("a.rcd"));
    EXPECT_EQ(main->Panel3.Caption(), u"No errors found");
}

// The pass taken over leaves what a second check would: the same file, with
// the fixed values the check wrote in, and the status line's result, a
// refusal of an expected value that hid it ended.
TEST_F(CheckReuse, ASaveAfterAPassingCheckWritesWhatACheckingSaveWrites) {
    Arrange();
    main->slCmd.SetStrings(0, Line({u"A", u"A description", u"f", u"Ascii", u"1", u"F", u""}));
    SaveAs("checked.rcd");
    ASSERT_EQ(Messages(), Texts{});

    Fresh();
    Arrange();
    main->slCmd.SetStrings(0, Line({u"A", u"A description", u"f", u"Ascii", u"1", u"F", u""}));
    main->spbCheck.Click();
    // The check wrote the fixed value in, which the record definitions of
    // the save take as they stand.
    ASSERT_EQ(main->sgRecH.Cells(3, 2), u"F");
    main->sgRecResp.UserSetCell(RespExpectCol, 1, u"\u03a9");
    ASSERT_TRUE(main->StatusLine.Refusing());
    SaveAs("reused.rcd");
    EXPECT_EQ(Messages(), Texts{});
    EXPECT_EQ(Bytes("reused.rcd"), Bytes("checked.rcd"));
    EXPECT_EQ(main->sgRecH.Cells(3, 2), u"F");
    EXPECT_FALSE(main->StatusLine.Refusing());
    EXPECT_EQ(main->Panel3.Caption(), u"No errors found");
}
