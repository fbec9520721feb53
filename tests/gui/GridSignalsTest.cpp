// What one handler's changes of a grid cost the views: the signals of the
// grid's Qt model for a cell edit, a record move, a deletion and a whole-grid
// rewrite, each run as the one handler of a user event.

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "command_dialog/uCmdEdit.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

namespace {

// Every signal through which a table model tells its views of a change.
struct Signals {
    // Each spy starts recording when it is built, so a Signals made after Arrange sees only what
    // the later handler emits. Tests with several phases build a fresh one for each phase.
    QSignalSpy dataChanged, rowsInserted, rowsRemoved, columnsInserted, columnsRemoved, reset,
        layout;
    explicit Signals(QAbstractItemModel* m)
        : dataChanged(m, &QAbstractItemModel::dataChanged),
          rowsInserted(m, &QAbstractItemModel::rowsInserted),
          rowsRemoved(m, &QAbstractItemModel::rowsRemoved),
          columnsInserted(m, &QAbstractItemModel::columnsInserted),
          columnsRemoved(m, &QAbstractItemModel::columnsRemoved),
          reset(m, &QAbstractItemModel::modelReset), layout(m, &QAbstractItemModel::layoutChanged) {
    }
    // "dataChanged rows a-b cols c-d" for each, then the counts of the others.
    QStringList Seen() const {
        QStringList seen;
        // Each recorded emission is a list of the signal's arguments, with topLeft and bottomRight
        // first. An edit of row 2, column 3 therefore reads "dataChanged rows 2-2 cols 3-3", and
        // two emissions give two entries.
        for (const QList<QVariant>& args : dataChanged) {
            const auto from = args[0].toModelIndex(), to = args[1].toModelIndex();
            seen << QStringLiteral("dataChanged rows %1-%2 cols %3-%4")
                        .arg(from.row())
                        .arg(to.row())
                        .arg(from.column())
                        .arg(to.column());
        }
        // Signals that never fired are left out, so an expected list names only what must appear,
        // and any extra signal makes the comparison fail.
        const std::pair<const char*, const QSignalSpy*> others[] = {
            {"rowsInserted", &rowsInserted},
            {"rowsRemoved", &rowsRemoved},
            {"columnsInserted", &columnsInserted},
            {"columnsRemoved", &columnsRemoved},
            {"modelReset", &reset},
            {"layoutChanged", &layout}};
        for (auto [name, spy] : others)
            if (spy->count()) seen << QStringLiteral("%1 x%2").arg(name).arg(spy->count());
        return seen;
    }
};

} // namespace

class GridSignalsTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;

    // The view is found by its object name in the main window. The spies attach to the Qt model
    // that the view shows, not to the TStringGrid.
    QAbstractItemModel* ModelOf(const char* grid) const { return Child<QTableView>(grid)->model(); }
    // Commands A and B, and records of the commands named, one a row.
    void Arrange(const QString& records) {
        // All setup runs as one dispatched handler, so its signals are emitted before any test
        // builds its spies.
        Application.Dispatch([&] {
            TfCmdRec& m = *main_;
            for (const char16_t* name : {u"A", u"B"}) {
                // Commands go below those already listed, one row each from row 1. SetRowCount(row
                // + 2) keeps one empty row after the last command: with A and B it ends at 4 rows.
                const int row = m.slCmd.Count() + 1;
                m.slCmd.Add(std::u16string(name) + u"\u00FF\u00FF");
                m.slCmdResp.Add(std::u16string(name) + u"\u00FF");
                m.sgCmd.SetCells(1, row, name);
                m.sgCmd.SetRowCount(row + 2);
            }
            // One row per letter plus the title row: "ABABAB" gives rows 0 to 6.
            m.sgRecH.SetRowCount(int(records.size()) + 1);
            for (int r = 1; r <= records.size(); ++r) {
                // Row r takes the r-th letter in column 1, so "ABABAB" puts A in rows 1, 3 and 5
                // and B in rows 2, 4 and 6.
                m.sgRecH.SetCells(1, r, records.mid(r - 1, 1).toStdU16String());
                m.sgRecH.SetCells(2, r, u"record " + QString::number(r).toStdU16String());
                m.slRecResp.Add(records.mid(r - 1, 1).toStdU16String() + u"\u00FF");
            }
            // Row 1 of the commands grid is command A, which the deletion test acts on.
            m.sgCmd.SetRow(1);
        });
    }

private slots:
    void init() {
        // ui_ is a member that outlives each test function, so what it recorded as asked must be
        // emptied here.
        ui_.asked.clear();
        QVERIFY(OpenWindows(ui_));
    }

    // Destroying the windows after each test function means the next init builds them afresh, with
    // no state left from the previous test.
    void cleanup() { CloseWindows(); }

    void aCellEditIsOneCell() {
        Arrange(QStringLiteral("AB"));
        QAbstractItemModel* model = ModelOf("sgRecH");
        Signals seen(model);
        // Row 2, column 3 is the last cell of record B. Exactly one dataChanged for that single
        // cell is expected, with no reset or layout change.
        QVERIFY(model->setData(model->index(2, 3), QStringLiteral("typed")));
        QCOMPARE(seen.Seen(), QStringList{QStringLiteral("dataChanged rows 2-2 cols 3-3")});
        // Cells takes the column first, so (3, 2) is the same cell as index(2, 3).
        QCOMPARE(main_->sgRecH.Cells(3, 2), u"typed");
    }

    // Record 5 of 6 to the top: the grid is widened to 80 columns and grown
    // by a scratch row, and both are undone before the handler ends.
    void aRecordMoveIsOneBlockOfRows() {
        Arrange(QStringLiteral("ABABAB"));
        // Record 5 becomes current before the spies attach, so the selection's own signals are not
        // counted.
        Application.Dispatch([this] { main_->sgRecH.UserMoveTo(2, 5); });
        Signals seen(ModelOf("sgRecH"));
        QTest::mouseClick(Child<QAbstractButton>("spbToTop"), Qt::LeftButton);
        // Only rows 1 to 5 change: record 5 goes to row 1, records 1 to 4 shift down by one, and
        // row 6 keeps its place. The temporary columns and scratch row must leave no insert or
        // remove signals.
        QCOMPARE(seen.Seen(), QStringList{QStringLiteral("dataChanged rows 1-5 cols 0-3")});
        // Row 1, column 2 is the moved record's description.
        QCOMPARE(ModelOf("sgRecH")->index(1, 2).data().toString(), QStringLiteral("record 5"));
        QCOMPARE(main_->sgRecH.Row(), 1);
    }

    void deletingACommandRemovesItsRowsPrecisely() {
        Arrange(QStringLiteral("BABABB"));
        // The tester checks the model's consistency at each change it emits, for example that
        // removed rows exist. It reports through QtTest, so a breach fails this test.
        QAbstractItemModelTester tester(ModelOf("sgRecH"),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        Signals records(ModelOf("sgRecH")), commands(ModelOf("sgCmd"));
        // The queued Yes is the answer the confirmation question receives.
        ui_.answers = {TModalResult::mrYes};
        // Command A is current, and "BABABB" has A in rows 2 and 4. The B records from rows 1, 3,
        // 5 and 6 close up into rows 1 to 4, so rows 5 and 6 go.
        Child<QAction>("CmdDel")->trigger();

        QCOMPARE(records.Seen(), (QStringList{QStringLiteral("dataChanged rows 1-4 cols 0-3"),
                                              QStringLiteral("rowsRemoved x1")}));
        // The rowsRemoved arguments are parent, first and last, so one emission removes rows 5 to
        // 6.
        QCOMPARE(records.rowsRemoved.first().at(1).toInt(), 5);
        QCOMPARE(records.rowsRemoved.first().at(2).toInt(), 6);
        // B moves from row 2 to row 1 and the empty row up to row 2, so rows 1 and 2 change across
        // all three columns, with one removal.
        QCOMPARE(commands.Seen(), (QStringList{QStringLiteral("dataChanged rows 1-2 cols 0-2"),
                                               QStringLiteral("rowsRemoved x1")}));
        // Row 4, column 1 holds the letter of the last record kept, which came from row 6.
        QCOMPARE(ModelOf("sgRecH")->index(4, 1).data().toString(), QStringLiteral("B"));
    }

    void aWholeGridRewriteIsOneBlock() {
        Arrange(QStringLiteral("ABABAB"));
        Signals seen(ModelOf("sgRecH"));
        Application.Dispatch([this] {
            TStringGrid& g = main_->sgRecH;
            // 7 rows by 4 columns, title row and fixed column included, makes 28 separate SetCells
            // calls in one handler.
            for (int r = 0; r < g.RowCount(); ++r)
                for (int c = 0; c < g.ColCount(); ++c)
                    g.SetCells(c, r, u"new");
        });
        // The 28 writes reach the views as a single dataChanged, from (0, 0) to (6, 3).
        QCOMPARE(seen.Seen(), QStringList{QStringLiteral("dataChanged rows 0-6 cols 0-3")});

        // Emptying every grid: fewer rows, the columns as they were.
        Signals emptied(ModelOf("sgRecH"));
        // Of the 7 rows, rows 0 and 1 remain and are reported as changed, and the rest go in one
        // removal.
        Application.Dispatch([this] { main_->ClearCmdFieldResp(); });
        QCOMPARE(emptied.Seen(), (QStringList{QStringLiteral("dataChanged rows 0-1 cols 0-3"),
                                              QStringLiteral("rowsRemoved x1")}));
    }

    void onlyFixedCountsAndEditabilityRefreshTheWholeGrid() {
        Arrange(QStringLiteral("AB"));
        Signals seen(ModelOf("sgRecH"));
        // Growing from 3 rows to 9 only inserts rows. The existing cells keep their text, so no
        // dataChanged is expected.
        Application.Dispatch([this] { main_->sgRecH.SetRowCount(9); });
        QCOMPARE(seen.Seen(), QStringList{QStringLiteral("rowsInserted x1")});

        Signals fixed(ModelOf("sgRecH"));
        // Changing the fixed row count is reported as changed data over all 9 rows and 4 columns,
        // not as a reset.
        Application.Dispatch([this] { main_->sgRecH.SetFixedRows(0); });
        QCOMPARE(fixed.Seen(), QStringList{QStringLiteral("dataChanged rows 0-8 cols 0-3")});

        Signals disabled(ModelOf("sgRecH"));
        // Disabling the grid is likewise reported over every cell, since it changes what each cell
        // allows.
        Application.Dispatch([this] { main_->sgRecH.SetEnabled(false); });
        QCOMPARE(disabled.Seen(), QStringList{QStringLiteral("dataChanged rows 0-8 cols 0-3")});
    }

    // A question in the middle of a handler shows the grid as it is by then.
    void theViewsAreUpToDateWhenAQuestionIsAsked() {
        Arrange(QStringLiteral("AB"));
        QAbstractItemModel* model = ModelOf("sgRecH");
        // The lambda captures these by reference and fills them while the handler is still
        // running. -1 and an empty string show that they were never set.
        int rowsWhenAsked = -1;
        QString cellWhenAsked;
        Application.Dispatch([&] {
            main_->sgRecH.SetRowCount(5);
            main_->sgRecH.SetCells(1, 4, u"late");
            // The model is read after this call and still inside the handler. The checks expect 5
            // rows and the new cell, not the 3-row state from before the handler.
            Application.UpdateWindowsThenUi(); // every question and showing starts here
            rowsWhenAsked = model->rowCount();
            // Row 4, column 1 in Qt order is the cell written by SetCells(1, 4).
            cellWhenAsked = model->index(4, 1).data().toString();
        });
        QCOMPARE(rowsWhenAsked, 5);
        QCOMPARE(cellWhenAsked, QStringLiteral("late"));
    }
};

// QTEST_MAIN provides main, which creates the application and runs each private slot as a test,
// with init and cleanup around each one.
QTEST_MAIN(GridSignalsTest)
#include "GridSignalsTest.moc"
