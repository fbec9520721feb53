/*
 * Keeps the last check result and any refusal, and repaints the panel from both after each change
 * to either.
 */
#include "workbench/UCmdRecStatusLine.h"

#include "workbench/UCmdRecLayout.h"

void TStatusLine::ShowCheckResult(TCheckResult result) {
    result_ = result;
    refusal_.clear();
    Paint();
}

void TStatusLine::ShowRefusal(const std::u16string& sentence) {
    refusal_ = sentence;
    Paint();
}

void TStatusLine::EndRefusal() {
    refusal_.clear();
    Paint();
}

void TStatusLine::Restore(const TState& state) {
    ShowCheckResult(state.result);
    // ShowCheckResult clears the refusal first, so a kept refusal is put back over the restored
    // result.
    if (!state.refusal.empty()) ShowRefusal(state.refusal);
}

void TStatusLine::Paint() {
    // A refusal hides the result in red until it ends, while result_ keeps the result for when it
    // does.
    if (Refusing()) {
        panel_.SetFontColor(StatusRed);
        panel_.SetCaption(refusal_);
        return;
    }
    switch (result_) {
    case TCheckResult::Errors:
        panel_.SetFontColor(StatusRed);
        panel_.SetCaption(u"Errors found");
        return;
    case TCheckResult::NoErrors:
        panel_.SetFontColor(StatusBlack);
        panel_.SetCaption(u"No errors found");
        return;
    case TCheckResult::None:
        panel_.SetFontColor(StatusBlack);
        panel_.SetCaption(u"");
        return;
    }
}
