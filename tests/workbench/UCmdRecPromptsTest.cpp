// The save prompts of every action that guards unsaved work, File > Commands
// > New and the close query.

#include "tests/workbench/FilesFixture.h"

namespace {

using R = TModalResult;
// Short names for the three answers a scripted prompt can give; the case tables list them in the
// order the prompts are asked.
constexpr R Yes = R::mrYes, No = R::mrNo, Cancel = R::mrCancel;

// The seven actions that guard unsaved work; NameOf, Act and WentOn each switch over all of them.
enum class Action { CmdNew, CmdLoad, RecNew, RecLoad, RecSave, Close, Exit };

// Gives the menu label that SCOPED_TRACE shows, so a failing table case names its action.
const char* NameOf(Action a) {
    switch (a) {
    case Action::CmdNew:
        return "File > Commands > New";
    case Action::CmdLoad:
        return "File > Commands > Load...";
    case Action::RecNew:
        return "File > Records > New";
    case Action::RecLoad:
        return "File > Records > Load...";
    case Action::RecSave:
        return "File > Records > Save";
    case Action::Close:
        return "the window system's close";
    case Action::Exit:
        return "File > Exit";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// Each case runs Prepare, then queues its answers, then calls Act, then reads the outcome through
// WentOn.
struct Prompts : FilesBench {
    // A window with one command and one record, both named files on disk,
    // the flags as given.
    void Prepare(bool cmdDirty, bool recDirty) {
        // One command and one record, so New has something to empty and WentOn can see it go.
        AddCommand(u"A", {u"f"});
        AddRecord(u"A", Line({u"A"}), {u"", u"1"});
        main->UpdateSPB();
        // Both files get names here, so a Yes saves straight to disk; the table test checks that
        // no Save dialog appears.
        sFNCmd = Path("a.cnd");
        sFNRec = Path("a.rcd");
        main->SetCaption(u"Tamsolin [a.rcd]");
        // The window starts visible, so WentOn for Close and Exit can tell from the window hiding
        // that they went on.
        main->SetVisible(true);
        // The flags are set last, so they hold exactly as given whatever the adds before them did.
        bDirtyCmd = cmdDirty;
        bDirtyRec = recDirty;
    }

    // Every menu action is handed to Run; the window-system close is called inside
    // Application.Dispatch instead.
    void Act(Action a) {
        TfCmdRec& m = *main;
        switch (a) {
        case Action::CmdNew:
            return Run(m.CmdNewFile);
        case Action::CmdLoad:
            return Run(m.CmdLoad);
        case Action::RecNew:
            return Run(m.RecNewFile);
        case Action::RecLoad:
            return Run(m.RecLoad);
        case Action::RecSave:
            return Run(m.RecSave);
        case Action::Close:
            return Application.Dispatch([&m] { m.Close(); });
        case Action::Exit:
            return Run(m.Exit1);
        }
    }

    // Whether the action went on past its prompts.
    bool WentOn(Action a) const {
        // Each action shows by its own effect that it got past its prompts: New empties a list, a
        // load opens an Open dialog, Save writes a.rcd (the table loop removes it first), and
        // Close and Exit hide the window.
        switch (a) {
        case Action::CmdNew:
            return main->slCmd.Count() == 0;
        case Action::CmdLoad:
        case Action::RecLoad:
            return !ui.Texts(ScriptedUi::Kind::Open).empty();
        case Action::RecNew:
            return main->slRecResp.Count() == 0;
        case Action::RecSave:
            return Exists("a.rcd");
        case Action::Close:
        case Action::Exit:
            return !main->Visible();
        }
        // Reached only for a value outside the enumerators.
        return false;
    }
};

} // namespace

// Table-driven: each case gives the starting flags, the queued answers, the prompts expected in
// order, whether the action went on, and both flags afterwards.
TEST_F(Prompts, EachActionAsksItsPromptsAndYesNoOrCancelDecide) {
    struct Case {
        Action action;
        bool cmdDirty, recDirty;
        std::vector<R> answers;
        Texts asked;
        bool wentOn;
        bool cmdDirtyAfter, recDirtyAfter;
    };
    // C and Rq keep the expected prompt lists short.
    const std::u16string C = CmdQuestion, Rq = RecQuestion;
    std::vector<Case> cases;
    // The actions that ask both prompts, commands first.
    for (Action a :
         {Action::CmdNew, Action::CmdLoad, Action::RecLoad, Action::Close, Action::Exit}) {
        // Close and Exit differ from the other guarded actions only in what follows a Cancel at
        // the command prompt.
        const bool close = a == Action::Close || a == Action::Exit;
        // Worked case: commands and records both changed, answers No then Cancel. The No clears
        // the command flag, the Cancel at the record prompt stops the action, and the record flag
        // stays set.
        cases.insert(cases.end(), {
                                      {a, false, false, {}, {}, true, false, false},
                                      {a, true, false, {Yes}, {C}, true, false, false},
                                      {a, true, false, {No}, {C}, true, false, false},
                                      {a, true, false, {Cancel}, {C}, false, true, false},
                                      {a, false, true, {Yes}, {Rq}, true, false, false},
                                      {a, false, true, {No}, {Rq}, true, false, false},
                                      {a, false, true, {Cancel}, {Rq}, false, false, true},
                                      {a, true, true, {Yes, Yes}, {C, Rq}, true, false, false},
                                      {a, true, true, {No, Cancel}, {C, Rq}, false, false, true},
                                  });
        // Closing asks the record prompt even after a Cancel at the command prompt.
        if (close)
            cases.push_back({a, true, true, {Cancel, No}, {C, Rq}, false, true, false});
        else
            cases.push_back({a, true, true, {Cancel}, {C}, false, true, true});
    }
    // File > Records > New asks only the record prompt.
    cases.insert(cases.end(),
                 {
                     {Action::RecNew, true, true, {Yes, No}, {Rq, C}, true, false, false},
                     {Action::RecNew, true, true, {No}, {Rq}, true, true, false},
                     {Action::RecNew, true, true, {Cancel}, {Rq}, false, true, true},
                     {Action::RecNew, true, false, {}, {}, true, true, false},
                 });
    // Saving the records asks the command prompt once the records passed the check.
    cases.insert(cases.end(), {
                                  {Action::RecSave, true, true, {Yes}, {C}, true, false, false},
                                  {Action::RecSave, true, true, {No}, {C}, true, false, false},
                                  {Action::RecSave, true, true, {Cancel}, {C}, false, true, true},
                                  {Action::RecSave, false, true, {}, {}, true, false, false},
                              });

    // Each case starts from a fresh window with no files on disk, so WentOn for RecSave and the
    // a.cnd check see only what this action wrote.
    for (const Case& c : cases) {
        std::string answers;
        for (R r : c.answers)
            answers += r == Yes ? " Yes" : r == No ? " No" : " Cancel";
        SCOPED_TRACE(std::string(NameOf(c.action)) + (c.cmdDirty ? ", commands changed" : "") +
                     (c.recDirty ? ", records changed" : "") + ", answers" + answers);
        Fresh();
        std::filesystem::remove(dir + "/a.cnd");
        std::filesystem::remove(dir + "/a.rcd");
        Prepare(c.cmdDirty, c.recDirty);
        // Answers are used up front to back, one per prompt asked.
        ui.answers.assign(c.answers.begin(), c.answers.end());

        Act(c.action);
        EXPECT_EQ(Errors(), Texts{});
        EXPECT_EQ(Questions(), c.asked);
        EXPECT_EQ(WentOn(c.action), c.wentOn);
        EXPECT_EQ(bDirtyCmd, c.cmdDirtyAfter);
        EXPECT_EQ(bDirtyRec, c.recDirtyAfter);
        // No action may leave the loading flag set behind it.
        EXPECT_FALSE(bLoading);
        // A Yes saved the file of its kind, without a dialog as it has a name.
        bool cmdYes = false;
        // Pairs each prompt with the answer at the same index; in every case asked and answers
        // have the same length, so the index stays in range.
        for (size_t i = 0; i < c.asked.size(); ++i)
            cmdYes = cmdYes || (c.asked[i] == C && c.answers[i] == Yes);
        // a.cnd exists exactly when some command prompt got a Yes, since it was removed before the
        // action.
        EXPECT_EQ(Exists("a.cnd"), cmdYes);
        EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), Texts{});
    }
}

// With no command file name, a Yes opens a Save dialog. The dialogs are scripted in order: the
// first is cancelled, the second chooses "saved".
TEST_F(Prompts, AYesWhoseSaveDialogIsCancelledAsksAgain) {
    Prepare(true, false);
    sFNCmd.clear();
    Answer({Yes, Yes, No});
    CancelDialog();
    // Traced: Yes, dialog cancelled, prompt asked again; Yes, dialog writes saved.cnd, and New
    // goes on and empties the commands.
    Choose("saved");
    // The second Yes saves, so no third question; the prompt ends.
    Run(main->CmdNewFile);
    EXPECT_EQ(Questions(), (Texts{CmdQuestion, CmdQuestion}));
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), (Texts{CmdFilter, CmdFilter}));
    EXPECT_TRUE(Exists("saved.cnd"));
    EXPECT_EQ(main->slCmd.Count(), 0);
    EXPECT_FALSE(bDirtyCmd);
    EXPECT_EQ(ui.answers.size(), 1u); // the No was never needed
}

// The over-long value in record 1 makes the record check fail. Each Yes runs the check, which
// shows its errors in one message and leaves the prompt to ask again; the Cancel ends it with
// nothing written and the name kept.
TEST_F(Prompts, ARecordSaveStoppedByTheCheckAsksAgain) {
    Prepare(false, true);
    main->sgRecH.SetCells(3, 1, u"too long");
    Answer({Yes, Yes, Cancel});
    Run(main->RecNewFile);
    EXPECT_EQ(Questions(), (Texts{RecQuestion, RecQuestion, RecQuestion}));
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Message).size(), 2u); // the check's errors, twice
    EXPECT_FALSE(Exists("a.rcd"));
    EXPECT_TRUE(bDirtyRec);
    EXPECT_EQ(main->slRecResp.Count(), 1); // nothing emptied
    EXPECT_EQ(sFNRec, Path("a.rcd"));
}

// Both changed, answers No then Cancel: the command flag is cleared even though New stops at the
// record prompt and keeps its command.
TEST_F(Prompts, ANoClearsItsFlagEvenWhenALaterPromptCancels) {
    Prepare(true, true);
    Answer({No, Cancel});
    Run(main->CmdNewFile);
    EXPECT_EQ(main->slCmd.Count(), 1);
    EXPECT_FALSE(bDirtyCmd);
    EXPECT_TRUE(bDirtyRec);

    // A No clears the flag even when the open dialog that follows is cancelled.
    Answer({No});
    CancelDialog();
    // Records are still changed, so RecLoad asks the record prompt; the No clears the flag, the
    // cancelled open dialog stops the load, and the record stays.
    Run(main->RecLoad);
    EXPECT_FALSE(bDirtyRec);
    EXPECT_EQ(main->slRecResp.Count(), 1);
}

// Questions accumulate across both closes. The first close gets Cancel at the command prompt and
// still asks the record prompt, whose No clears the record flag. The second close finds only the
// commands changed and asks that prompt alone.
TEST_F(Prompts, ClosingWithACancelAsksBothAndTheNextCloseOnlyWhatIsLeft) {
    Prepare(true, true);
    Answer({Cancel, No});
    Act(Action::Close);
    EXPECT_TRUE(main->Visible());
    Answer({No});
    Act(Action::Close);
    EXPECT_EQ(Questions(), (Texts{CmdQuestion, RecQuestion, CmdQuestion}));
    EXPECT_FALSE(main->Visible());
}

TEST_F(Prompts, ClosingUntouchedAsksNothingButATypedRecordValueIsUnsavedWork) {
    // Nothing added and no flags set: Exit hides the window without a question.
    main->SetVisible(true);
    Act(Action::Exit);
    EXPECT_FALSE(main->Visible());
    EXPECT_EQ(Questions(), Texts{});

    main->SetVisible(true);
    AddCommand(u"A", {u"f"});
    AddRecord(u"A", Line({u"A"}), {u"", u""});
    // A value typed into the record grid is enough to make Close ask the record prompt, without
    // Prepare setting any flag.
    main->sgRecH.UserSetCell(3, 1, u"typed");
    Answer({Cancel});
    Act(Action::Close);
    EXPECT_EQ(Questions(), Texts{RecQuestion});
    EXPECT_TRUE(main->Visible());
}

TEST_F(Prompts, NewCommandsEmptyEverythingAndLeaveNoRecordFileToOverwrite) {
    Prepare(false, false);
    // A record file on disk under the record name, so the end of the test can prove it was not
    // written over.
    PutBytes("a.rcd", FileOf(RecordFileLines));
    main->slGen.Add(u"kept");
    Run(main->CmdNewFile);
    TfCmdRec& m = *main;
    EXPECT_EQ(m.slCmd.Count(), 0);
    EXPECT_EQ(m.slCmdResp.Count(), 0);
    EXPECT_EQ(m.slRecResp.Count(), 0);
    EXPECT_EQ(m.sgCmd.Cells(1, 1), u"");
    EXPECT_EQ(m.sgRecH.Cells(1, 1), u"");
    EXPECT_EQ(m.sgCmd.Cells(1, 0), u"Command Name");
    EXPECT_EQ(sFNCmd, u"");
    EXPECT_EQ(sFNRec, u"");
    EXPECT_EQ(m.Caption(), u"Tamsolin");
    // slGen is left as it was by New.
    EXPECT_EQ(ListOf(m.slGen), Texts{u"kept"});

    // The emptied records are no record file: a record save asks for a name
    // instead of writing them over the last one.
    CancelDialog();
    Run(m.RecSave);
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Save), Texts{RecFilter});
    EXPECT_EQ(Bytes("a.rcd"), FileOf(RecordFileLines));
}

TEST_F(Prompts, AnErrorInsideASaveThatAYesStartedEndsTheWholeAction) {
    Prepare(true, false);
    // The missing directory makes the save that the Yes starts fail with one error that names the
    // path.
    sFNCmd = Path("gone/a.cnd");
    Answer({Yes});
    Run(main->CmdNewFile);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(Path("gone/a.cnd")), std::u16string::npos);
    // The failed save stops New: the command stays and its flag stays set.
    EXPECT_EQ(main->slCmd.Count(), 1);
    EXPECT_TRUE(bDirtyCmd);

    Answer({Yes});
    // Close fails the same way and keeps the window. No record prompt is asked because Prepare
    // left the records clean, so the questions seen are two command prompts, one per action.
    Act(Action::Close);
    EXPECT_TRUE(main->Visible());
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(Questions(), (Texts{CmdQuestion, CmdQuestion}));
}
