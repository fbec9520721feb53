// The binding's own rules, on a small window with a control of every kind:
// the grid view and its adapter, the cell editor, keys, focus, closing and the
// modal showing.

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "platform/Exceptions.h"
#include "platform/qt/QtBinding.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUi.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/TestForm.h"

using Log = std::vector<std::string>;
// Registers Log with Qt's meta-type system, which addColumn<Log> and QFETCH(Log, ...) need before
// a Log can be a data column.
Q_DECLARE_METATYPE(Log)

namespace QTest {
// QCOMPARE calls this to print a Log that failed to match, so a failure shows both logs; for
// example {"select 2,3", "click"} prints as {select 2,3, click} and an empty log as {}. QTest
// frees the qstrdup'd buffer after printing it.
template <> char* toString(const Log& log) {
    std::string text;
    for (const std::string& entry : log)
        text += (text.empty() ? "" : ", ") + entry;
    return qstrdup(("{" + text + "}").c_str());
}
} // namespace QTest

// Before every test slot, init builds a fresh form and its bound window, and cleanup destroys them
// afterwards, so no handler, log entry or widget state carries over from one test to the next.
class BindingTest : public QObject {
    Q_OBJECT

    TestUi ui_;
    // Owns the model form; the window's lifetime hangs on it, which cleanup checks.
    std::unique_ptr<TfTest> form_;
    // Not owned: it comes from BoundWindow and is valid only while form_ is alive.
    QWidget* window_ = nullptr;
    // Handlers append their reports here; it is cleared in init, and some tests clear it between
    // phases.
    Log log_;

    // Looks the widget up by object name inside the bound window, typed as W.
    template <class W> W* Child(const char* name) const { return Widget<W>(window_, name); }
    QTableView* View(const char* name) const { return Child<QTableView>(name); }
    // Tests that send real key or mouse events call this first and wrap it in QVERIFY. It returns
    // false if the window does not become active within QTest's default wait, which stops the test
    // early.
    bool Show() {
        form_->SetVisible(true);
        window_->activateWindow();
        return QTest::qWaitForWindowActive(window_);
    }
    // Records the grid's select-cell and click handlers into the log.
    void Watch(TStringGrid& grid) {
        // Logs the column and row and leaves canSelect as it is, so every selection is allowed.
        grid.OnSelectCell = [this](int col, int row, bool&) {
            log_.push_back("select " + std::to_string(col) + "," + std::to_string(row));
        };
        grid.OnClick = [this] { log_.push_back("click"); };
    }
    // Records every key released in the grid, with the current cell's text.
    void WatchKeys(TStringGrid& grid) {
        // Captures the grid by reference, which is safe only while form_ lives; init replaces
        // form_ for each test. It logs the released key's code and then the current cell's text,
        // e.g. "65 a" after typing a.
        grid.OnKeyUp = [this, &grid](uint16_t& key) {
            log_.push_back(std::to_string(key) + " " + ToUtf8(grid.Cells(grid.Col(), grid.Row())));
        };
    }

private slots:
    // Installs ui_ once for the whole run, so messages the binding raises, such as the error boxes
    // read through ui_.Texts, are recorded there and no dialog appears on screen.
    void initTestCase() { Application.SetUi(&ui_); }
    void cleanupTestCase() { Application.SetUi(nullptr); }

    // Starts every test with no recorded questions, an empty log and a new form bound to the
    // designed .ui resource; QVERIFY aborts the test if binding failed.
    void init() {
        ui_.asked.clear();
        log_.clear();
        form_ = std::make_unique<TfTest>();
        window_ = BoundWindow(*form_, ":/testforms/TestForm.ui");
        QVERIFY(window_);
    }

    // A QPointer becomes null when its widget is deleted, so checking it after the reset proves
    // that destroying the model also destroyed the window.
    void cleanup() {
        QPointer<QWidget> window = window_;
        form_.reset();
        // The window goes with its model.
        QVERIFY(!window);
    }

    // ------------------------------------------------------------ the grid adapter

    void gridAdapterPassesTheModelTester() {
        QTableView* view = View("sgData");
        // The tester watches every signal the model emits for as long as it lives and reports
        // inconsistencies through QTest, so each grid change below must announce its inserts,
        // removals or resets correctly.
        QAbstractItemModelTester tester(view->model(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        TStringGrid& grid = form_->sgData;
        // The sequence grows and shrinks rows and columns, removes and restores the fixed row,
        // toggles enabled and moves a row, so that every kind of structural change happens while
        // the tester watches.
        grid.SetCells(2, 1, u"x");
        grid.SetRowCount(7);
        grid.SetRowCount(2);
        grid.SetColCount(6);
        grid.SetColCount(2);
        grid.SetFixedRows(0);
        grid.SetRowCount(1);
        grid.SetColCount(4);
        grid.SetRowCount(5);
        grid.SetFixedRows(1);
        grid.SetEnabled(false);
        grid.SetEnabled(true);
        grid.MoveRow(1, 3);
        // After all the changes the model must match the grid's counts: 5 rows and 4 columns here,
        // because MoveRow changes neither count.
        QCOMPARE(view->model()->rowCount(), grid.RowCount());
        QCOMPARE(view->model()->columnCount(), grid.ColCount());
    }

    void fixedCellsShowTheCellStoreAsHeadings() {
        QTableView* view = View("sgData");
        QAbstractItemModel* model = view->model();
        // Cell takes the column first, like the grid's Cells. The heading row holds "Head2" at
        // column 2 and the fixed column holds "3" at row 3, both from the test form's cell store.
        QCOMPARE(Cell(view, 2, 0).data().toString(), QStringLiteral("Head2"));
        QCOMPARE(Cell(view, 0, 3).data().toString(), QStringLiteral("3"));
        // Fixed cells can be neither selected nor edited. An ordinary cell of sgData is editable
        // but the same cell of sgList is not, so editability is set per grid.
        QVERIFY(!(model->flags(Cell(view, 2, 0)) & Qt::ItemIsSelectable));
        QVERIFY(!(model->flags(Cell(view, 0, 2)) & Qt::ItemIsEditable));
        QVERIFY(model->flags(Cell(view, 2, 2)) & Qt::ItemIsEditable);
        QVERIFY(!(View("sgList")->model()->flags(Cell(View("sgList"), 2, 2)) & Qt::ItemIsEditable));
        QVERIFY(view->showGrid());
        // The headings stand apart from the cells that scroll.
        QVERIFY(view->isRowHidden(0) && view->isColumnHidden(0) && !view->isRowHidden(1));
        // SpotOf tells which widget a cell is drawn on. Heading cells appear on the horizontal
        // header, fixed-column cells on the vertical header and all others on the body viewport.
        // The corner (0,0) is on a separate visible widget whose rect contains the cell.
        QCOMPARE(SpotOf(view, 2, 0).widget, view->horizontalHeader()->viewport());
        QCOMPARE(SpotOf(view, 0, 3).widget, view->verticalHeader()->viewport());
        QCOMPARE(SpotOf(view, 2, 3).widget, view->viewport());
        const CellSpot corner = SpotOf(view, 0, 0);
        QVERIFY(corner.widget != view->viewport() && corner.widget->isVisibleTo(view));
        QVERIFY(corner.widget->rect().contains(corner.rect));

        // Cells hidden by a shrinking grid show again when it grows.
        form_->sgData.SetCells(2, 3, u"kept");
        // Shrinking to 2 rows drops row 3 from the model's count, but the cell store keeps "kept",
        // so growing back to 4 rows shows it again.
        form_->sgData.SetRowCount(2);
        QCOMPARE(model->rowCount(), 2);
        form_->sgData.SetRowCount(4);
        QCOMPARE(Cell(view, 2, 3).data().toString(), QStringLiteral("kept"));
    }

    void cellsTakeTheModelsWidthsAndRowHeight() {
        QTableView* view = View("sgData");
        TStringGrid& grid = form_->sgData;
        // Both the fixed column 0 and column 2 get new widths, and each column's cell in row 1
        // must then be drawn exactly ColWidths(c) wide.
        grid.SetColWidths(0, 24);
        grid.SetColWidths(2, 90);
        for (int c = 0; c < grid.ColCount(); ++c)
            QCOMPARE(SpotOf(view, c, 1).rect.width(), grid.ColWidths(c));
        // Before any change, body rows and the heading row are both 18 high. After
        // SetDefaultRowHeight(24), a body row and the corner heading both measure 24.
        QCOMPARE(SpotOf(view, 1, 1).rect.height(), 18);
        QCOMPARE(SpotOf(view, 1, 0).rect.height(), 18);
        grid.SetDefaultRowHeight(24);
        QCOMPARE(SpotOf(view, 1, 3).rect.height(), 24);
        QCOMPARE(SpotOf(view, 0, 0).rect.height(), 24);
        // Columns a growing grid adds take their widths as well.
        grid.SetColCount(6);
        // Columns 4 and 5, which the growth adds, are drawn at the grid's default width.
        QCOMPARE(SpotOf(view, 5, 1).rect.width(), grid.DefaultColWidth());
    }

    // ------------------------------------------------------------ the current cell

    void theViewFollowsTheModelsCurrentCell() {
        QTableView* view = View("sgList");
        TStringGrid& grid = form_->sgList;
        // sgList starts on (1,1), the first cell that is not fixed.
        QCOMPARE(view->currentIndex(), Cell(view, 1, 1));
        grid.SetRow(3);
        QCOMPARE(view->currentIndex(), Cell(view, 1, 3));
        grid.SetCol(2);
        QCOMPARE(view->currentIndex(), Cell(view, 2, 3));
        // Removing row 3 moves the current cell to row 1, the last row left, while keeping column
        // 2; the view follows.
        grid.SetRowCount(2);
        QCOMPARE(view->currentIndex(), Cell(view, 2, 1));
    }

    void aClickSelectsThenClicksAndARefusalKeepsTheModelsCell() {
        QVERIFY(Show());
        QTableView* view = View("sgList");
        TStringGrid& grid = form_->sgList;
        Watch(grid);

        // A click on a new cell asks OnSelectCell first, then reports OnClick, and moves both the
        // model's cell and the view's current index to (2,3).
        ClickCell(view, 2, 3);
        QCOMPARE(log_, (Log{"select 2,3", "click"}));
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 3));
        QCOMPARE(view->currentIndex(), Cell(view, 2, 3));

        log_.clear();
        ClickCell(view, 2, 3); // the current cell again: a click only
        ClickCell(view, 0, 2); // a fixed cell: nothing
        ClickCell(view, 1, 0);
        // Of the three clicks, only the repeat click on the current cell reports anything; the
        // fixed cell (0,2) and the heading (1,0) produce neither a select nor a click.
        QCOMPARE(log_, (Log{"click"}));

        log_.clear();
        // This handler refuses row 2, so the click on (1,2) is asked about but never reported as a
        // click, and both model and view stay on (2,3).
        grid.OnSelectCell = [this](int, int row, bool& canSelect) {
            log_.push_back("asked");
            canSelect = row != 2;
        };
        ClickCell(view, 1, 2);
        QCOMPARE(log_, (Log{"asked"}));
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(2, 3));
        QCOMPARE(view->currentIndex(), Cell(view, 2, 3));
    }

    void keysMoveTheCurrentCell_data() {
        // Each row gives a key with its modifiers, the expected cell afterwards and the expected
        // log. A move reports select and then click; a key that cannot move reports nothing.
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<Log>("events");
        // From cell (1,1) of a grid with one fixed row and column, 3 by 4.
        const Qt::KeyboardModifiers none;
        const Log moved{"select", "click"};
        QTest::newRow("down") << Qt::Key_Down << none << 1 << 2 << moved;
        QTest::newRow("right") << Qt::Key_Right << none << 2 << 1 << moved;
        QTest::newRow("up at the first row stays") << Qt::Key_Up << none << 1 << 1 << Log{};
        QTest::newRow("left at the first column stays") << Qt::Key_Left << none << 1 << 1 << Log{};
        // End goes to the last column of the same row, (2,1); Ctrl+End goes to the last row of the
        // same column, (1,3); Page Down reaches row 3 because that is the last row.
        QTest::newRow("end") << Qt::Key_End << none << 2 << 1 << moved;
        QTest::newRow("ctrl+end") << Qt::Key_End << Qt::KeyboardModifiers(Qt::ControlModifier) << 1
                                  << 3 << moved;
        QTest::newRow("page down") << Qt::Key_PageDown << none << 1 << 3 << moved;
        QTest::newRow("tab leaves a grid without cell tabs")
            << Qt::Key_Tab << none << 1 << 1 << Log{};
    }

    void keysMoveTheCurrentCell() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(Log, events);
        QVERIFY(Show());
        TStringGrid& grid = form_->sgList;
        // Only the event kinds are logged here; the cell the key reached is checked separately
        // through Col and Row.
        grid.OnSelectCell = [this](int, int, bool&) { log_.push_back("select"); };
        grid.OnClick = [this] { log_.push_back("click"); };
        QTableView* view = View("sgList");
        // Keys go straight to the view, because sgList has no cell editor to hold the focus.
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        QCOMPARE(log_, events);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(col, row));
        QCOMPARE(view->currentIndex(), Cell(view, col, row));
    }

    void tabMovesFromCellToCellAndLeavesAtTheEnds() {
        QVERIFY(Show());
        TStringGrid& grid = form_->sgData;
        int exits = 0;
        grid.OnExit = [&exits] { ++exits; };
        QTableView* view = View("sgData");
        grid.SetFocus();
        // On an editing grid, focus given through the model lands in the cell editor. Keys are
        // therefore sent to CellEditor(view), fetched again each time, because changing the cell
        // replaces the editor.
        QCOMPARE(QApplication::focusWidget(), CellEditor(view));

        // Two Tabs from (1,1) reach (3,1), the last column. A third wraps to (1,2), the first
        // column of the next row, and Backtab crosses back to (3,1). The grid stays the active
        // control throughout, and OnExit never fires.
        QTest::keyClick(CellEditor(view), Qt::Key_Tab);
        QTest::keyClick(CellEditor(view), Qt::Key_Tab);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(3, 1));
        QTest::keyClick(CellEditor(view), Qt::Key_Tab); // wraps to the next row
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 2));
        QTest::keyClick(CellEditor(view), Qt::Key_Backtab);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(3, 1));
        QCOMPARE(form_->ActiveControl(), &grid);
        QCOMPARE(exits, 0);

        // On (3,3), the last cell, Tab keeps the cell but moves focus to sgList, the next control,
        // and fires OnExit exactly once.
        grid.SetRow(3); // the last cell: Tab leaves the grid for the next control
        QTest::keyClick(CellEditor(view), Qt::Key_Tab);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(3, 3));
        QCOMPARE(form_->ActiveControl(), &form_->sgList);
        QCOMPARE(exits, 1);

        // The grid takes focus again and goes to (1,1), its first editable cell. Shift+Tab then
        // leaves backwards to edName, and both the model's active control and Qt's focus widget
        // follow.
        grid.SetFocus(); // the first cell: Shift+Tab leaves it backwards
        grid.SetRow(1);
        grid.SetCol(1);
        QTest::keyClick(CellEditor(view), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(form_->ActiveControl(), &form_->edName);
        QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("edName"));
    }

    // ------------------------------------------------------------ the cell editor

    void theEditorIsAlwaysShownOnAnEditableCurrentCell() {
        QTableView* data = View("sgData");
        // The QPointer shows whether the old editor was deleted. QTRY_VERIFY polls, because the
        // deletion may only happen once the event loop runs.
        QPointer<QLineEdit> first = CellEditor(data);
        QVERIFY(first);
        form_->sgData.SetCol(2);
        QTRY_VERIFY(!first); // the editor of the cell left behind goes
        QVERIFY(CellEditor(data));
        // The new editor on (2,1) shows that cell's text, which is empty.
        QCOMPARE(CellEditor(data)->text(), QString());
        form_->sgData.SetCol(0); // a fixed cell made current has none
        QVERIFY(!CellEditor(data));
        QVERIFY(!CellEditor(View("sgList"))); // nor has a grid without editing
    }

    void typingWritesTheCellAtOnceAndTheProgramsChangesShow() {
        QVERIFY(Show());
        TStringGrid& grid = form_->sgData;
        WatchKeys(grid);
        grid.SetFocus();
        QTest::keyClicks(CellEditor(View("sgData")), "ab");
        // The key-release handler reads the typed text from the cell.
        QCOMPARE(log_, (Log{"65 a", "66 ab"}));
        QCOMPARE(grid.Cells(1, 1), u"ab");

        // A program write to the current cell shows at once in the open editor.
        grid.SetCells(1, 1, u"set by the program");
        QCOMPARE(CellEditor(View("sgData"))->text(), QStringLiteral("set by the program"));
    }

    void enterAndEscKeepTheEditorAndUpDownMoveRows() {
        QVERIFY(Show());
        TStringGrid& grid = form_->sgData;
        WatchKeys(grid);
        grid.SetFocus();
        QTableView* view = View("sgData");
        QPointer<QLineEdit> editor = CellEditor(view);
        QTest::keyClicks(editor, "ab");
        log_.clear();
        // Return, keypad Enter, Escape, Left and Right each reach OnKeyUp with codes 13, 13, 27,
        // 37 and 39. None of them closes or replaces the editor, reverts the typed text or moves
        // the cell.
        for (Qt::Key key :
             {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right})
            QTest::keyClick(editor, key);
        QVERIFY(editor);
        QCOMPARE(CellEditor(view), editor.data());
        QCOMPARE(editor->text(), QStringLiteral("ab"));
        QCOMPARE(log_, (Log{"13 ab", "13 ab", "27 ab", "37 ab", "39 ab"}));
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));

        // Up and Down still change rows while editing. The editor is fetched again after the move,
        // and the text typed into row 1 is there on return.
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 2));
        QTest::keyClick(CellEditor(view), Qt::Key_Up);
        QCOMPARE(std::pair(grid.Col(), grid.Row()), std::pair(1, 1));
        QCOMPARE(CellEditor(view)->text(), QStringLiteral("ab"));
    }

    // ------------------------------------------------------------ keys

    void aKeyReleasedInTheEditorReachesTheGrid_data() {
        // codes lists, in order, every OnKeyUp report one key click should produce. Return and
        // keypad Enter both give 13, letters give their upper-case code (Q gives 81), and digits
        // give their own code (7 gives 55).
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QList<int>>("codes");
        const Qt::KeyboardModifiers none;
        QTest::newRow("return") << Qt::Key_Return << none << QList<int>{13};
        QTest::newRow("keypad enter")
            << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << QList<int>{13};
        QTest::newRow("escape") << Qt::Key_Escape << none << QList<int>{27};
        QTest::newRow("tab") << Qt::Key_Tab << none << QList<int>{9};
        QTest::newRow("up") << Qt::Key_Up << none << QList<int>{38};
        QTest::newRow("down") << Qt::Key_Down << none << QList<int>{40};
        QTest::newRow("letter") << Qt::Key_Q << none << QList<int>{81};
        QTest::newRow("digit") << Qt::Key_7 << none << QList<int>{55};
        // The shift key's own release follows.
        QTest::newRow("shifted digit")
            << Qt::Key_Exclam << Qt::KeyboardModifiers(Qt::ShiftModifier) << QList<int>{49, 16};
        QTest::newRow("function key") << Qt::Key_F5 << none << QList<int>{116};
        QTest::newRow("delete") << Qt::Key_Delete << none << QList<int>{46};
        // A key the binding has no code for still reaches the grid, with code 0.
        QTest::newRow("a key without a code") << Qt::Key_Adiaeresis << none << QList<int>{0};
    }

    void aKeyReleasedInTheEditorReachesTheGrid() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QList<int>, codes);
        QVERIFY(Show());
        QList<int> keys;
        form_->sgData.OnKeyUp = [&keys](uint16_t& k) { keys.push_back(k); };
        form_->sgData.SetFocus();
        // The key goes to the cell editor, which holds Qt's focus once the grid is focused.
        QTest::keyClick(CellEditor(View("sgData")), key, modifiers);
        QCOMPARE(keys, codes);
    }

    void keyPreviewLetsTheWindowSeeTheKeyFirst_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("windowTakesTheKey");
        QTest::addColumn<Log>("events");
        // Without preview only the grid reports. With preview the window reports first, then the
        // grid. When the window's handler zeroes the key, the grid gets nothing. sgList, which has
        // no editor, must also report exactly once for each handler.
        QTest::newRow("without key preview") << "sgData" << false << false << Log{"grid 13"};
        QTest::newRow("with key preview")
            << "sgData" << true << false << Log{"window 13", "grid 13"};
        QTest::newRow("the window takes the key") << "sgData" << true << true << Log{"window 13"};
        // A view passes the release on to its parents: still one report.
        QTest::newRow("a grid without editor")
            << "sgList" << true << false << Log{"window 13", "grid 13"};
    }

    void keyPreviewLetsTheWindowSeeTheKeyFirst() {
        QFETCH(QString, grid);
        QFETCH(bool, preview);
        QFETCH(bool, windowTakesTheKey);
        QFETCH(Log, events);
        QVERIFY(Show());
        form_->KeyPreview = preview;
        form_->OnKeyUp = [&](uint16_t& key) {
            log_.push_back("window " + std::to_string(key));
            // Setting the key to 0 is how the window swallows it before the grid sees it.
            if (windowTakesTheKey) key = 0;
        };
        // The grid is looked up by the name given in the data row, so one test body serves both
        // sgData and sgList.
        auto* model = dynamic_cast<TStringGrid*>(form_->FindControl(grid.toStdU16String()));
        model->OnKeyUp = [this](uint16_t& key) { log_.push_back("grid " + std::to_string(key)); };
        model->SetFocus();
        // The key goes to whichever widget holds Qt's focus: the cell editor for sgData, the view
        // itself for sgList.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(log_, events);
    }

    void onlyAReleaseWhosePressWasHereIsReported() {
        QVERIFY(Show());
        std::vector<int> keys;
        form_->sgData.OnKeyUp = [&keys](uint16_t& k) { keys.push_back(k); };
        form_->sgData.SetFocus();
        QLineEdit* editor = CellEditor(View("sgData"));
        // The press went elsewhere, e.g. to a message box that closed on it.
        QTest::keyRelease(editor, Qt::Key_Return);
        QVERIFY(keys.empty());
        // Auto-repeat sends releases while the key is held.
        QTest::keyPress(editor, Qt::Key_X);
        // The last constructor argument marks the event as auto-repeat. Such releases are skipped,
        // so only the real release of X reports, with code 88.
        QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
        QApplication::sendEvent(editor, &repeat);
        QVERIFY(keys.empty());
        QTest::keyRelease(editor, Qt::Key_X);
        QCOMPARE(keys, std::vector<int>{88});
    }

    // ------------------------------------------------------------ mouse work on a grid

    void draggingAHeadingBorderOrARowChangesTheModel() {
        QVERIFY(Show());
        QTableView* view = View("sgList");
        TStringGrid& grid = form_->sgList;
        grid.SetCells(1, 3, u"third");
        // Sized by the border of a column's heading, the fixed column's too.
        const auto drag = [](const CellSpot& spot, QPoint from, QPoint to) {
            QTest::mousePress(spot.widget, Qt::LeftButton, {}, from);
            QTest::mouseMove(spot.widget, to);
            QTest::mouseRelease(spot.widget, Qt::LeftButton, {}, to);
        };
        // The data column 1 goes first, then the fixed column 0. The drag starts one pixel past
        // the heading's right edge and moves 20 pixels right. The resulting width of 80 must reach
        // both the model and the body cell of that column.
        for (int col : {1, 0}) {
            const CellSpot heading = SpotOf(view, col, 0);
            const QPoint edge(heading.rect.right() + 1, heading.rect.center().y());
            drag(heading, edge, edge + QPoint(20, 0));
            QCOMPARE(grid.ColWidths(col), 80);
            QCOMPARE(SpotOf(view, col, 1).rect.width(), 80);
        }

        // A row dragged by its fixed cell.
        const CellSpot from = SpotOf(view, 0, 3);
        // Dragging row 3 by its fixed cell onto row 1 moves the row, so "third" is then in row 1
        // in both the model and the view.
        drag(from, from.rect.center(), SpotOf(view, 0, 1).rect.center());
        QCOMPARE(grid.Cells(1, 1), u"third");
        QCOMPARE(Cell(view, 1, 1).data().toString(), QStringLiteral("third"));
    }

    void aDoubleClickReachesTheGrid() {
        QVERIFY(Show());
        int doubleClicks = 0;
        form_->sgList.OnDblClick = [&doubleClicks] { ++doubleClicks; };
        QTableView* view = View("sgList");
        // A double-click's first press arrives as a click.
        const QPoint cell = view->visualRect(Cell(view, 2, 2)).center();
        // The click before the double-click stands for the double-click's first press. OnDblClick
        // must count only once, and the cell (2,2) becomes current.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(doubleClicks, 1);
        QCOMPARE(std::pair(form_->sgList.Col(), form_->sgList.Row()), std::pair(2, 2));
    }

    // ------------------------------------------------------------ focus

    void focusFollowsTheModelAndTheUser() {
        QVERIFY(Show());
        Log exits;
        for (TControl* c :
             std::initializer_list<TControl*>{&form_->edName, &form_->sgData, &form_->sgList})
            c->OnExit = [&exits, c] { exits.push_back(ToUtf8(c->Name)); };

        // Going from edName to sgList fires edName's exit, and going from sgList to sgData fires
        // sgList's. A click inside sgData keeps focus in its editor with no exit. Moving Qt focus
        // straight to edName updates the active control and fires sgData's exit.
        form_->edName.SetFocus();
        QCOMPARE(QApplication::focusWidget(), Child<QLineEdit>("edName"));
        ClickCell(View("sgList"), 2, 2);
        QCOMPARE(form_->ActiveControl(), &form_->sgList);
        // The grid's own editor holds the focus for the grid.
        form_->sgData.SetFocus();
        QCOMPARE(QApplication::focusWidget(), CellEditor(View("sgData")));
        ClickCell(View("sgData"), 2, 3);
        QCOMPARE(QApplication::focusWidget(), CellEditor(View("sgData")));
        QCOMPARE(form_->ActiveControl(), &form_->sgData);
        Child<QLineEdit>("edName")->setFocus();
        QCOMPARE(form_->ActiveControl(), &form_->edName);
        QCOMPARE(exits, (Log{"edName", "sgList", "sgData"}));
    }

    // ------------------------------------------------------------ the other controls

    void anEditTakesTheUsersTextAndShowsTheProgramsText() {
        QLineEdit* edit = Child<QLineEdit>("edName");
        QCOMPARE(edit->text(), QStringLiteral("designed")); // an empty model keeps the design
        int changes = 0;
        form_->edName.OnChange = [&changes] { ++changes; };
        edit->clear();
        QTest::keyClicks(edit, "xy");
        QCOMPARE(form_->edName.Text(), u"xy");
        // Only the two typed characters count. The clear() from code, which replaced "designed",
        // is not reported to OnChange, so changes ends at 2.
        QCOMPARE(changes, 2);
        form_->edName.SetText(u"from the program");
        QCOMPARE(edit->text(), QStringLiteral("from the program"));
        // Disabling the model disables the widget itself.
        form_->edName.SetEnabled(false);
        QVERIFY(!edit->isEnabled());
    }

    void aTextLongerThanAnEditTakesShowsWholeAndStaysWholeWhenTyped() {
        QVERIFY(Show());
        // 40,000 characters exceed QLineEdit's default maximum length of 32767, so the edit and
        // the cell editor must each show the whole text, not a truncated one.
        const std::u16string text(40'000, u'x');
        form_->edName.SetText(text);
        form_->sgData.SetCells(1, 1, text);
        QLineEdit* cell = CellEditor(View("sgData"));
        QVERIFY(cell);
        // Each widget is paired with a reader of its model's text, so one loop checks both the
        // plain edit and the grid's cell editor.
        const std::pair<QLineEdit*, std::function<std::u16string()>> edits[] = {
            {Child<QLineEdit>("edName"), [this] { return form_->edName.Text(); }},
            {cell, [this] { return form_->sgData.Cells(1, 1); }},
        };
        for (const auto& [edit, modelText] : edits) {
            QCOMPARE(edit->text().size(), qsizetype(text.size()));
            // end(false) puts the cursor at the end without selecting. Backspace removes one x and
            // the Y key types "y", so the model must hold 39,999 x's followed by "y".
            edit->end(false);
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClick(edit, Qt::Key_Y);
            QCOMPARE(modelText(), text.substr(1) + u"y");
        }
    }

    void labelsPanelsAndMemosShowTheirText() {
        QLabel* label = Child<QLabel>("lblInfo");
        QCOMPARE(label->text(), QStringLiteral("designed label"));
        // The markup is shown literally, because the label is set to plain-text format.
        form_->lblInfo.SetCaption(u"<b>plain</b>");
        QCOMPARE(label->text(), QStringLiteral("<b>plain</b>"));
        QCOMPARE(label->textFormat(), Qt::PlainText);

        form_->pnlStatus.SetCaption(u"status");
        // The panel's font color becomes its WindowText palette color; 0xFF0000 is expected to
        // come out as QColor(255, 0, 0).
        form_->pnlStatus.SetFontColor(0xFF0000);
        QLabel* panel = Child<QLabel>("pnlStatus");
        QCOMPARE(panel->text(), QStringLiteral("status"));
        QCOMPARE(panel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // An empty caption empties the panel's text.
        form_->pnlStatus.SetCaption(u"");
        QCOMPARE(panel->text(), QString());

        form_->mmNotes.SetText(u"line 1\nline 2");
        QCOMPARE(Child<QPlainTextEdit>("mmNotes")->toPlainText(), QStringLiteral("line 1\nline 2"));
    }

    void aMemoHoldsTheDesignedTextAndTheUsersTyping() {
        QVERIFY(Show());
        // The memo's designed text is the model's text without any call from the program.
        QCOMPARE(form_->mmNotes.Text(), u"designed notes");
        auto* memo = Child<QPlainTextEdit>("mmNotes");
        memo->setFocus();
        // Typing at the end gives "!", then a newline from Return, then "more", all read back
        // through the model; clearing the widget then empties the model's text.
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, "!");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "more");
        QCOMPARE(form_->mmNotes.Text(), u"designed notes!\nmore");
        memo->clear();
        QCOMPARE(form_->mmNotes.Text(), u"");
    }

    void clicksOnALabelAndOnTheFaceAreSeparate() {
        QVERIFY(Show());
        form_->lblInfo.OnClick = [this] { log_.push_back("label"); };
        form_->OnClick = [this] { log_.push_back("window"); };
        QTest::mouseClick(Child<QLabel>("lblInfo"), Qt::LeftButton);
        // The second click lands on the window face, away from the label. Only the form's OnClick
        // fires for it, and the label's click does not also reach the form.
        QTest::mouseClick(window_, Qt::LeftButton, {}, QPoint(390, 250));
        QCOMPARE(log_, (Log{"label", "window"}));
    }

    void buttonsAndMenuItemsRunTheirHandlers() {
        QVERIFY(Show());
        form_->btnGo.OnClick = [this] { log_.push_back("button"); };
        form_->spbTool.OnClick = [this] { log_.push_back("speed button"); };
        form_->mnuGo.OnClick = [this] { log_.push_back("menu item"); };
        auto* button = Child<QPushButton>("btnGo");
        auto* action = Child<QAction>("mnuGo");
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(Child<QToolButton>("spbTool"), Qt::LeftButton);
        // Triggering the action directly stands for choosing the menu item.
        action->trigger();
        QCOMPARE(log_, (Log{"button", "speed button", "menu item"}));

        form_->btnGo.SetEnabled(false);
        form_->mnuGo.SetEnabled(false);
        QVERIFY(!button->isEnabled());
        QVERIFY(!action->isEnabled());
        // Once disabled, the button ignores the click and the action ignores the trigger, so the
        // log stays at three entries.
        QTest::mouseClick(button, Qt::LeftButton);
        action->trigger();
        QCOMPARE(log_.size(), size_t(3));

        form_->btnGo.SetCaption(u"Save command");
        QCOMPARE(button->text(), QStringLiteral("Save command"));
        // The designed hint stays until the program gives one, whatever else changes.
        form_->spbTool.SetEnabled(false);
        form_->spbTool.SetEnabled(true);
        QCOMPARE(Child<QToolButton>("spbTool")->toolTip(), QStringLiteral("designed hint"));
        form_->spbTool.SetHint(u"a hint");
        QCOMPARE(Child<QToolButton>("spbTool")->toolTip(), QStringLiteral("a hint"));
        form_->spbTool.SetVisible(false);
        // isHidden is checked because the widget was explicitly hidden.
        QVERIFY(Child<QToolButton>("spbTool")->isHidden());
    }

    void aFocusedButtonAnswersEnterAndSpace_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<Log>("clicks");
        const Qt::KeyboardModifiers none;
        QTest::newRow("Enter") << "btnGo" << Qt::Key_Return << none << Log{"button"};
        QTest::newRow("keypad Enter") << "btnGo" << Qt::Key_Enter
                                      << Qt::KeyboardModifiers(Qt::KeypadModifier) << Log{"button"};
        QTest::newRow("Space") << "btnGo" << Qt::Key_Space << none << Log{"button"};
        // Ctrl+Return presses nothing, and Return in the edit presses no button either, so Enter
        // works only on the focused button itself.
        QTest::newRow("Ctrl+Enter")
            << "btnGo" << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << Log{};
        QTest::newRow("Enter in an edit presses no button")
            << "edName" << Qt::Key_Return << none << Log{};
    }

    void aFocusedButtonAnswersEnterAndSpace() {
        QFETCH(QString, focus);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(Log, clicks);
        QVERIFY(Show());
        form_->btnGo.OnClick = [this] { log_.push_back("button"); };
        // The data row names the widget to focus; qPrintable turns the QString into the char* that
        // Child expects.
        QWidget* focused = Child<QWidget>(qPrintable(focus));
        focused->setFocus();
        QTest::keyClick(focused, key, modifiers);
        QCOMPARE(log_, clicks);
    }

    void theUpDownStepsByItsArrowsAndTheArrowKeys() {
        QVERIFY(Show());
        QWidget* upDown = Child<QWidget>("udNumber");
        QLineEdit* edit = Child<QLineEdit>("edNumber");
        // The up-down is a composite widget whose arrow buttons are child tool buttons named "up"
        // and "down"; edNumber shows its position.
        auto* up = upDown->findChild<QToolButton*>(QStringLiteral("up"));
        auto* down = upDown->findChild<QToolButton*>(QStringLiteral("down"));
        QVERIFY(up && down);
        QTest::mouseClick(up, Qt::LeftButton);
        QCOMPARE(form_->udNumber.Position(), 1);
        QCOMPARE(edit->text(), QStringLiteral("1"));
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Up);
        // From 1, two Up keys reach 3, and the third stays at 3.
        QTest::keyClick(edit, Qt::Key_Up); // the maximum is 3
        QCOMPARE(form_->edNumber.Text(), u"3");
        // Down sent to the up-down widget and a click on its down arrow step 3 to 2 to 1.
        QTest::keyClick(upDown, Qt::Key_Down);
        QTest::mouseClick(down, Qt::LeftButton);
        QCOMPARE(form_->edNumber.Text(), u"1");
    }

    void anErrorInAHandlerShowsInTheErrorBoxAndTheWindowGoesOn() {
        QVERIFY(Show());
        int runs = 0;
        form_->btnGo.OnClick = [&runs] {
            ++runs;
            // Each click throws EConvertError. The binding catches it, hands the message to ui_ as
            // an error and keeps the window running, so the second click runs the handler again.
            throw EConvertError(u"''x'' is not a valid integer value");
        };
        QTest::mouseClick(Child<QPushButton>("btnGo"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>("btnGo"), Qt::LeftButton);
        QCOMPARE(runs, 2);
        QCOMPARE(ui_.Texts(ScriptedUi::Kind::Error),
                 (std::vector<std::u16string>(2, u"''x'' is not a valid integer value")));
    }

    // ------------------------------------------------------------ the window

    void theWindowTakesCaptionAndBoundsFromTheModel() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Designed title"));
        form_->SetCaption(u"Command");
        QCOMPARE(window_->windowTitle(), QStringLiteral("Command"));
        // The designed size is the model's client size until the program sets one.
        QCOMPARE(std::pair(form_->ClientWidth(), form_->ClientHeight()), std::pair(400, 300));
        QVERIFY(Show());
        form_->SetClientSize(320, 240);
        QCOMPARE(window_->size(), QSize(320, 240));
        form_->SetLeft(50);
        form_->SetTop(60);
        QCOMPARE(window_->pos(), QPoint(50, 60));
        window_->resize(350, 250); // as the user does
        QCOMPARE(std::pair(form_->ClientWidth(), form_->ClientHeight()), std::pair(350, 250));
    }

    void aWindowShowsAgainWhereItWasUnlessTheProgramPlacesIt() {
        QVERIFY(Show());
        // A geometry set on the widget survives Close and Show. Once the program sets Left and
        // Top, its position wins on the next Show.
        window_->setGeometry(QRect(120, 90, 410, 310)); // as the user leaves it
        form_->Close();
        QVERIFY(Show());
        QCOMPARE(window_->geometry(), QRect(120, 90, 410, 310));
        form_->Close();
        form_->SetLeft(30);
        form_->SetTop(40);
        QVERIFY(Show());
        QCOMPARE(window_->pos(), QPoint(30, 40));
    }

    void theCloseCommandIsTheModelsToDecide_data() {
        QTest::addColumn<bool>("mayClose");
        QTest::newRow("refused by the close query") << false;
        QTest::newRow("allowed") << true;
    }

    void theCloseCommandIsTheModelsToDecide() {
        QFETCH(bool, mayClose);
        QVERIFY(Show());
        form_->OnCloseQuery = [&](bool& canClose) {
            log_.push_back("query");
            canClose = mayClose;
        };
        form_->OnClose = [this](TCloseAction&) { log_.push_back("close"); };
        // Closing the widget asks OnCloseQuery first. A refusal skips OnClose and leaves both
        // model and window visible; an allowed close runs OnClose and then hides both.
        window_->close();
        QCOMPARE(log_, mayClose ? (Log{"query", "close"}) : (Log{"query"}));
        QCOMPARE(form_->Visible(), !mayClose);
        QCOMPARE(window_->isVisible(), !mayClose);
    }

    void aModalShowingRunsTheShowHandlerFirstAndEndsWhenTheModelCloses() {
        bool visibleInShowHandler = true;
        // Records whether the window was already visible when OnShow ran; the test expects it was
        // not.
        form_->OnShow = [&] { visibleInShowHandler = window_->isVisible(); };
        form_->btnGo.OnClick = [this] {
            form_->ModalResult = TModalResult::mrOk;
            form_->Close();
        };
        bool shownModally = false;
        // With a zero delay and this as context, the lambda runs once events are processed, which
        // is inside ShowModal's loop, after the window has become the active modal widget.
        QTimer::singleShot(0, this, [&] {
            shownModally = window_->isVisible() && QApplication::activeModalWidget() == window_;
            QTest::mouseClick(Child<QPushButton>("btnGo"), Qt::LeftButton);
        });
        // The button's handler sets mrOk and calls Close, which ends ShowModal with that result
        // and leaves both model and window hidden.
        QCOMPARE(form_->ShowModal(), TModalResult::mrOk);
        QVERIFY(!visibleInShowHandler);
        QVERIFY(shownModally);
        QVERIFY(!window_->isVisible());
        QVERIFY(!form_->Visible());
    }

    void escDoesNotEndADialogOnItsOwn() {
        form_->KeyPreview = true;
        std::vector<int> keys;
        form_->OnKeyUp = [&](uint16_t& key) {
            keys.push_back(key);
            // The second Escape's handler closes the form. The first one only reaches OnKeyUp
            // through key preview, and the window stays open.
            if (keys.size() == 2) form_->Close();
        };
        bool openAfterFirstEsc = false;
        QTimer::singleShot(0, this, [&] {
            QLineEdit* edit = Child<QLineEdit>("edName");
            QTest::keyClick(edit, Qt::Key_Escape);
            openAfterFirstEsc = window_->isVisible();
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        // Closing without setting ModalResult makes ShowModal return mrCancel.
        QCOMPARE(form_->ShowModal(), TModalResult::mrCancel);
        QVERIFY(openAfterFirstEsc);
        QCOMPARE(keys, (std::vector<int>{27, 27}));
    }

    void aControlWithoutAWidgetOfItsKindIsReported() {
        TForm model(u"fTest");
        TEdit renamed(&model, u"edRenamed");
        TEdit onALabel(&model, u"lblInfo");
        TEdit found(&model, u"edName");
        // The test fails if these two warnings are not emitted: edRenamed has no widget of that
        // name, and lblInfo names a QLabel that does not fit an edit. edName binds normally.
        QTest::ignoreMessage(QtWarningMsg, "fTest: no widget named edRenamed");
        QTest::ignoreMessage(QtWarningMsg, "lblInfo: widget class QLabel does not fit its control");
        QVERIFY(CreateFormWindow(model, QStringLiteral(":/testforms/TestForm.ui")));
        // The window is still created, and UnboundControls lists the two failed controls in this
        // order.
        QCOMPARE(UnboundControls(model), (QStringList{"edRenamed", "lblInfo"}));
    }

    void theBorderStyleChoosesTheFrame_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("absent");
        // present holds the flags the frame must have and absent the flags it must lack. For
        // "none", absent is 0, so only the frameless flag is checked.
        QTest::newRow("sizeable") << "sizeable"
                                  << int(Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                         Qt::WindowSystemMenuHint)
                                  << int(Qt::FramelessWindowHint);
        QTest::newRow("dialog without close box")
            << "dialogNoClose" << int(Qt::WindowTitleHint | Qt::CustomizeWindowHint)
            << int(Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::FramelessWindowHint);
        QTest::newRow("none") << "none" << int(Qt::FramelessWindowHint) << 0;
    }

    void theBorderStyleChoosesTheFrame() {
        QFETCH(QString, style);
        QFETCH(int, present);
        QFETCH(int, absent);
        // Writes a minimal .ui whose QDialog carries the row's borderStyle. The temporary
        // directory and the file are removed when dir goes out of scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("frame.ui"));
        QFile file(path);
        QVERIFY(file.open(QFile::WriteOnly));
        file.write(QStringLiteral("<ui version=\"4.0\"><widget class=\"QDialog\" name=\"fFrame\">"
                                  "<property name=\"borderStyle\" stdset=\"0\"><string>%1</string>"
                                  "</property></widget></ui>")
                       .arg(style)
                       .toUtf8());
        file.close();
        TForm model(u"fFrame");
        QWidget* window = CreateFormWindow(model, path);
        QVERIFY(window);
        // Every bit in present must be set and no bit in absent.
        QCOMPARE(int(window->windowFlags() & present), present);
        QCOMPARE(int(window->windowFlags() & absent), 0);
    }

    void aFileDialogTakesFilterAndNameAndReturnsTheFullPath() {
        QTemporaryDir dir;
        // The filter uses the description|pattern form, and the starting file name is a full path
        // inside the temporary directory.
        TFileDialog file{u"Command files (*.cnd)|*.cnd", FromQString(dir.filePath("old.cnd"))};
        QString filters, prefilled;
        // The lambda runs inside the save dialog's modal loop. It reads the converted filters and
        // the prefilled file, then selects new.cnd and accepts the dialog.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters().join(QStringLiteral(";;"));
            prefilled = dialog->selectedFiles().value(0);
            dialog->selectFile(QStringLiteral("new.cnd"));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QtUi ui;
        // On accept, ExecuteSaveDialog returns true and stores the full path in FileName, joining
        // the dialog's directory with the name selected there.
        QVERIFY(ui.ExecuteSaveDialog(file));
        QCOMPARE(filters, QStringLiteral("Command files (*.cnd)"));
        QCOMPARE(prefilled, dir.filePath("old.cnd"));
        QCOMPARE(ToQString(file.FileName), dir.filePath("new.cnd"));
    }

    void fileFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");
        // Pairs are split on |. A description that already shows its pattern is kept as it is;
        // otherwise the pattern is appended in parentheses. Patterns separated by ; become
        // space-separated, several pairs are joined with ";;", and an empty filter stays empty.
        QTest::newRow("one pair") << "Command files (*.cnd)|*.cnd"
                                  << "Command files (*.cnd)";
        QTest::newRow("two pairs") << "Command files (*.cnd)|*.cnd|Record files (*.rcd)|*.rcd"
                                   << "Command files (*.cnd);;Record files (*.rcd)";
        QTest::newRow("a description without its pattern") << "Records|*.rcd"
                                                           << "Records (*.rcd)";
        QTest::newRow("several patterns") << "Files|*.cnd;*.rcd"
                                          << "Files (*.cnd *.rcd)";
        QTest::newRow("empty") << ""
                               << "";
    }

    void fileFilters() {
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        QCOMPARE(QtFileFilter(FromQString(filter)), expected);
    }
};

// QTEST_MAIN creates the application and runs the slots. The .moc include is needed because this
// Q_OBJECT class is defined in the .cpp file.
QTEST_MAIN(BindingTest)
#include "BindingTest.moc"
