#include "platform/qt/FormBinding.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>

#include "platform/TStringGrid.h"
#include "platform/qt/ControlBinders.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/QtText.h"

// Held by a model's `Changed` hook: when the model dies, so does the hook, and
// the window goes with it, at once.
//
// No model dies inside a dispatch. The windows live for the whole run and are
// destroyed after the event loop, never by a handler of theirs; the binding is
// built on that: once Application.Dispatch returns, the binders go on with
// `this`, their widgets and their models, and a modal showing goes on with its
// form. A model destroyed inside one of its handlers or its own modal showing
// stops the program here, rather than let it run on with a dangling model.
//
// The window should go first (BoundForm); when the model goes first, the first
// control to die is half destroyed already, so its binder lets go of it before
// the window goes.
struct ModelLife {
    QPointer<FormBinding> binding;
    ControlBinder* binder = nullptr; // none for the form's own life
    bool armed = true;
    ~ModelLife() {
        if (!armed || !binding) return;
        if (Application.InHandler() || binding->InModalShowing())
            qFatal("%s: a window model was destroyed inside one of its handlers or its modal "
                   "showing; window models live as long as the event loop",
                   qPrintable(binding->Window()->objectName()));
        if (binder) binder->ControlGone();
        binding->Gone();
    }
};

namespace {

QHash<const TForm*, FormBinding*>& Registry() {
    static QHash<const TForm*, FormBinding*> registry;
    return registry;
}

void ApplyBorderStyle(QWidget* window) {
    const QString style = window->property("borderStyle").toString();
    const bool dialog = qobject_cast<QDialog*>(window) != nullptr;
    if (style == QLatin1String("dialogNoClose")) {
        window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    } else if (style == QLatin1String("none")) {
        window->setWindowFlags((dialog ? Qt::Dialog : Qt::Window) | Qt::FramelessWindowHint);
    } else if (style.isEmpty() || style == QLatin1String("sizeable")) {
        if (dialog)
            window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                                   Qt::WindowCloseButtonHint);
    } else {
        qWarning("%s: unknown borderStyle \"%s\"", qPrintable(window->objectName()),
                 qPrintable(style));
    }
}

} // namespace

// Key presses and releases anywhere in the application, for the one window.
class KeyWatcher : public QObject {
public:
    explicit KeyWatcher(FormBinding& binding) : binding_(binding) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != binding_.window_ || binding_.modelGone_) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (type == QEvent::KeyPress)
            binding_.KeyPressed(watched, key);
        else
            binding_.KeyReleased(watched, key);
        return false;
    }

private:
    FormBinding& binding_;
};

// ---------------------------------------------------------------- ControlBinder

ControlBinder::ControlBinder(FormBinding& form, TControl& control, QObject* target)
    : form_(form), control_(control), target_(target) {
    life_ = form.Attach(
        control,
        [this](const TNotice& n) {
            if (target_) Notice(n);
        },
        this);
}

ControlBinder::~ControlBinder() {
    if (form_.ModelGone()) return;
    if (auto life = life_.lock()) life->armed = false;
    control_.Changed = nullptr;
}

QWidget* ControlBinder::Widget() const {
    return qobject_cast<QWidget*>(target_);
}

void ControlBinder::Dispatch(const std::function<void()>& handler) {
    Application.Dispatch(handler);
}

void ControlBinder::Push(bool initial) {
    ShowState();
    // Until the program gives a hint, the designed one stays.
    if (!initial || !control_.Hint().empty()) ShowHint();
}

void ControlBinder::Notice(const TNotice& n) {
    if (n.what == TChange::Enabled || n.what == TChange::Visible)
        ShowState();
    else if (n.what == TChange::Hint)
        ShowHint();
}

void ControlBinder::ShowState() {
    if (auto* w = Widget()) {
        w->setEnabled(control_.Enabled());
        w->setVisible(control_.Visible());
    } else if (auto* a = qobject_cast<QAction*>(target_)) {
        a->setEnabled(control_.Enabled());
        a->setVisible(control_.Visible());
    }
}

void ControlBinder::ShowHint() {
    const QString hint = ToQString(control_.Hint());
    if (auto* w = Widget())
        w->setToolTip(hint);
    else if (auto* a = qobject_cast<QAction*>(target_))
        a->setToolTip(hint);
}

// ---------------------------------------------------------------- FormBinding

FormBinding::FormBinding(TForm& model, QWidget* window)
    : QObject(window), model_(model), window_(window) {
    Registry().insert(&model, this);
    Bind();
}

FormBinding::~FormBinding() {
    if (Registry().value(&model_) == this) Registry().remove(&model_);
    binders_.clear();
    if (modelGone_) return;
    if (auto life = life_.lock()) life->armed = false;
    model_.Changed = nullptr;
}

FormBinding* FormBinding::Of(const TForm& model) {
    return Registry().value(&model);
}

std::weak_ptr<ModelLife> FormBinding::Attach(TControl& c,
                                             std::function<void(const TNotice&)> notice,
                                             ControlBinder* binder) {
    auto life = std::make_shared<ModelLife>();
    life->binding = this;
    life->binder = binder;
    c.Changed = [life, notice = std::move(notice)](const TNotice& n) { notice(n); };
    return life;
}

void FormBinding::Gone() {
    modelGone_ = true;
    // The window must not outlive the model it shows; `this` goes with it.
    delete window_;
}

void FormBinding::Bind() {
    for (TControl* c : model_.Controls()) {
        const QString name = ToQString(c->Name);
        QObject* target = nullptr;
        for (QObject* o : window_->findChildren<QObject*>(name))
            if (o->isWidgetType() || qobject_cast<QAction*>(o)) {
                target = o;
                break;
            }
        if (!target) {
            qWarning("%s: no widget named %s", qPrintable(window_->objectName()), qPrintable(name));
            unbound_ << name;
            continue;
        }
        std::unique_ptr<ControlBinder> binder = MakeBinder(*this, *c, target);
        if (!binder) {
            unbound_ << name;
            continue;
        }
        byTarget_.insert(target, binder.get());
        binders_.push_back(std::move(binder));
    }
    for (auto& b : binders_)
        b->Push(true);

    life_ = Attach(model_, [this](const TNotice& n) { Notice(n); });
    if (!model_.Caption().empty()) window_->setWindowTitle(ToQString(model_.Caption()));
    if (!model_.Hint().empty()) window_->setToolTip(ToQString(model_.Hint()));
    window_->setEnabled(model_.Enabled());
    ApplyBorderStyle(window_);

    // The designed geometry is the client size, unless the model has one.
    QSize client = window_->size();
    if (model_.ClientWidth() > 0 && model_.ClientHeight() > 0)
        client = QSize(model_.ClientWidth(), model_.ClientHeight());
    else
        model_.WindowMoved(model_.Left(), model_.Top(), client.width(), client.height());
    ApplyClientSize(client);

    window_->installEventFilter(this);
    keyWatcher_ = std::make_unique<KeyWatcher>(*this);
    qApp->installEventFilter(keyWatcher_.get());
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { FocusChanged(now); });

    if (model_.ActiveControl()) Notice({TChange::Focus});
    if (model_.Visible()) ShowOrHide();
}

TControl* FormBinding::ControlAt(QObject* o) const {
    for (; o; o = o->parent()) {
        if (ControlBinder* b = byTarget_.value(o)) return &b->Control();
        if (o == window_) break;
    }
    return nullptr;
}

ControlBinder* FormBinding::BinderOf(const TControl* c) const {
    for (const auto& b : binders_)
        if (&b->Control() == c) return b.get();
    return nullptr;
}

void FormBinding::Notice(const TNotice& n) {
    switch (n.what) {
    case TChange::Caption:
        window_->setWindowTitle(ToQString(model_.Caption()));
        break;
    case TChange::Hint:
        window_->setToolTip(ToQString(model_.Hint()));
        break;
    case TChange::Enabled:
        window_->setEnabled(model_.Enabled());
        break;
    case TChange::Visible:
        ShowOrHide();
        break;
    case TChange::Bounds:
        ApplyBounds();
        break;
    case TChange::Focus: {
        ControlBinder* b = BinderOf(model_.ActiveControl());
        if (!b) break;
        QWidget* focused = window_->focusWidget();
        if (focused && ControlAt(focused) == model_.ActiveControl()) break;
        if (QWidget* w = b->FocusWidget()) w->setFocus(Qt::OtherFocusReason);
        break;
    }
    default:
        break;
    }
}

void FormBinding::ShowOrHide() {
    if (model_.Visible()) {
        if (model_.Modal()) return; // ExecModal shows it
        RestorePlace();
        window_->show();
        window_->raise();
        window_->activateWindow();
        return;
    }
    pressed_.clear();
    if (window_->isVisible()) hiddenAt_ = window_->geometry();
    if (inExec_)
        static_cast<QDialog*>(window_)->done(int(model_.ModalResult));
    else
        window_->hide();
    if (loop_) loop_->quit();
    if (isMain) QCoreApplication::exit(0);
}

void FormBinding::ExecModal() {
    if (!model_.Visible()) return;
    // What the handler has changed so far shows before the user takes over.
    Application.UpdateWindows();
    RestorePlace();
    window_->setWindowModality(Qt::ApplicationModal);
    QPointer<FormBinding> self(this);
    if (auto* dialog = qobject_cast<QDialog*>(window_)) {
        inExec_ = true;
        dialog->exec();
    } else {
        QEventLoop loop;
        loop_ = &loop;
        window_->show();
        loop.exec(QEventLoop::DialogExec);
    }
    if (!self) return;
    inExec_ = false;
    loop_ = nullptr;
}

void FormBinding::RestorePlace() {
    // Shown again where it was hidden. Given as the frame's corner, the
    // position would drift by the title bar on some window managers.
    if (hiddenAt_.isValid()) window_->setGeometry(hiddenAt_);
    hiddenAt_ = QRect();
}

QWidget* FormBinding::ClientWidget() const {
    if (auto* main = qobject_cast<QMainWindow*>(window_))
        if (main->centralWidget()) return main->centralWidget();
    return window_;
}

QSize FormBinding::ClientSize() const {
    return ClientWidget()->size();
}

void FormBinding::ApplyClientSize(QSize client) {
    QSize extra(0, 0);
    if (auto* main = qobject_cast<QMainWindow*>(window_)) {
        if (window_->isVisible())
            extra = window_->size() - ClientSize();
        else if (main->menuWidget())
            extra.setHeight(main->menuWidget()->sizeHint().height());
    }
    window_->resize(client + extra);
}

void FormBinding::ApplyBounds() {
    // The program places the window now, not where it was hidden.
    const QPoint pos(model_.Left(), model_.Top());
    if (window_->pos() != pos) {
        hiddenAt_ = QRect();
        window_->move(pos);
    }
    const QSize client(model_.ClientWidth(), model_.ClientHeight());
    if (client != ClientSize()) {
        hiddenAt_ = QRect();
        ApplyClientSize(client);
    }
}

void FormBinding::ReportBounds() {
    const QSize client = ClientSize();
    model_.WindowMoved(window_->x(), window_->y(), client.width(), client.height());
}

bool FormBinding::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_ || modelGone_) return false;
    switch (event->type()) {
    case QEvent::Close:
        // The window system's close command is the model's to decide.
        event->ignore();
        Dispatch([this] { model_.Close(); });
        return true;
    case QEvent::KeyPress:
        // A dialog must not reject itself on Esc: its own key handler decides.
        return qobject_cast<QDialog*>(window_) &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    case QEvent::Show:
        if (!shownOnce_) {
            // Now that the menu bar has its real height, give the client its exact size.
            shownOnce_ = true;
            const QSize client(model_.ClientWidth(), model_.ClientHeight());
            if (client != ClientSize()) ApplyClientSize(client);
        }
        ReportBounds();
        return false;
    case QEvent::Move:
    case QEvent::Resize:
        if (window_->isVisible()) ReportBounds();
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && model_.OnClick)
            Dispatch([this] {
                if (model_.OnClick) model_.OnClick();
            });
        return false;
    default:
        return false;
    }
}

void FormBinding::FocusChanged(QWidget* now) {
    if (modelGone_ || !now || now->window() != window_) return;
    TControl* c = ControlAt(now);
    if (!c || c == model_.ActiveControl()) return;
    Dispatch([this, c] { model_.SetActiveControl(c); });
}

void FormBinding::KeyPressed(QObject*, QKeyEvent* e) {
    if (!e->isAutoRepeat()) pressed_.insert(e->key());
}

void FormBinding::KeyReleased(QObject* receiver, QKeyEvent* e) {
    // The first delivery of a release takes it out of `pressed_`; its
    // propagation to the parents is not reported again.
    if (e->isAutoRepeat() || !pressed_.remove(e->key())) return;
    auto* grid = dynamic_cast<TStringGrid*>(ControlAt(receiver));
    const bool preview = model_.KeyPreview && model_.OnKeyUp;
    if (!preview && !(grid && grid->OnKeyUp)) return;
    const uint16_t vk = VirtualKey(e->key());
    Dispatch([this, grid, preview, vk] {
        uint16_t key = vk;
        if (preview) {
            model_.OnKeyUp(key);
            if (key == 0 && vk != 0) return; // the window took the key
        }
        if (grid) grid->UserKeyUp(key);
    });
}

void FormBinding::Dispatch(const std::function<void()>& handler) {
    Application.Dispatch(handler);
}
