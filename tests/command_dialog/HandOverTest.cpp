// The dialog on its own, with the hand-over of a stand-in window in place of
// the main window: its own test program, so that it also shows that the
// dialog links without the workbench.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_dialog/uCmdEdit.h"
#include "platform/Exceptions.h"
#include "testing/ScriptedUi.h"

namespace {

struct HandOverTest : ::testing::Test {
    ScriptedUi ui;
    std::u16string command, response;
    std::vector<std::u16string> asked; // the names the dialog asked about
    TfCmd dlg;

    HandOverTest() {
        Application.SetUi(&ui);
        CmdHandOver = {&command, &response, [this](const std::u16string& name) {
                           asked.push_back(name);
                           return name == u"Taken";
                       }};
    }
    ~HandOverTest() override {
        CmdHandOver = {};
        Application.SetUi(nullptr);
    }
    void Show() {
        dlg.DoShow();
        dlg.BeginModal();
    }
};

} // namespace

TEST_F(HandOverTest, TheDialogAsksTheWindowAboutNamesAndHandsTheLinesToIt) {
    Show();
    dlg.edName.SetText(u"Taken");
    EXPECT_EQ(dlg.edName.Text(), u"");
    EXPECT_EQ(dlg.Label4.Caption(), u"Name already exists");

    dlg.edName.SetText(u"Free");
    dlg.sgFields.UserSetCell(1, 1, u"F");
    dlg.btnAdd.Click();
    EXPECT_TRUE(dlg.bResult);
    EXPECT_EQ(command, u"Free\u00FF\u00FFF\u00FFAscii\u00FF1\u00FF\u00FF\u00FF");
    EXPECT_EQ(response, u"Free\u00FF");
    EXPECT_EQ(asked.front(), u"Taken");
    EXPECT_EQ(asked.back(), u"Free");

    // Cancel empties both lines in the window.
    Show();
    dlg.btnCancel.Click();
    EXPECT_EQ(command, u"");
    EXPECT_EQ(response, u"");
}

TEST_F(HandOverTest, WithoutAWindowToHandOverToTheShowingFailsWithASentence) {
    CmdHandOver = {};
    std::u16string error;
    try {
        dlg.DoShow();
    } catch (const Exception& e) {
        error = e.Message;
    }
    EXPECT_EQ(error, u"The command dialog has no window to hand its command to");
}
