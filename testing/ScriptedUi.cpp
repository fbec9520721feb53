/*
 * Every question is appended to `asked` before it is answered, so a test sees them all in order
 * whatever the answer. Confirmations take the front of `answers`, file dialogs the front of
 * `files`, and a modal showing the front of the callbacks queued under the form's name.
 */
#include "testing/ScriptedUi.h"

std::vector<std::u16string> ScriptedUi::Texts(Kind kind) const {
    std::vector<std::u16string> out;
    for (const auto& a : asked)
        if (a.kind == kind) out.push_back(a.text);
    return out;
}

TModalResult ScriptedUi::NextAnswer(TModalResult unanswered) {
    if (answers.empty()) return unanswered;
    const TModalResult r = answers.front();
    answers.pop_front();
    return r;
}

TModalResult ScriptedUi::ConfirmYesNoCancel(const std::u16string& text) {
    asked.push_back({Kind::YesNoCancel, text});
    return NextAnswer(TModalResult::mrCancel);
}

TModalResult ScriptedUi::ConfirmYesNo(const std::u16string& text) {
    asked.push_back({Kind::YesNo, text});
    return NextAnswer(TModalResult::mrNo);
}

void ScriptedUi::ShowMessage(const std::u16string& text) {
    asked.push_back({Kind::Message, text});
}

void ScriptedUi::ShowInformation(const std::u16string& text) {
    asked.push_back({Kind::Information, text});
}

void ScriptedUi::ShowError(const std::u16string& text) {
    asked.push_back({Kind::Error, text});
}

// The dialog's offered name is recorded before it is replaced. An empty `files` cancels without
// taking anything; a nullopt entry is taken and cancels, leaving FileName as offered.
bool ScriptedUi::ChooseFile(Kind kind, TFileDialog& dialog) {
    asked.push_back({kind, dialog.Filter});
    offered.push_back(dialog.FileName);
    if (files.empty() || !files.front()) {
        if (!files.empty()) files.pop_front();
        return false;
    }
    dialog.FileName = *files.front();
    files.pop_front();
    if (onChosen) onChosen(dialog.FileName);
    return true;
}

bool ScriptedUi::ExecuteOpenDialog(TFileDialog& dialog) {
    return ChooseFile(Kind::Open, dialog);
}

bool ScriptedUi::ExecuteSaveDialog(TFileDialog& dialog) {
    return ChooseFile(Kind::Save, dialog);
}

// The callback is moved out before its entry is popped. Only one callback runs per showing. A form
// it leaves visible is closed before EndModal, and the result is whatever ModalResult then holds.
TModalResult ScriptedUi::ShowModal(TForm& form) {
    asked.push_back({Kind::Modal, form.Name});
    form.DoShow();
    form.BeginModal();
    auto it = users.find(form.Name);
    if (it != users.end() && !it->second.empty()) {
        auto user = std::move(it->second.front());
        it->second.pop_front();
        // The user's actions are events of their own: an error ends only that one.
        Application.Dispatch([&] { user(form); });
    }
    if (form.Visible()) form.Close();
    form.EndModal();
    return form.ModalResult;
}
