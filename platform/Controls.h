#pragma once
// Models of the controls that the windows hold. Each keeps its state and runs
// its handlers exactly when the window code expects; the Qt binding only
// draws them and feeds the user's input in. A change made by the program is
// announced through `Changed` so that the binding can repaint.

#include <cstdint>
#include <functional>
#include <string>

class TForm;

// What changed in a control, for the binding.
enum class TChange {
    Text,    // edit text, memo text
    Caption, // label, button, panel, menu item, form caption
    Enabled,
    Visible,
    Hint,
    Focus,    // the form's active control
    Color,    // panel font colour
    Cell,     // one grid cell (col, row)
    Rows,     // grid rows row..lastRow, any of their cells
    Shape,    // grid row/column counts or fixed counts
    Current,  // grid current cell
    Layout,   // grid column widths, row height, options
    Position, // up-down position or range
    Bounds,   // form position or client size
};

struct TNotice {
    TChange what;
    int col = -1;
    int row = -1;
    int lastRow = -1; // Rows only
};

class TControl {
public:
    // Registers the control with its form under `name`, the object name that
    // the form description gives the matching widget.
    TControl(TForm* owner, std::u16string name);
    virtual ~TControl() = default;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::u16string Name;
    TForm* Owner() const { return owner_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    const std::u16string& Hint() const { return hint_; }
    void SetHint(const std::u16string& v);

    // Keyboard focus within the owning form.
    bool Focused() const;
    void SetFocus();

    std::function<void()> OnExit; // the focus left this control

    // The binding's hook; the logic never sets it.
    std::function<void(const TNotice&)> Changed;

protected:
    void Notify(TChange what, int col = -1, int row = -1, int lastRow = -1) const {
        if (Changed) Changed(TNotice{what, col, row, lastRow});
    }

private:
    TForm* owner_;
    bool enabled_ = true;
    bool visible_ = true;
    std::u16string hint_;
};

// A one-line edit box. Its change handler runs at once on every real change of
// the text, whether the user typed it or the program set it.
class TEdit : public TControl {
public:
    using TControl::TControl;
    const std::u16string& Text() const { return text_; }
    void SetText(const std::u16string& v);
    std::function<void()> OnChange;

private:
    std::u16string text_;
};

// A multi-line text box; the text is the user's to change.
class TMemo : public TControl {
public:
    using TControl::TControl;
    const std::u16string& Text() const { return text_; }
    void SetText(const std::u16string& v);

private:
    std::u16string text_;
};

// A control that shows a caption: a label, a panel, a button or a menu item.
class TCaptionedControl : public TControl {
public:
    using TControl::TControl;
    const std::u16string& Caption() const { return caption_; }
    void SetCaption(const std::u16string& v);

private:
    std::u16string caption_;
};

class TLabel : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    std::function<void()> OnClick;
    void Click() {
        if (OnClick) OnClick();
    }
};

class TPanel : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    // 0xRRGGBB; the desktop's text colour until the program sets one.
    uint32_t FontColor() const { return fontColor_; }
    void SetFontColor(uint32_t rgb);

private:
    uint32_t fontColor_ = 0x000000;
};

// A push button or an image (speed) button; a click on a disabled button does nothing.
class TButton : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    std::function<void()> OnClick;
    void Click() {
        if (Enabled() && OnClick) OnClick();
    }
};

class TSpeedButton : public TButton {
public:
    using TButton::TButton;
};

class TMenuItem : public TButton {
public:
    using TButton::TButton;
};

// The up-down control beside a number edit: keeps a position within Min..Max
// and shows it in its associated edit.
class TUpDown : public TControl {
public:
    TUpDown(TForm* owner, std::u16string name, TEdit* associate, int min, int max)
        : TControl(owner, std::move(name)), associate_(associate), min_(min), max_(max) {}
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Clamps to Min..Max and writes the result into the associated edit, whose
    // change handler then runs when its text really changes.
    void SetPosition(int v);
    // The user's arrow click or arrow key.
    void StepUp() { SetPosition(position_ + 1); }
    void StepDown() { SetPosition(position_ - 1); }
    TEdit* Associate() const { return associate_; }

private:
    TEdit* associate_;
    int min_, max_;
    int position_ = 0;
};
