#pragma once
// The window model, the outside world the logic asks (Ui), and the
// application object that owns the one dispatch point for user events.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Controls.h"

enum class TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum class TCloseAction { caNone, caHide, caFree, caMinimize };

// Virtual-key codes of the keys that the handlers look at.
namespace VK {
constexpr uint16_t Tab = 9;
constexpr uint16_t Return = 13;
constexpr uint16_t Escape = 27;
constexpr uint16_t Left = 37;
constexpr uint16_t Up = 38;
constexpr uint16_t Right = 39;
constexpr uint16_t Down = 40;
} // namespace VK

class TForm : public TControl {
public:
    explicit TForm(std::u16string name);

    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& v);

    // The window sees every key before the focused control.
    bool KeyPreview = false;

    // Outer top-left corner in screen pixels and the inner size; the binding
    // keeps them in step with the real window.
    int Left() const { return left_; }
    int Top() const { return top_; }
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetLeft(int v);
    void SetTop(int v);
    void SetClientSize(int width, int height);
    // From the binding: the user moved or resized the window.
    void WindowMoved(int left, int top, int clientWidth, int clientHeight);

    TControl* ActiveControl() const { return active_; }
    // Moves the focus; the control that loses it runs its exit handler.
    void SetActiveControl(TControl* c);

    TControl* FindControl(const std::u16string& name) const;
    const std::vector<TControl*>& Controls() const { return controls_; }

    // Shows the window modally through the Ui and returns how it was closed.
    TModalResult ShowModal();
    TModalResult ModalResult = TModalResult::mrNone;
    bool Modal() const { return modal_; }

    // The window system's close command, File > Exit and the program's own
    // close: asks the close query, runs the close handler, hides the window.
    void Close();

    // Run by the Ui implementations around a showing.
    void DoShow();
    void BeginModal();
    void EndModal();

    std::function<void()> OnShow;
    std::function<void(bool& CanClose)> OnCloseQuery;
    std::function<void(TCloseAction& Action)> OnClose;
    std::function<void(uint16_t& Key)> OnKeyUp;
    std::function<void()> OnClick;

private:
    friend class TControl;
    void Register(TControl* c);

    std::u16string caption_;
    int left_ = 0, top_ = 0, clientWidth_ = 0, clientHeight_ = 0;
    TControl* active_ = nullptr;
    std::vector<TControl*> controls_;
    std::map<std::u16string, TControl*> byName_;
    bool modal_ = false;
};

// The open and save dialogs: a filter such as "Command files (*.cnd)|*.cnd"
// and the chosen file name.
struct TFileDialog {
    std::u16string Filter;
    std::u16string FileName;
};

// Everything the logic asks of the user or the desktop.
class Ui {
public:
    virtual ~Ui() = default;
    // Yes, No and Cancel; Yes is the default button.
    virtual TModalResult ConfirmYesNoCancel(const std::u16string& text) = 0;
    // Yes and No; No is the default button.
    virtual TModalResult ConfirmYesNo(const std::u16string& text) = 0;
    virtual void ShowMessage(const std::u16string& text) = 0;
    virtual void ShowInformation(const std::u16string& text) = 0;
    // The default error box of an error that ended a handler.
    virtual void ShowError(const std::u16string& text) = 0;
    // True when the user chose a file; its full path is then in FileName.
    virtual bool ExecuteOpenDialog(TFileDialog& dialog) = 0;
    virtual bool ExecuteSaveDialog(TFileDialog& dialog) = 0;
    // Runs the form's show handler, shows it and returns once it is closed.
    virtual TModalResult ShowModal(TForm& form) = 0;
};

class TApplication {
public:
    // Brings the windows up to date, then gives the Ui: everything asked of it
    // is modal, so the user sees the state reached first. Throws when no Ui
    // has been set up, and whatever the update throws.
    Ui& UpdateWindowsThenUi() const;
    void SetUi(Ui* ui) { ui_ = ui; }

    // Runs the handler of one user event, then brings the windows up to date.
    // Every handler the toolkit calls enters here. An error of any kind ends
    // the handler, or the update, and shows in the default error box: the
    // runtime's own message, or one sentence for an error that has none. The
    // program goes on with the state reached.
    void Dispatch(const std::function<void()>& handler) const;
    // True while a handler runs.
    bool InHandler() const { return depth_ > 0; }

    // The binding's hook that brings the windows up to date with the models,
    // which it may let fall behind while a handler runs. It runs when a
    // handler ends and whenever UpdateWindowsThenUi() is asked, as everything
    // asked there is modal and the user must see the state reached so far.
    std::function<void()> OnUpdateWindows;
    void UpdateWindows() const {
        if (OnUpdateWindows) OnUpdateWindows();
    }

    std::u16string Title = u"Tamsolin";

private:
    void Guard(const std::function<void()>& f) const;
    void ShowFailure(const std::u16string& text) const noexcept;

    Ui* ui_ = nullptr;
    mutable int depth_ = 0; // handlers running, nested in modal showings
};

extern TApplication Application;

inline void ShowMessage(const std::u16string& text) {
    Application.UpdateWindowsThenUi().ShowMessage(text);
}
