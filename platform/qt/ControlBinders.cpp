/*
 * Binds model controls to the Qt widgets or actions that show them. MakeBinder picks one binder
 * class from the control's type and the target's Qt class. Each binder writes the model's state
 * into its widget on Push (initial is true at bind time) and on Notice, and hands any change it
 * does not handle to its base. The user's actions go back to the model only through Dispatch. The
 * binders that show a caption share CaptionBinder, so each of them supplies only ShowCaption.
 */
#include "platform/qt/ControlBinders.h"

#include <QAbstractButton>
#include <QAction>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/TStringGrid.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtText.h"

namespace {

// Pushes a text unless it is the designed one to keep: at bind time an empty
// model text leaves the form description's.
bool Pushes(bool initial, const std::u16string& text) {
    // At bind time an empty model text returns false, so the widget keeps the text the form
    // description gave it. On any later push it returns true, so an empty text does clear the
    // widget.
    return !initial || !text.empty();
}

class EditBinder : public ControlBinder {
public:
    EditBinder(FormBinding& form, TEdit& edit, QLineEdit* widget)
        : ControlBinder(form, edit, widget), edit_(edit), widget_(widget) {
        // textEdited fires only for the user's typing, not for setText, so showing the model's
        // text never writes it back into the model.
        connect(widget, &QLineEdit::textEdited, this, [this](const QString& text) {
            Dispatch([this, text] { edit_.SetText(FromQString(text)); });
        });
    }
    void Push(bool initial) override {
        ControlBinder::Push(initial);
        if (Pushes(initial, edit_.Text())) ShowText();
    }
    void Notice(const TNotice& n) override {
        if (n.what == TChange::Text)
            ShowText();
        else
            ControlBinder::Notice(n);
    }

private:
    void ShowText() { ShowWhole(widget_, ToQString(edit_.Text())); }
    TEdit& edit_;
    QLineEdit* widget_;
};

// The memo's text is the model's: what the form description laid down is
// taken over when bound, every change the user makes is written back, and the
// program's text replaces the widget's.
class MemoBinder : public ControlBinder {
public:
    MemoBinder(FormBinding& form, TMemo& memo, QWidget* widget)
        : ControlBinder(form, memo, widget), memo_(memo) {
        // textChanged also fires for setPlainText, so showing_ screens out the program's own
        // changes that ShowText makes. Without it, every shown text would be dispatched back into
        // memo_.
        auto userChange = [this] {
            if (!showing_) Dispatch([this] { memo_.SetText(FromQString(WidgetText())); });
        };
        if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
            connect(plain, &QPlainTextEdit::textChanged, this, userChange);
        else if (auto* rich = qobject_cast<QTextEdit*>(widget))
            connect(rich, &QTextEdit::textChanged, this, userChange);
    }
    void Push(bool initial) override {
        ControlBinder::Push(initial);
        // When nothing is pushed (initial with an empty model text), the widget's designed text
        // flows the other way, into the model.
        if (Pushes(initial, memo_.Text()))
            ShowText();
        else
            memo_.SetText(FromQString(WidgetText()));
    }
    void Notice(const TNotice& n) override {
        if (n.what == TChange::Text)
            ShowText();
        else
            ControlBinder::Notice(n);
    }

private:
    QString WidgetText() const {
        if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget())) return plain->toPlainText();
        if (auto* rich = qobject_cast<QTextEdit*>(Widget())) return rich->toPlainText();
        return {};
    }
    void ShowText() {
        const QString text = ToQString(memo_.Text());
        // An equal text skips setPlainText, which would otherwise emit textChanged and reload the
        // widget with no change.
        if (WidgetText() == text) return;
        showing_ = true;
        if (auto* plain = qobject_cast<QPlainTextEdit*>(Widget()))
            plain->setPlainText(text);
        else if (auto* rich = qobject_cast<QTextEdit*>(Widget()))
            rich->setPlainText(text);
        showing_ = false;
    }
    TMemo& memo_;
    bool showing_ = false; // the program's text is being shown, not typed
};

// Shows the control's caption in its widget, whichever kind of widget shows it.
class CaptionBinder : public ControlBinder {
public:
    CaptionBinder(FormBinding& form, TCaptionedControl& control, QObject* target)
        : ControlBinder(form, control, target), captioned_(control) {}
    void Push(bool initial) override {
        ControlBinder::Push(initial);
        if (Pushes(initial, captioned_.Caption())) ShowCaption(ToQString(captioned_.Caption()));
    }
    void Notice(const TNotice& n) override {
        if (n.what == TChange::Caption)
            ShowCaption(ToQString(captioned_.Caption()));
        else
            ControlBinder::Notice(n);
    }

protected:
    virtual void ShowCaption(const QString& caption) = 0;

private:
    TCaptionedControl& captioned_;
};

class LabelBinder : public CaptionBinder {
public:
    LabelBinder(FormBinding& form, TLabel& label, QLabel* widget)
        : CaptionBinder(form, label, widget), label_(label), widget_(widget) {
        // Plain text makes a caption that holds markup characters show as typed, rather than
        // letting Qt guess that it is rich text.
        widget->setTextFormat(Qt::PlainText);
        widget->installEventFilter(this);
    }

protected:
    void ShowCaption(const QString& caption) override { widget_->setText(caption); }

    // A click on a label is the label's, never the window's beneath it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the label's own widget is filtered; any other watched object passes through.
        if (watched != widget_) return false;
        switch (event->type()) {
        // A release counts as a click only for the left button, inside the label and with an
        // OnClick handler set. Releasing after dragging off the label does nothing. The release is
        // consumed in every case.
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                widget_->rect().contains(mouse->position().toPoint()) && label_.OnClick)
                Dispatch([this] { label_.Click(); });
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    TLabel& label_;
    QLabel* widget_;
};

class PanelBinder : public CaptionBinder {
public:
    PanelBinder(FormBinding& form, TPanel& panel, QWidget* widget)
        : CaptionBinder(form, panel, widget), panel_(panel) {
        // Only a QLabel placeholder can show text; its caption is made plain text for the same
        // reason as a label's.
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setTextFormat(Qt::PlainText);
    }
    void Notice(const TNotice& n) override {
        if (n.what == TChange::Color)
            ShowColor();
        else
            CaptionBinder::Notice(n);
    }

protected:
    // A panel drawn as a plain frame has no caption to show.
    void ShowCaption(const QString& caption) override {
        if (auto* label = qobject_cast<QLabel*>(Widget())) label->setText(caption);
    }

private:
    void ShowColor() {
        // FontColor is read as 0xRRGGBB. For example, 0x336699 gives red 0x33, green 0x66 and blue
        // 0x99; bits above 24 are ignored.
        const uint32_t rgb = panel_.FontColor();
        QPalette palette = Widget()->palette();
        palette.setColor(QPalette::WindowText,
                         QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
        Widget()->setPalette(palette);
    }
    TPanel& panel_;
};

// A disabled image button must look disabled at a glance, whatever the
// theme's images are like: its image turns grey and faint.
class FaintWhenDisabled : public QIconEngine {
public:
    explicit FaintWhenDisabled(QIcon icon) : icon_(std::move(icon)) {}
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The disabled image is made from the Normal pixmap, so the theme's own disabled rendering
        // is never used.
        if (mode != QIcon::Disabled) return icon_.pixmap(size, mode, state);
        QImage image = icon_.pixmap(size, QIcon::Normal, state)
                           .toImage()
                           .convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grey = qGray(line[x]);
                // Alpha drops to two sevenths, so a fully opaque pixel (255) becomes 72.
                line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 2 / 7);
            }
        }
        return QPixmap::fromImage(image);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon_.actualSize(size, mode, state);
    }
    // A clone wraps the same source icon, so copies of the icon still grey when disabled.
    QIconEngine* clone() const override { return new FaintWhenDisabled(icon_); }
    bool isNull() override { return icon_.isNull(); }

private:
    QIcon icon_;
};

// A focused button answers Enter as it answers Space, in every window; no
// button answers Enter while another control has the focus.
class ButtonBinder : public CaptionBinder {
public:
    ButtonBinder(FormBinding& form, TButton& button, QAbstractButton* widget)
        : CaptionBinder(form, button, widget), button_(button), widget_(widget) {
        connect(widget, &QAbstractButton::clicked, this,
                [this] { Dispatch([this] { button_.Click(); }); });
        // Only a button that has an icon gets the wrapper; the wrapper replaces its icon.
        if (!widget->icon().isNull()) widget->setIcon(QIcon(new FaintWhenDisabled(widget->icon())));
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            // With default and autoDefault off, a dialog has no button to press on Enter while
            // focus is elsewhere.
            push->setAutoDefault(false);
            push->setDefault(false);
        }
        widget->installEventFilter(this);
    }

protected:
    void ShowCaption(const QString& caption) override { widget_->setText(caption); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != widget_ || event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Any modifier other than the keypad flag lets the key through. The keypad Enter carries
        // that flag, but Ctrl+Enter passes on untouched.
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        // An auto-repeated Enter is consumed without a click, so holding Enter clicks once.
        // click() emits clicked, which dispatches the model's Click.
        if (!key->isAutoRepeat()) widget_->click();
        return true;
    }

private:
    TButton& button_;
    QAbstractButton* widget_;
};

class ActionBinder : public CaptionBinder {
public:
    ActionBinder(FormBinding& form, TMenuItem& item, QAction* action)
        : CaptionBinder(form, item, action), item_(item), action_(action) {
        connect(action, &QAction::triggered, this, [this] { Dispatch([this] { item_.Click(); }); });
    }

protected:
    void ShowCaption(const QString& caption) override { action_->setText(caption); }

private:
    TMenuItem& item_;
    QAction* action_;
};

// An up and a down arrow in the placeholder widget; the Up and Down keys step
// it too, in the placeholder and in the associated edit.
class UpDownBinder : public ControlBinder {
public:
    UpDownBinder(FormBinding& form, TUpDown& upDown, QWidget* widget)
        : ControlBinder(form, upDown, widget), upDown_(upDown) {
        // The two arrows split the placeholder equally, with no margin or gap between them.
        auto* layout = new QVBoxLayout(widget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        for (bool up : {true, false}) {
            auto* arrow = new QToolButton(widget);
            arrow->setObjectName(up ? QStringLiteral("up") : QStringLiteral("down"));
            arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
            // Auto-repeat makes a held arrow keep emitting clicked, so each repeat steps once
            // more.
            arrow->setAutoRepeat(true);
            // The arrows never take focus, so focus stays on the placeholder or the edit, where
            // the key filter works.
            arrow->setFocusPolicy(Qt::NoFocus);
            arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            layout->addWidget(arrow);
            connect(arrow, &QToolButton::clicked, this, [this, up] { Step(up); });
        }
        // Tab focus lets the placeholder itself receive the Up and Down keys.
        widget->setFocusPolicy(Qt::TabFocus);
        widget->installEventFilter(this);
    }
    void Push(bool initial) override {
        ControlBinder::Push(initial);
        // The associated edit is filtered only on the bind-time push. It is filtered only if
        // BinderOf finds its binder and that binder has a widget at that moment; otherwise the
        // edit gets no arrow keys.
        if (!initial) return;
        if (ControlBinder* edit = form_.BinderOf(upDown_.Associate()))
            if (edit->Widget()) edit->Widget()->installEventFilter(this);
    }

protected:
    // One filter serves both the placeholder and the associated edit, so it ignores which object
    // is watched. Up and Down are consumed, and the edit never sees them.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
        Step(key == Qt::Key_Up);
        return true;
    }

private:
    void Step(bool up) {
        // A disabled up-down ignores its arrows and keys, but eventFilter still consumes the key.
        if (!upDown_.Enabled()) return;
        Dispatch([this, up] {
            if (up)
                upDown_.StepUp();
            else
                upDown_.StepDown();
        });
    }
    TUpDown& upDown_;
};

} // namespace

// The first control type that matches decides the binder, so the order of the casts matters. A
// matching control whose target has the wrong Qt class falls through to the warning and returns
// null; for example, a TButton aimed at a QLabel. Panels and up-downs accept any QWidget. A memo
// receives widget, which is non-null once one of its casts has succeeded.
std::unique_ptr<ControlBinder> MakeBinder(FormBinding& form, TControl& control, QObject* target) {
    auto* widget = qobject_cast<QWidget*>(target);
    if (auto* grid = dynamic_cast<TStringGrid*>(&control)) {
        if (auto* view = dynamic_cast<GridTableView*>(target))
            return std::make_unique<GridBinder>(form, *grid, view);
    } else if (auto* item = dynamic_cast<TMenuItem*>(&control)) {
        if (auto* action = qobject_cast<QAction*>(target))
            return std::make_unique<ActionBinder>(form, *item, action);
    } else if (auto* button = dynamic_cast<TButton*>(&control)) {
        if (auto* b = qobject_cast<QAbstractButton*>(target))
            return std::make_unique<ButtonBinder>(form, *button, b);
    } else if (auto* edit = dynamic_cast<TEdit*>(&control)) {
        if (auto* line = qobject_cast<QLineEdit*>(target))
            return std::make_unique<EditBinder>(form, *edit, line);
    } else if (auto* memo = dynamic_cast<TMemo*>(&control)) {
        if (qobject_cast<QPlainTextEdit*>(target) || qobject_cast<QTextEdit*>(target))
            return std::make_unique<MemoBinder>(form, *memo, widget);
    } else if (auto* label = dynamic_cast<TLabel*>(&control)) {
        if (auto* l = qobject_cast<QLabel*>(target))
            return std::make_unique<LabelBinder>(form, *label, l);
    } else if (auto* panel = dynamic_cast<TPanel*>(&control)) {
        if (widget) return std::make_unique<PanelBinder>(form, *panel, widget);
    } else if (auto* upDown = dynamic_cast<TUpDown*>(&control)) {
        if (widget) return std::make_unique<UpDownBinder>(form, *upDown, widget);
    }
    qWarning("%s: widget class %s does not fit its control", qPrintable(target->objectName()),
             target->metaObject()->className());
    return nullptr;
}
