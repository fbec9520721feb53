#pragma once
// What the Qt tests of the windows share: a scripted Ui whose modal showings
// are real, windows bound to their form descriptions (a control without its
// widget fails the test), the editor's four windows to start from, widgets
// found by their names, the user acting in a modal showing, and the user's
// mouse and keys on a grid's cells.

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "command_dialog/uCmdEdit.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtBinding.h"
#include "platform/qt/QtUi.h"
#include "testing/ScriptedUi.h"
#include "workbench/UCmdRec.h"

// The scripted Ui of the logic tests, except that windows really show modally.
class TestUi : public ScriptedUi {
public:
    TModalResult ShowModal(TForm& form) override {
        asked.push_back({Kind::Modal, form.Name});
        return qt_.ShowModal(form);
    }

private:
    QtUi qt_;
};

// Binds `model` to its form description (":/forms/uCmdEdit.ui"). Fails the
// test, and returns nullptr, when the description cannot be loaded or when a
// control of the model finds no widget in it.
inline QWidget* BoundWindow(TForm& model, const QString& form) {
    QWidget* window = CreateFormWindow(model, form);
    if (!QTest::qVerify(window != nullptr, "CreateFormWindow(model, form)", qPrintable(form),
                        __FILE__, __LINE__))
        return nullptr;
    const QStringList unbound = UnboundControls(model);
    if (!QTest::qVerify(unbound.isEmpty(), "UnboundControls(model).isEmpty()",
                        qPrintable(QStringLiteral("no widget for ") + unbound.join(", ")), __FILE__,
                        __LINE__))
        return nullptr;
    return window;
}

// The widget (or action) of that name in `window`. A missing one means that
// the test's own window is broken: the test program stops.
template <class W> W* Widget(const QWidget* window, const char* name) {
    W* w = window ? window->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    if (!w) qFatal("no %s named %s", W::staticMetaObject.className(), name);
    return w;
}

// Shows `form` modally through `open` (by default its own ShowModal) and acts
// as the user through `user` once its window is on screen. A showing that the
// user leaves open is ended by the window system's close command, so that a
// failed check cannot hang the test. Returns whether the user's actions ended
// the showing.
inline bool ShowModalAs(TForm& form, const std::function<void(QWidget*)>& user,
                        const std::function<void()>& open = {}) {
    bool acted = false, leftOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = FormWindow(form);
        if (acted || !window || !window->isVisible()) return;
        poll.stop();
        acted = true;
        if (QTest::qWaitForWindowExposed(window)) user(window);
        if (form.Visible()) {
            leftOpen = true;
            Application.Dispatch([&form] { form.Close(); });
        }
    });
    poll.start(5);
    if (open)
        open();
    else
        form.ShowModal();
    poll.stop();
    return acted && !leftOpen;
}

// The editor's four windows, made in the order of start-up and bound to their
// form descriptions: where the Qt tests of the windows start. A test class
// derives from it, opens the windows in its init() and closes them in its
// cleanup().
class WindowsTest : public QObject {
protected:
    std::unique_ptr<TfCmdRec> main_;
    std::unique_ptr<TfCmd> dlg_;
    std::unique_ptr<TfHelp> help_;
    std::unique_ptr<TfAbout> about_;
    QWidget* window_ = nullptr; // the main window's
    QWidget* dialog_ = nullptr;
    QWidget* helpWindow_ = nullptr;
    QWidget* aboutWindow_ = nullptr;

    // With `ui` answering what the logic asks. `showMain` shows the main
    // window as the program starts it (its show handler first) and waits
    // until it is active. False, the test failed, when a window cannot be
    // bound or shown.
    bool OpenWindows(Ui& ui, bool showMain = true) {
        Application.SetUi(&ui);
        main_ = std::make_unique<TfCmdRec>();
        dlg_ = std::make_unique<TfCmd>();
        help_ = std::make_unique<TfHelp>();
        about_ = std::make_unique<TfAbout>();
        window_ = BoundWindow(*main_, ":/forms/UCmdRec.ui");
        dialog_ = BoundWindow(*dlg_, ":/forms/uCmdEdit.ui");
        helpWindow_ = BoundWindow(*help_, ":/forms/uHelp.ui");
        aboutWindow_ = BoundWindow(*about_, ":/forms/UAbout.ui");
        if (!window_ || !dialog_ || !helpWindow_ || !aboutWindow_) return false;
        if (!showMain) return true;
        Application.Dispatch([this] { main_->DoShow(); });
        main_->SetVisible(true);
        window_->activateWindow();
        return QTest::qVerify(QTest::qWaitForWindowActive(window_), "qWaitForWindowActive(window_)",
                              "the main window", __FILE__, __LINE__);
    }
    // Destroys them in the reverse order; each takes its window along.
    void CloseWindows() {
        about_.reset();
        help_.reset();
        dlg_.reset();
        main_.reset();
        window_ = dialog_ = helpWindow_ = aboutWindow_ = nullptr;
        Application.SetUi(nullptr);
    }
    // A widget (or action) of the main window.
    template <class W> W* Child(const char* name) const { return Widget<W>(window_, name); }
};

// Items of a model line, each followed by the separator.
inline std::u16string ModelLine(std::initializer_list<std::u16string> items) {
    std::u16string s;
    for (const auto& i : items)
        s += i + u"\u00FF";
    return s;
}

// ---------------------------------------------------------------- grid cells

inline QModelIndex Cell(const QTableView* view, int col, int row) {
    return view->model()->index(row, col);
}

// Where the user finds a cell: the widget that shows it (the cells scroll, the
// fixed ones stand in the headers) and its rectangle there.
struct CellSpot {
    QWidget* widget;
    QRect rect;
};

inline CellSpot SpotOf(QTableView* view, int col, int row) {
    if (auto* grid = dynamic_cast<GridTableView*>(view)) {
        const auto [widget, rect] = grid->CellPlace(col, row);
        return {widget, rect};
    }
    return {view->viewport(), view->visualRect(Cell(view, col, row))};
}

inline void ClickCell(QTableView* view, int col, int row) {
    const CellSpot spot = SpotOf(view, col, row);
    QTest::mouseClick(spot.widget, Qt::LeftButton, {}, spot.rect.center());
}

// The cell editor open on the view's current cell, or nullptr.
inline QLineEdit* CellEditor(const QTableView* view) {
    return qobject_cast<QLineEdit*>(view->indexWidget(view->currentIndex()));
}

// Clicks the cell, opens its editor and types `text` over what it holds;
// returns the editor, or nullptr when none opened.
inline QLineEdit* TypeInCell(QTableView* view, int col, int row, const QString& text) {
    ClickCell(view, col, row);
    QTest::keyClick(view, Qt::Key_F2);
    QLineEdit* editor = qobject_cast<QLineEdit*>(view->indexWidget(Cell(view, col, row)));
    if (!editor) return nullptr;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    return editor;
}
