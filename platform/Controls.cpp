/*
 * Setters of the control models: each returns at once when the value is unchanged, otherwise
 * stores it and announces it through Notify, so the binding hears only real changes. Focus belongs
 * to the owning form, and a control without an owner is never focused.
 */
#include "platform/Controls.h"

#include "platform/Forms.h"
#include "platform/Strings.h"

TControl::TControl(TForm* owner, std::u16string name) : Name(std::move(name)), owner_(owner) {
    if (owner_) owner_->Register(this);
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Notify(TChange::Enabled);
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    Notify(TChange::Visible);
}

void TControl::SetHint(const std::u16string& v) {
    if (v == hint_) return;
    hint_ = v;
    Notify(TChange::Hint);
}

bool TControl::Focused() const {
    return owner_ && owner_->ActiveControl() == this;
}

void TControl::SetFocus() {
    if (owner_) owner_->SetActiveControl(this);
}

void TEdit::SetText(const std::u16string& v) {
    if (v == text_) return;
    text_ = v;
    Notify(TChange::Text);
    if (OnChange) OnChange();
}

void TMemo::SetText(const std::u16string& v) {
    if (v == text_) return;
    text_ = v;
    Notify(TChange::Text);
}

void TCaptionedControl::SetCaption(const std::u16string& v) {
    if (v == caption_) return;
    caption_ = v;
    Notify(TChange::Caption);
}

void TPanel::SetFontColor(uint32_t rgb) {
    if (rgb == fontColor_) return;
    fontColor_ = rgb;
    Notify(TChange::Color);
}

void TUpDown::SetPosition(int v) {
    int clamped = v < min_ ? min_ : (v > max_ ? max_ : v);
    if (clamped != position_) {
        position_ = clamped;
        Notify(TChange::Position);
    }
    // The edit is written even when the position stayed, so its text is put back to the clamped
    // number; for example, 15 with Max 10 shows 10. The edit's own equality check keeps its
    // OnChange from running when nothing changed.
    if (associate_) associate_->SetText(FromUtf8(std::to_string(position_)));
}
