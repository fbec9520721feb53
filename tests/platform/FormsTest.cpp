/*
 * Tests the form and control layer while a scripted Ui stands in for the screen: edit change
 * events, lookup of controls by name, focus exits, error reporting from Application.Dispatch,
 * window updates around handlers, closing through a query, modal showing and the up-down control.
 * gtest builds a fresh fixture for each test, so every test gets a new Window with two edits and a
 * grid. SetUp installs the ScriptedUi on Application and TearDown removes it, so messages and
 * modal loops go to the script for exactly one test.
 */
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "platform/Forms.h"
#include "platform/TStringGrid.h"
#include "platform/TStringList.h"
#include "testing/ScriptedUi.h"

namespace {

struct Window : TForm {
    Window() : TForm(u"fWin") {}
    TEdit edA{this, u"edA"};
    TEdit edB{this, u"edB"};
    // The grid has three columns and three rows, one of each fixed, so SetRow(7) below falls
    // outside it.
    TStringGrid grid{this, u"grid", 3, 3, 1, 1, 64};
};

struct FormsTest : ::testing::Test {
    ScriptedUi ui;
    Window w;
    void SetUp() override { Application.SetUi(&ui); }
    // TearDown detaches the Ui so that Application keeps no pointer to this fixture's ScriptedUi
    // once it is destroyed.
    void TearDown() override { Application.SetUi(nullptr); }
};

} // namespace

// Setting the same text twice raises OnChange once, and clearing the text raises it again, which
// makes two changes in all.
TEST_F(FormsTest, EditChangeRunsOnlyOnARealChange) {
    int changes = 0;
    w.edA.OnChange = [&] { ++changes; };
    w.edA.SetText(u"abc");
    w.edA.SetText(u"abc");
    w.edA.SetText(u"");
    EXPECT_EQ(changes, 2);
}

TEST_F(FormsTest, ControlsAreFoundByName) {
    EXPECT_EQ(w.FindControl(u"edB"), &w.edB);
    EXPECT_EQ(w.FindControl(u"grid"), &w.grid);
    EXPECT_EQ(w.FindControl(u"none"), nullptr);
}

// Focusing the grid while it already has focus is not an exit; only moving focus to edA runs the
// grid's OnExit.
TEST_F(FormsTest, FocusLeavingAControlRunsItsExit) {
    int exits = 0;
    w.grid.OnExit = [&] { ++exits; };
    w.grid.SetFocus();
    w.grid.SetFocus();
    EXPECT_EQ(exits, 0);
    w.edA.SetFocus();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(w.edA.Focused());
}

// Each handler throws a different error, and Dispatch catches it, shows its message as an error
// through the Ui and returns, so the next Dispatch still runs.
TEST_F(FormsTest, DispatchShowsTheRuntimesErrorsAndGoesOn) {
    Application.Dispatch([] { TStringList().Delete(0); });
    Application.Dispatch([] { throw EConvertError(u"''x'' is not a valid integer value"); });
    Application.Dispatch([&] { w.grid.SetRow(7); });
    EXPECT_EQ(ui.Texts(ScriptedUi::Kind::Error),
              (std::vector<std::u16string>{u"List index out of bounds (0)",
                                           u"''x'' is not a valid integer value",
                                           u"Grid index out of range"}));
}

// The binding's hook that shows what a handler changed runs when the handler
// ends, also one ended by an error, and whenever the Ui is asked something.
TEST_F(FormsTest, WindowsAreBroughtUpToDateWhenAHandlerEndsAndBeforeTheUiIsAsked) {
    std::vector<std::string> log;
    Application.OnUpdateWindows = [&] {
        log.push_back(Application.InHandler() ? "update in handler" : "update");
    };
    // In the expected log, the explicit UpdateWindowsThenUi updates inside the handler, the nested
    // Dispatch updates when it ends, and the outer handler, ended by the thrown error, causes two
    // more updates; only the last of them runs outside the handler.
    Application.Dispatch([&] {
        log.push_back("handler");
        Application.UpdateWindowsThenUi().ShowMessage(u"asked");
        Application.Dispatch([&] { log.push_back("nested"); });
        throw EConvertError(u"bad");
    });
    Application.OnUpdateWindows = nullptr;
    // The handler state is cleared even though the outer handler ended with an exception.
    EXPECT_FALSE(Application.InHandler());
    EXPECT_EQ(log, (std::vector<std::string>{"handler", "update in handler", "nested",
                                             "update in handler", "update in handler", "update"}));
}

// While OnCloseQuery refuses, Close leaves the window visible and does not run OnClose; once the
// query allows it, Close hides the window and runs OnClose once.
TEST_F(FormsTest, CloseAsksTheQueryThenRunsTheCloseHandler) {
    bool may = false;
    int closes = 0;
    w.OnCloseQuery = [&](bool& can) { can = may; };
    w.OnClose = [&](TCloseAction&) { ++closes; };
    w.SetVisible(true);
    w.Close();
    EXPECT_TRUE(w.Visible());
    EXPECT_EQ(closes, 0);
    may = true;
    w.Close();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(closes, 1);
}

TEST_F(FormsTest, ScriptedModalShowingRunsShowThenTheUser) {
    std::vector<std::string> log;
    w.OnShow = [&] { log.push_back("show"); };
    w.OnClose = [&](TCloseAction&) { log.push_back("close"); };
    // The script runs after OnShow while the form is visible; it sets ModalResult and then calls
    // Close, which ends the modal run with mrOk.
    ui.OnModal(u"fWin", [&](TForm& f) {
        log.push_back(f.Visible() ? "user, visible" : "user, hidden");
        f.ModalResult = TModalResult::mrOk;
        f.Close();
    });
    EXPECT_EQ(w.ShowModal(), TModalResult::mrOk);
    // A second showing without a script ends by the window system's close command.
    EXPECT_EQ(w.ShowModal(), TModalResult::mrCancel);
    // Both showings run OnShow and OnClose, but only the first runs the script, so the script
    // registered with OnModal answers a single showing.
    EXPECT_EQ(log, (std::vector<std::string>{"show", "user, visible", "close", "show", "close"}));
    EXPECT_FALSE(w.Visible());
}

// The up-down spans 0..100 and writes its position into edA. 150 clamps to 100, StepUp at 100
// leaves the text "100" and raises no change, StepDown gives 99, and -3 clamps to 0.
TEST_F(FormsTest, UpDownClampsAndShowsItsPositionInTheEdit) {
    TUpDown ud(&w, u"ud", &w.edA, 0, 100);
    std::vector<std::u16string> seen;
    w.edA.OnChange = [&] { seen.push_back(w.edA.Text()); };
    ud.SetPosition(150);
    EXPECT_EQ(ud.Position(), 100);
    ud.StepUp();
    ud.StepDown();
    ud.SetPosition(-3);
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"100", u"99", u"0"}));
}
