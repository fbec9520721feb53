#pragma once
// What the Qt tests of the windows share: a scripted Ui whose modal showings
// are real, windows bound to their form descriptions (a control without its
// widget fails the test), widgets found by their names, the user acting in a
// modal showing, and the user's mouse and keys on a grid's cells.

#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "platform/ScriptedUi.h"
#include "platform/qt/GridView.h"
#include "platform/qt/QtBinding.h"
#include "platform/qt/QtUi.h"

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
