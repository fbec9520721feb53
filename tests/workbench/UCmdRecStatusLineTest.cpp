// The status line alone: whatever order its three calls come in, it shows the
// last check result, or the refusal that hides it for now.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Forms.h"
#include "platform/Strings.h"
#include "workbench/UCmdRecLayout.h"
#include "workbench/UCmdRecStatusLine.h"

namespace {

using Call = std::function<void(TStatusLine&)>;

// Each Call performs one of the status line's three calls, so a case can list them in the order
// they happen; Result stands for a check result of any kind.
Call Result(TCheckResult r) {
    return [r](TStatusLine& s) { s.ShowCheckResult(r); };
}
Call Refusal(const std::u16string& sentence) {
    return [sentence](TStatusLine& s) { s.ShowRefusal(sentence); };
}
// End ends a refusal; the cases also call it where no refusal is shown, and there they expect the
// caption and colour to stay as they were.
const Call End = [](TStatusLine& s) { s.EndRefusal(); };

const Call Errors = Result(TCheckResult::Errors);
const Call NoErrors = Result(TCheckResult::NoErrors);
// Changed is a result of None, which the cases expect to blank the caption in black, whether a
// refusal is shown or not.
const Call Changed = Result(TCheckResult::None);

TEST(StatusLine, ShowsTheLastResultOrTheRefusalThatHidesIt) {
    const std::u16string why = u"The character \"\u00FF\" cannot be used";
    // A case lists its calls in order, then the caption and font colour expected after the last of
    // them.
    struct Case {
        const char* what;
        std::vector<Call> calls;
        std::u16string caption;
        uint32_t color;
    };
    const std::vector<Case> cases{
        {"nothing yet", {}, u"", StatusBlack},
        {"a check with errors", {Errors}, u"Errors found", StatusRed},
        {"a clean check", {NoErrors}, u"No errors found", StatusBlack},
        {"a check, then a change", {Errors, Changed}, u"", StatusBlack},
        {"a refusal", {Refusal(why)}, why, StatusRed},
        {"a refusal over a clean check", {NoErrors, Refusal(why)}, why, StatusRed},
        {"a refusal ended", {Errors, Refusal(why), End}, u"Errors found", StatusRed},
        {"two refusals, then the end",
         {NoErrors, Refusal(why), Refusal(u"b"), End},
         u"No errors found",
         StatusBlack},
        {"a refusal, then a change", {Errors, Refusal(why), Changed}, u"", StatusBlack},
        {"a refusal, then a change, then its end",
         {Errors, Refusal(why), Changed, End},
         u"",
         StatusBlack},
        {"a refusal, then a check",
         {Errors, Refusal(why), NoErrors},
         u"No errors found",
         StatusBlack},
        {"a refusal, a check, then its end",
         {Errors, Refusal(why), NoErrors, End},
         u"No errors found",
         StatusBlack},
        {"an end without a refusal", {Errors, End}, u"Errors found", StatusRed},
    };
    // Each case makes its own form, panel and status line, so nothing shown or refused carries
    // over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TForm form(u"form");
        TPanel panel(&form, u"Panel3");
        TStatusLine status(panel);
        for (const Call& call : c.calls)
            call(status);
        EXPECT_EQ(panel.Caption(), c.caption);
        EXPECT_EQ(panel.FontColor(), c.color);
        // Refusing is expected to hold only while one of the two refusal sentences used here is
        // the caption; a refusal that was ended, or overtaken by a result, leaves it false.
        EXPECT_EQ(status.Refusing(), c.caption == why || c.caption == u"b");
    }
}

} // namespace
