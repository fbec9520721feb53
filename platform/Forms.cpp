/*
 * Runs the window model and the single dispatch point for user events. A form keeps its controls
 * in a list and in a name index, and tracks the focused control and a modal flag. A showing goes
 * through the Ui, and Close asks OnCloseQuery, then OnClose, before hiding. Dispatch runs one
 * handler with the nesting depth raised, then brings the windows up to date, each step under
 * Guard, which turns any error into the default error box.
 */
#include "platform/Forms.h"

#include <cstdio>
#include <new>

#include "platform/Exceptions.h"

TApplication Application;

TForm::TForm(std::u16string name) : TControl(nullptr, std::move(name)) {
    // A form starts hidden; only a showing makes it visible.
    SetVisible(false);
}

void TForm::Register(TControl* c) {
    controls_.push_back(c);
    // A second control of the same name replaces the first in the index; both stay in the list.
    byName_[c->Name] = c;
}

TControl* TForm::FindControl(const std::u16string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void TForm::SetCaption(const std::u16string& v) {
    if (v == caption_) return;
    caption_ = v;
    Notify(TChange::Caption);
}

void TForm::SetLeft(int v) {
    if (v == left_) return;
    left_ = v;
    Notify(TChange::Bounds);
}

void TForm::SetTop(int v) {
    if (v == top_) return;
    top_ = v;
    Notify(TChange::Bounds);
}

void TForm::SetClientSize(int width, int height) {
    if (width == clientWidth_ && height == clientHeight_) return;
    clientWidth_ = width;
    clientHeight_ = height;
    Notify(TChange::Bounds);
}

void TForm::WindowMoved(int left, int top, int clientWidth, int clientHeight) {
    left_ = left;
    top_ = top;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
}

void TForm::SetActiveControl(TControl* c) {
    if (c == active_) return;
    TControl* previous = active_;
    active_ = c;
    Notify(TChange::Focus);
    // The exit handler runs after the focus has moved, so the control that loses it no longer
    // reads as focused.
    if (previous && previous->OnExit) previous->OnExit();
}

TModalResult TForm::ShowModal() {
    ModalResult = TModalResult::mrNone;
    return Application.UpdateWindowsThenUi().ShowModal(*this);
}

void TForm::DoShow() {
    if (OnShow) OnShow();
}

void TForm::BeginModal() {
    modal_ = true;
    SetVisible(true);
}

void TForm::EndModal() {
    modal_ = false;
    SetVisible(false);
}

void TForm::Close() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(canClose);
    if (!canClose) return;
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) OnClose(action);
    if (action == TCloseAction::caNone) return;
    // A modal window closed without a result counts as cancelled; caNone above keeps it open, and
    // every other action only hides it.
    if (modal_ && ModalResult == TModalResult::mrNone) ModalResult = TModalResult::mrCancel;
    SetVisible(false);
}

Ui& TApplication::UpdateWindowsThenUi() const {
    if (!ui_) throw Exception(u"No user interface has been set up");
    UpdateWindows();
    return *ui_;
}

void TApplication::Dispatch(const std::function<void()>& handler) const {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    {
        Depth running(depth_);
        Guard(handler);
    }
    // The update runs after the depth has dropped and under its own Guard, so it runs even after a
    // failed handler, and its own error gets its own box.
    Guard([this] { UpdateWindows(); });
}

void TApplication::Guard(const std::function<void()>& f) const {
    std::u16string failure;
    try {
        f();
        return;
    } catch (const Exception& e) {
        failure = e.Message;
    } catch (const std::bad_alloc&) {
        failure = u"Out of memory.";
    } catch (const std::exception& e) {
        std::u16string what = FromUtf8(e.what());
        if (what.ends_with(u'.')) what.pop_back();
        failure = u"The action stopped at an unexpected error: " + what + u".";
    } catch (...) {
        failure = u"The action stopped at an unexpected error.";
    }
    ShowFailure(failure);
}

// Shows the box after an update if it can, without one if the update throws, and writes to stderr
// if even the Ui fails, so nothing leaves this noexcept function.
void TApplication::ShowFailure(const std::u16string& text) const noexcept {
    try {
        UpdateWindowsThenUi().ShowError(text);
        return;
    } catch (...) {
        // Bringing the windows up to date failed again: the box shows all the same.
    }
    try {
        if (ui_) ui_->ShowError(text);
    } catch (...) {
        std::fprintf(stderr, "Tamsolin: %s\n", ToUtf8(text).c_str());
    }
}
