#pragma once
// The binding of one window: the top-level widget and the binders of its
// controls. Internal to platform/qt; the public face is QtBinding.h.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/Forms.h"

class QEventLoop;
class QKeyEvent;
class QWidget;
class FormBinding;

// Binds one control model to its widget (or action). Installs itself as the
// control's `Changed` hook and takes it away again when it goes.
class ControlBinder : public QObject {
public:
    ControlBinder(FormBinding& form, TControl& control, QObject* target);
    ~ControlBinder() override;

    TControl& Control() const { return control_; }
    QObject* Target() const { return target_; }
    QWidget* Widget() const;
    // The widget that takes the keyboard focus for the control.
    virtual QWidget* FocusWidget() const { return Widget(); }

    // Pushes the model's state into the widget. At bind time an empty model
    // caption, hint or text leaves what the form description designed.
    virtual void Push(bool initial);
    virtual void Notice(const TNotice& n);
    // The control is being destroyed before the window: from now on nothing
    // may read it.
    virtual void ControlGone() {}

protected:
    // Runs a user event's handler through the one dispatch point. No handler
    // destroys its model (see ModelLife), so the binder may go on after it.
    static void Dispatch(const std::function<void()>& handler);
    // Shows whether the control is enabled and visible.
    virtual void ShowState();

    FormBinding& form_;
    TControl& control_;
    QPointer<QObject> target_;

private:
    void ShowHint();

    std::weak_ptr<struct ModelLife> life_;
    friend class FormBinding;
};

class FormBinding : public QObject {
public:
    FormBinding(TForm& model, QWidget* window);
    ~FormBinding() override;

    static FormBinding* Of(const TForm& model);

    TForm& Model() const { return model_; }
    QWidget* Window() const { return window_; }
    // Set once the model is being destroyed: nothing may touch it any more.
    bool ModelGone() const { return modelGone_; }

    // The names of the model's controls that found no widget to bind to.
    const QStringList& Unbound() const { return unbound_; }

    // The control whose widget is `o` or holds it (a grid's cell editor).
    TControl* ControlAt(QObject* o) const;
    ControlBinder* BinderOf(const TControl* c) const;

    // Shows the window modally and returns once the model has hidden it.
    void ExecModal();
    bool InModalShowing() const { return inExec_ || loop_; }
    // The model hides the main window: the event loop ends.
    bool isMain = false;

    // Hooks a model's `Changed` to `notice`; when the model dies, the window
    // goes, after `binder` has let go of it.
    std::weak_ptr<ModelLife> Attach(TControl& c, std::function<void(const TNotice&)> notice,
                                    ControlBinder* binder = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend struct ModelLife;
    friend class KeyWatcher;
    void Bind();
    void Notice(const TNotice& n);
    void ShowOrHide();
    void ApplyBounds();
    void RestorePlace();
    void ApplyClientSize(QSize client);
    QWidget* ClientWidget() const;
    QSize ClientSize() const;
    void ReportBounds();
    void FocusChanged(QWidget* now);
    void KeyPressed(QObject* receiver, QKeyEvent* e);
    void KeyReleased(QObject* receiver, QKeyEvent* e);
    void Gone();
    static void Dispatch(const std::function<void()>& handler);

    TForm& model_;
    QWidget* window_;
    bool modelGone_ = false;
    std::weak_ptr<ModelLife> life_;
    std::vector<std::unique_ptr<ControlBinder>> binders_;
    QStringList unbound_;
    QHash<QObject*, ControlBinder*> byTarget_;
    std::unique_ptr<QObject> keyWatcher_;
    // Keys pressed inside this window whose release is still to come; a
    // release whose press went to another window is not this window's key.
    QSet<int> pressed_;
    bool inExec_ = false;
    QEventLoop* loop_ = nullptr;
    bool shownOnce_ = false;
    QRect hiddenAt_; // where the window was when last hidden
};
