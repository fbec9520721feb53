#pragma once
// The main window's status line: what the record check found, or, while an
// expected value is refused, why. Its three calls are the only writers of the
// panel, so that it never shows a result the records have outlived: a result
// stays until the next one, and a refusal only hides it for a while.

#include <string>

#include "platform/Controls.h"

// What the status line says of the records: nothing (unchecked since their
// last change), "No errors found" or "Errors found".
enum class TCheckResult { None, NoErrors, Errors };

class TStatusLine {
public:
    explicit TStatusLine(TPanel& panel) : panel_(panel) {}
    TStatusLine(const TStatusLine&) = delete;
    TStatusLine& operator=(const TStatusLine&) = delete;

    // The check's result on the records as they are now, or None once they
    // changed; it ends a refusal, which spoke of records as they were.
    void ShowCheckResult(TCheckResult result);
    // Why the text just typed was not stored; the check's result waits behind it.
    void ShowRefusal(const std::u16string& sentence);
    // The refused text is gone: the check's result shows again.
    void EndRefusal();

    // All it says, kept by a load that may fail and put back as it was: the
    // result, and the refusal over it when there is one.
    struct TState {
        TCheckResult result = TCheckResult::None;
        std::u16string refusal;
    };
    TState State() const { return {result_, refusal_}; }
    void Restore(const TState& state);

    TCheckResult CheckResult() const { return result_; }
    bool Refusing() const { return !refusal_.empty(); }
    const std::u16string& Refusal() const { return refusal_; }

private:
    void Paint();

    TPanel& panel_;
    TCheckResult result_ = TCheckResult::None;
    std::u16string refusal_; // empty: none
};
