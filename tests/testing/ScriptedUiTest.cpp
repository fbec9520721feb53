#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "testing/ScriptedUi.h"

// Every test leans on what the scripted user answers once nothing is queued: a
// box that nobody scripted is declined or cancelled, never taken as Yes, and a
// file dialog is cancelled, so that an unplanned question shows up as a
// refusal in what the test checks.

namespace {

using Kind = ScriptedUi::Kind;
using R = TModalResult;

struct Confirmations {
    const char* name;
    std::deque<R> queued;
    std::vector<Kind> boxes; // asked in this order
    std::vector<R> answers;  // what each box gets
};

void PrintTo(const Confirmations& c, std::ostream* os) {
    *os << c.name;
}

class ScriptedAnswers : public ::testing::TestWithParam<Confirmations> {};

} // namespace

TEST_P(ScriptedAnswers, TakeTheQueueInOrderThenDecline) {
    const Confirmations& c = GetParam();
    ScriptedUi ui;
    ui.answers = c.queued;
    std::vector<R> got;
    std::vector<ScriptedUi::Asked> asked;
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        const std::u16string text = u"question " + std::u16string(1, char16_t(u'1' + i));
        got.push_back(c.boxes[i] == Kind::YesNo ? ui.ConfirmYesNo(text)
                                                : ui.ConfirmYesNoCancel(text));
        asked.push_back({c.boxes[i], text});
    }
    EXPECT_EQ(got, c.answers);
    EXPECT_EQ(ui.asked, asked);
    EXPECT_TRUE(ui.answers.empty());
}

INSTANTIATE_TEST_SUITE_P(
    ScriptedUi, ScriptedAnswers,
    ::testing::Values(Confirmations{"NothingQueued",
                                    {},
                                    {Kind::YesNoCancel, Kind::YesNo, Kind::YesNoCancel},
                                    {R::mrCancel, R::mrNo, R::mrCancel}},
                      Confirmations{"EitherBoxTakesTheNextAnswer",
                                    {R::mrNo, R::mrYes, R::mrCancel},
                                    {Kind::YesNoCancel, Kind::YesNo, Kind::YesNoCancel},
                                    {R::mrNo, R::mrYes, R::mrCancel}},
                      Confirmations{"TheQueueRunsOutMidway",
                                    {R::mrYes},
                                    {Kind::YesNo, Kind::YesNo, Kind::YesNoCancel},
                                    {R::mrYes, R::mrNo, R::mrCancel}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptedUi, AnUnscriptedFileDialogIsCancelledAndLeavesItsName) {
    ScriptedUi ui;
    int chosen = 0;
    ui.onChosen = [&](const std::u16string&) { ++chosen; };
    TFileDialog dialog{u"Record files (*.rcd)|*.rcd", u"old.rcd"};

    EXPECT_FALSE(ui.ExecuteOpenDialog(dialog));
    EXPECT_FALSE(ui.ExecuteSaveDialog(dialog));

    EXPECT_EQ(dialog.FileName, u"old.rcd");
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(ui.offered, (std::vector<std::u16string>{u"old.rcd", u"old.rcd"}));
    EXPECT_EQ(ui.Texts(Kind::Open), std::vector<std::u16string>{dialog.Filter});
    EXPECT_EQ(ui.Texts(Kind::Save), std::vector<std::u16string>{dialog.Filter});
}
