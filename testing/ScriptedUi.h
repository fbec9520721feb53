#pragma once
// A Ui for tests: it answers from queues and records everything asked, and
// its modal showing runs a test callback that acts as the user in the window.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Forms.h"

class ScriptedUi : public Ui {
public:
    enum class Kind { YesNoCancel, YesNo, Message, Information, Error, Open, Save, Modal };
    struct Asked {
        Kind kind;
        std::u16string text; // the box's text, the dialog's filter or the form's name
        bool operator==(const Asked&) const = default;
    };

    // Answers to confirmation boxes, in order. An unanswered question gets
    // mrCancel for Yes/No/Cancel and mrNo for Yes/No, and is recorded as asked.
    std::deque<TModalResult> answers;
    // Files chosen in the open and save dialogs, in order; nullopt cancels.
    std::deque<std::optional<std::u16string>> files;
    // Runs when a dialog has chosen a file, with its name: what happens to the
    // file between the dialog and the program's use of it.
    std::function<void(const std::u16string& name)> onChosen;
    // What the user does in a modally shown window, by the window's name, in
    // order. A showing left open by its callback (or without one) is ended by
    // the window system's close command.
    std::map<std::u16string, std::deque<std::function<void(TForm&)>>> users;

    std::vector<Asked> asked;
    // The file name each open or save dialog offered when it came up, in order.
    std::vector<std::u16string> offered;

    // The texts asked of one kind, in order.
    std::vector<std::u16string> Texts(Kind kind) const;
    // Queues what the user does in the next showing of the window `name`.
    void OnModal(const std::u16string& name, std::function<void(TForm&)> user) {
        users[name].push_back(std::move(user));
    }

    TModalResult ConfirmYesNoCancel(const std::u16string& text) override;
    TModalResult ConfirmYesNo(const std::u16string& text) override;
    void ShowMessage(const std::u16string& text) override;
    void ShowInformation(const std::u16string& text) override;
    void ShowError(const std::u16string& text) override;
    bool ExecuteOpenDialog(TFileDialog& dialog) override;
    bool ExecuteSaveDialog(TFileDialog& dialog) override;
    TModalResult ShowModal(TForm& form) override;

private:
    bool ChooseFile(Kind kind, TFileDialog& dialog);
    // The next queued answer, or `unanswered` when none is left.
    TModalResult NextAnswer(TModalResult unanswered);
};
