// The main window as its form description and the binding show it: the start
// state, the layout, the hints, the menu, and input reaching the handlers.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "platform/qt/QtBinding.h"
#include "platform/qt/QtText.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

namespace {
// These are ordered top to bottom as the buttons stand in their strip.
// theRecordButtonsStandInTheirPlaces pairs this array with its tops by index, so changing the
// order of one breaks the other.
const char* const RecordButtons[] = {"spbCheck",    "spbToTop", "spbOneUp",  "spbOneDown",
                                     "spbToBottom", "spbCopy",  "spbDelete", "spbClearAll"};

// Every menu entry as "menu/submenu/item", separators as "-".
void ListMenu(const QMenu* menu, const QString& path, QStringList& entries) {
    // The function recurses into submenus, adding their titles to the path. Items end with a space
    // and the action's objectName, so a renamed or rewired action changes the list.
    for (QAction* action : menu->actions()) {
        if (action->isSeparator())
            entries << path + QStringLiteral("/-");
        else if (action->menu())
            ListMenu(action->menu(), path + QLatin1Char('/') + action->text(), entries);
        else
            entries << path + QLatin1Char('/') + action->text() + QLatin1Char(' ') +
                           action->objectName();
    }
}
} // namespace

// Each private slot runs between init and cleanup, so every test gets freshly bound windows and a
// scripted Ui with an empty record.
class MainWindowTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;

    // The layout and menu tests reach the central widget and the menu bar through this cast of the
    // main window's widget.
    QMainWindow* Main() const { return qobject_cast<QMainWindow*>(window_); }

private slots:
    void init() {
        // ui_ persists across test functions, so its record of questions is emptied before the
        // windows open.
        ui_.asked.clear();
        QVERIFY(OpenWindows(ui_));
    }

    void cleanup() { CloseWindows(); }

    void itComesUpTitledWithEmptyGridsAndDisabledRecordButtons() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tamsolin"));
        // These are the column counts per grid. Each grid starts with 2 rows: the title row and
        // one empty row.
        const std::pair<const char*, int> grids[] = {
            {"sgCmd", 3}, {"sgFlds", 5}, {"sgRecH", 4}, {"sgRecResp", 6}};
        for (auto [name, columns] : grids) {
            const QAbstractItemModel* model = Child<QTableView>(name)->model();
            QCOMPARE(model->columnCount(), columns);
            QCOMPARE(model->rowCount(), 2);
        }
        // The fields grid takes no input; it scrolls (see ShownStateTest).
        QVERIFY(!main_->sgFlds.Enabled());
        // The view matches the disabled grid by never taking keyboard focus.
        QCOMPARE(Child<QTableView>("sgFlds")->focusPolicy(), Qt::NoFocus);
        for (const char* name : RecordButtons)
            QVERIFY2(!Child<QToolButton>(name)->isEnabled(), name);
        // The labels for the current record and the bottom panel start with no text.
        for (const char* name : {"lblRRCmd", "lblRRNumber", "Panel3"})
            QCOMPARE(Child<QLabel>(name)->text(), QString());
    }

    // rowZero lists the texts of row 0 column by column, empty where a title cell is blank.
    void theGridsAreHeaded_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("rowZero");
        QTest::newRow("commands") << "sgCmd" << QStringList{"", "Command Name", "Description"};
        QTest::newRow("fields") << "sgFlds"
                                << QStringList{"Field Name", "Format", "Size", "Fixed value",
                                               "Description"};
        QTest::newRow("records") << "sgRecH" << QStringList{"", "Command", "Description", ""};
        QTest::newRow("response") << "sgRecResp"
                                  << QStringList{"Byte", "Format", "Fixed", "Min", "Max", "Expect"};
    }

    void theGridsAreHeaded() {
        QFETCH(QString, grid);
        QFETCH(QStringList, rowZero);
        const QAbstractItemModel* model = Child<QTableView>(qPrintable(grid))->model();
        QStringList shown;
        // Row 0 is read through the view's model, so the test checks what the view shows rather
        // than only the grid's cells.
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->index(0, c).data().toString();
        QCOMPARE(shown, rowZero);
    }

    void theResponseGridNumbersItsRow() {
        const QAbstractItemModel* model = Child<QTableView>("sgRecResp")->model();
        // Row 1's first column holds its number, "1", even though no response data has been
        // loaded.
        QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("1"));
    }

    void theLayoutKeepsItsSizesAndTheRightAndMiddleTakeTheResize() {
        // 975×528 is the client size. ClientWidth and ClientHeight must report the same size as
        // the Qt central widget.
        QCOMPARE(Main()->centralWidget()->size(), QSize(975, 528));
        QCOMPARE(std::pair(main_->ClientWidth(), main_->ClientHeight()), std::pair(975, 528));
        // check takes the current client size. The left and right panels stay 450 wide and the top
        // splitter 217 high, while Panel3 stays a 16-pixel strip along the bottom: at a height of
        // 588 it starts at y 572.
        auto check = [this](int width, int height) {
            QCOMPARE(Child<QWidget>("pnlCommands")->width(), 450);
            QCOMPARE(Child<QWidget>("pnlRecords")->width(), 450);
            QCOMPARE(Child<QWidget>("splitterTop")->height(), 217);
            QCOMPARE(Child<QWidget>("Panel3")->geometry(), QRect(0, height - 16, width, 16));
            QCOMPARE(Child<QWidget>("pnlResponseLine")->height(), 23);
            QCOMPARE(Child<QWidget>("labRecordNumber")->x(), 236);
        };
        check(975, 528);
        // The window grows by 100×60, and the client is expected to grow by exactly that, to
        // 1075×588. QTRY_COMPARE waits until the resize has been processed.
        window_->resize(window_->size() + QSize(100, 60));
        QTRY_COMPARE(Main()->centralWidget()->size(), QSize(1075, 588));
        check(1075, 588);
        // After the resize, the form's client size must follow the Qt widget.
        QCOMPARE(std::pair(main_->ClientWidth(), main_->ClientHeight()), std::pair(1075, 588));
    }

    void theRecordButtonsStandInTheirPlaces() {
        // These are pixel tops within the strip, in RecordButtons order. The steps of 60 after the
        // first button and 40 after the fifth are the gaps between groups; the other steps are 28.
        const int tops[] = {4, 64, 92, 120, 148, 188, 216, 244};
        for (size_t i = 0; i < std::size(tops); ++i) {
            auto* button = Child<QToolButton>(RecordButtons[i]);
            QCOMPARE(button->geometry().topLeft().y(), tops[i]);
            QCOMPARE(button->size(), QSize(23, 22));
            QVERIFY2(!button->icon().isNull(), RecordButtons[i]);
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    void aDisabledRecordButtonLooksDisabledAtAGlance() {
        // How much ink an image puts on the button's face: darkness times coverage.
        auto ink = [](const QPixmap& pixmap) {
            const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
            double sum = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    sum += qAlpha(p) * (255 - qGray(p));
                }
            return sum;
        };
        for (const char* name : RecordButtons) {
            const QIcon icon = Child<QToolButton>(name)->icon();
            const double enabled = ink(icon.pixmap(QSize(16, 16), QIcon::Normal));
            const double disabled = ink(icon.pixmap(QSize(16, 16), QIcon::Disabled));
            // The normal image must carry some ink, and the disabled one less than half of it: a
            // normal total of 10000 needs a disabled total under 5000.
            QVERIFY2(enabled > 0 && disabled < enabled / 2, name);
        }
    }

    void atItsSmallestSizeTheWindowShowsEveryRecordButton() {
        // Asking for 1×1 makes the window settle at its minimum size, and QTRY waits until it has.
        window_->resize(1, 1);
        QTRY_COMPARE(window_->size(), window_->minimumSize());
        QWidget* client = Main()->centralWidget();
        auto* strip = Child<QWidget>("pnlRecordButtons");
        // The strip's rectangle is mapped into client coordinates. It must lie inside the client
        // and clear of the bottom panel, so no button is cut off or covered.
        const QRect stripInClient(strip->mapTo(client, QPoint(0, 0)), strip->size());
        QVERIFY(client->rect().contains(stripInClient));
        QVERIFY(!stripInClient.intersects(Child<QWidget>("Panel3")->geometry()));
        // Button geometries are in the strip's own coordinates, so they are compared with its
        // local rect.
        for (const char* name : RecordButtons)
            QVERIFY2(strip->rect().contains(Child<QToolButton>(name)->geometry()), name);
    }

    void hintsShowAsTooltips_data() {
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("hint");
        QTest::newRow("sgCmd") << "sgCmd"
                               << "Doubleclick the command to create a record, hit enter in the "
                                  "first empty cell in the first empty line";
        QTest::newRow("sgFlds") << "sgFlds"
                                << "";
        QTest::newRow("sgRecH")
            << "sgRecH"
            << "Hit Enter in the last column of a line to create another record for this command";
        QTest::newRow("sgRecResp")
            << "sgRecResp"
            << "Click the first column to show the Response table in R/O mode";
        QTest::newRow("spbCheck") << "spbCheck"
                                  << "Check the records (format, size, value)";
        QTest::newRow("spbToTop") << "spbToTop"
                                  << "Move current record to top";
        QTest::newRow("spbOneUp") << "spbOneUp"
                                  << "Move current record one line up";
        QTest::newRow("spbOneDown") << "spbOneDown"
                                    << "Move current record one line down";
        QTest::newRow("spbToBottom") << "spbToBottom"
                                     << "Move current record to bottom";
        QTest::newRow("spbCopy") << "spbCopy"
                                 << "Copy current record";
        QTest::newRow("spbDelete") << "spbDelete"
                                   << "Delete current record";
        QTest::newRow("spbClearAll") << "spbClearAll"
                                     << "Delete all records";
    }

    void hintsShowAsTooltips() {
        QFETCH(QString, widget);
        QFETCH(QString, hint);
        QCOMPARE(Child<QWidget>(qPrintable(widget))->toolTip(), hint);
    }

    void theMenuHoldsEveryItemWithoutShortcuts() {
        QStringList entries;
        // Each top-level menu's title starts the paths of its entries.
        for (QAction* top : Main()->menuBar()->actions())
            ListMenu(top->menu(), top->text(), entries);
        const QStringList expected{"File/Commands/New CmdNewFile",
                                   "File/Commands/Load... CmdLoad",
                                   "File/Commands/Save CmdSave",
                                   "File/Commands/SaveAs... CmdSaveAs",
                                   "File/Records/New RecNewFile",
                                   "File/Records/Load... RecLoad",
                                   "File/Records/Save RecSave",
                                   "File/Records/SaveAs... RecSaveAs",
                                   "File/-",
                                   "File/Exit Exit1",
                                   "Commands/New... CmdNew",
                                   "Commands/Edit... CmdEdit",
                                   "Commands/-",
                                   "Commands/Delete CmdDel",
                                   "Help/About About1",
                                   "Help/Help Help1"};
        QCOMPARE(entries, expected);
        QCOMPARE(Child<QMenu>("Commands2")->title(), QStringLiteral("Commands"));
        // This covers every QAction in the window, including those in submenus and any not in a
        // menu.
        for (QAction* action : window_->findChildren<QAction*>())
            QVERIFY2(action->shortcut().isEmpty(), qPrintable(action->objectName()));
    }

    void aMenuActionReachesItsHandler() {
        int about = 0;
        // The About item's handler is replaced with a counter, so the trigger checks the routing
        // without opening the About window.
        main_->About1.OnClick = [&about] { ++about; };
        Child<QAction>("About1")->trigger();
        QCOMPARE(about, 1);

        // File > Exit closes the window as its close box does.
        Child<QAction>("Exit1")->trigger();
        // Both the form's state and its widget must be hidden.
        QVERIFY(!main_->Visible());
        QVERIFY(!window_->isVisible());
    }

    void closingTheMainWindowEndsTheEventLoop() {
        // With a zero timeout, the close runs only once RunMainForm has entered its event loop.
        QTimer::singleShot(0, window_, [this] { window_->close(); });
        // Only a broken close leaves the loop running; then this ends it as a failure.
        QTimer guard;
        // The guard is destroyed when this function returns, so it can only fire while the loop is
        // still running.
        guard.callOnTimeout([] { QCoreApplication::exit(1); });
        guard.start(10000);
        QCOMPARE(RunMainForm(*main_), 0);
        QVERIFY(!main_->Visible());
        QVERIFY(!window_->isVisible());
    }

    TStringGrid* GridModelOf(const QString& name) const {
        // FindControl looks the control up by name. dynamic_cast gives nullptr for a control that
        // is not a TStringGrid.
        return dynamic_cast<TStringGrid*>(main_->FindControl(name.toStdU16String()));
    }
    // Where a cell is drawn, in the view's own coordinates.
    static QPoint PlaceOf(QTableView* view, int col, int row) {
        const CellSpot spot = SpotOf(view, col, row);
        // A heading can be drawn by a header widget rather than the viewport, so the place is
        // mapped into the view to compare positions across widgets.
        return spot.widget->mapTo(view, spot.rect.topLeft());
    }
    static bool InSight(QTableView* view, int col, int row) {
        const CellSpot spot = SpotOf(view, col, row);
        // A cell counts as in sight only when its widget is shown and the whole cell rectangle
        // lies inside it; a partly clipped cell does not count.
        return spot.widget->isVisible() && spot.widget->rect().contains(spot.rect);
    }

    void headingsStayWhileTheCellsScroll_data() {
        QTest::addColumn<QString>("grid");
        QTest::newRow("commands") << "sgCmd";
        QTest::newRow("fields") << "sgFlds";
        QTest::newRow("records") << "sgRecH";
        QTest::newRow("response") << "sgRecResp";
    }

    void headingsStayWhileTheCellsScroll() {
        QFETCH(QString, grid);
        TStringGrid* model = GridModelOf(grid);
        auto* view = Child<QTableView>(qPrintable(grid));
        // fixedCols is read before the resize. Rows 1 to 79 plus the title row make 80 rows to
        // scroll through.
        const int last = 79, fixedCols = model->FixedCols();
        Application.Dispatch([&] {
            // Each cell gets a distinct "col,row" text, for example "3,12", so a grab would show
            // if the wrong cells were drawn.
            model->SetColCount(14);
            model->SetRowCount(last + 1);
            for (int r = 1; r <= last; ++r)
                for (int c = 0; c < model->ColCount(); ++c)
                    model->SetCells(c, r, FromQString(QStringLiteral("%1,%2").arg(c).arg(r)));
        });

        // Down to the last row: the heading keeps its place and its look.
        const QPoint heading = PlaceOf(view, fixedCols, 0);
        // The header is grabbed before scrolling and must be pixel-identical afterwards, so the
        // titles neither move nor change.
        const QImage headings = view->horizontalHeader()->grab().toImage();
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        // At the bottom, row 1 must be out of sight while row 79 and the heading row are in sight.
        QVERIFY(!InSight(view, fixedCols, 1));
        QVERIFY(InSight(view, fixedCols, last));
        QVERIFY(InSight(view, fixedCols, 0));
        QCOMPARE(PlaceOf(view, fixedCols, 0), heading);
        QCOMPARE(view->horizontalHeader()->grab().toImage(), headings);
        // With no fixed columns there is nothing to keep in place sideways, so the test ends here.
        if (fixedCols == 0) return;

        // Across to the last column: the fixed columns keep theirs.
        const QPoint fixedCell = PlaceOf(view, 0, last);
        const QImage fixedColumns = view->verticalHeader()->grab().toImage();
        // At the far right, the first scrolling column leaves sight, while the last column and the
        // last fixed column's heading stay in sight.
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        QVERIFY(!InSight(view, fixedCols, last));
        QVERIFY(InSight(view, model->ColCount() - 1, last));
        QVERIFY(InSight(view, fixedCols - 1, 0));
        QCOMPARE(PlaceOf(view, 0, last), fixedCell);
        QCOMPARE(view->verticalHeader()->grab().toImage(), fixedColumns);
    }

    void theTitleRowIsNeitherEditedNorDrawnCurrent_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("col");
        // Each row names a grid and the column of one of its title cells.
        QTest::newRow("commands") << "sgCmd" << 1;
        QTest::newRow("fields") << "sgFlds" << 0;
        QTest::newRow("records") << "sgRecH" << 2;
        QTest::newRow("response") << "sgRecResp" << 5;
    }

    void theTitleRowIsNeitherEditedNorDrawnCurrent() {
        QFETCH(QString, grid);
        QFETCH(int, col);
        TStringGrid* model = GridModelOf(grid);
        auto* view = Child<QTableView>(qPrintable(grid));
        const std::u16string title = model->Cells(col, 0);
        // One row left: by the grid contract the titles are no longer fixed.
        Application.Dispatch([&] {
            // With only the title row left, FixedRows falls to 0, as checked next. The cursor is
            // then put into row 0 at the chosen column.
            model->SetRowCount(1);
            model->SetCol(col);
            model->SetFocus();
        });
        QCOMPARE(model->FixedRows(), 0);
        QCOMPARE(std::pair(model->Col(), model->Row()), std::pair(col, 0));

        // Row 0 must still refuse edits: it has no editable flag, F2 opens no editor, and typed
        // keys leave its text unchanged.
        QVERIFY(!(view->model()->flags(Cell(view, col, 0)) & Qt::ItemIsEditable));
        QVERIFY(!CellEditor(view));
        QTest::keyClick(view, Qt::Key_F2);
        QTest::keyClicks(view, "typed");
        QVERIFY(!CellEditor(view));
        QCOMPARE(model->Cells(col, 0), title);
        // Drawn as a heading, not as the current cell.
        const CellSpot spot = SpotOf(view, col, 0);
        QVERIFY(spot.widget != view->viewport());
        const QImage drawn = spot.widget->grab().toImage();
        // The pixel just inside the cell's right edge, at mid-height, must be the palette's Button
        // colour rather than a current-cell highlight.
        QCOMPARE(drawn.pixelColor(spot.rect.right() - 1, spot.rect.center().y()),
                 view->palette().color(QPalette::Active, QPalette::Button));

        // Rows again, the fixed row count still 0: row 0 stays the heading.
        Application.Dispatch([&] {
            // The grid goes back to 4 rows with row 1 current. FixedRows stays 0, yet row 0 is
            // still drawn outside the viewport and row 1 inside it.
            model->SetRowCount(4);
            model->SetRow(1);
        });
        QCOMPARE(model->FixedRows(), 0);
        QVERIFY(SpotOf(view, col, 0).widget != view->viewport());
        QCOMPARE(SpotOf(view, col, 1).widget, view->viewport());
        // The view's editable flag for row 1 must equal the grid's CellEditable for that cell,
        // whichever value that is.
        QCOMPARE(bool(view->model()->flags(Cell(view, col, 1)) & Qt::ItemIsEditable),
                 model->CellEditable(col, 1));
    }

    void aKeyReleasedInAGridReachesItsHandler_data() {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<bool>("inEditor");
        // inEditor tells whether focusing the grid lands in a QLineEdit inside the view rather
        // than on the view itself.
        QTest::newRow("command grid") << "sgCmd" << false;
        QTest::newRow("record grid's cell editor") << "sgRecH" << true;
        QTest::newRow("response grid's cell editor") << "sgRecResp" << true;
    }

    void aKeyReleasedInAGridReachesItsHandler() {
        QFETCH(QString, grid);
        QFETCH(bool, inEditor);
        auto* model = dynamic_cast<TStringGrid*>(main_->FindControl(grid.toStdU16String()));
        QVERIFY(model);
        std::vector<int> keys;
        // The handler receives the key by reference and records each key released.
        model->OnKeyUp = [&keys](uint16_t& key) { keys.push_back(key); };
        model->SetFocus();
        QWidget* focused = QApplication::focusWidget();
        auto* view = Child<QTableView>(qPrintable(grid));
        // Focus must be on the view itself for sgCmd, and on a line edit inside the view for the
        // other two grids.
        QCOMPARE(focused != view && view->isAncestorOf(focused), inEditor);
        QCOMPARE(qobject_cast<QLineEdit*>(focused) != nullptr, inEditor);
        QTest::keyClick(focused, Qt::Key_Return);
        // A click is a press and a release, and only releases are recorded. Exactly one entry must
        // arrive: 13, the Return key in the handler's key codes.
        QCOMPARE(keys, std::vector<int>{13});
    }
};

// QTEST_MAIN provides main, which runs each private slot as a test with init and cleanup around
// it.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
