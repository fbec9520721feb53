// A record grid of 100,000 records in the real window: a scroll step and a
// click on a record repaint by asking the grid's Qt model for the rows in
// sight only, not for every row the grid has.

#include <QAbstractItemView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <functional>

#include "platform/SysUtils.h"
#include "testing/CountingProxyModel.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

class GridScrollTest : public WindowsTest {
    Q_OBJECT

    static constexpr int Records = 100000;
    TestUi ui_;
    CountingProxyModel counting_{1}; // the title row is no record

    // Command A of two fields and its records, as a load leaves them.
    void Arrange() {
        Application.Dispatch([this] {
            TfCmdRec& m = *main_;
            m.slCmd.Add(ModelLine(
                {u"A", u"", u"f1", u"Ascii", u"4", u"", u"", u"f2", u"Ascii", u"4", u"", u""}));
            m.slCmdResp.Add(ModelLine({u"A"}));
            m.sgCmd.SetCells(1, 1, u"A");
            m.sgCmd.SetRowCount(3);
            m.sgRecH.SetRowCount(Records + 1);
            for (int r = 1; r <= Records; ++r) {
                m.sgRecH.SetRowTexts(r, 1, {u"A", u"record " + IntToStr(r), u"a", u"b"});
                m.slRecResp.Add(ModelLine({u"A"}));
            }
            m.sgRecH.SetColCount(5);
            m.UpdateSPB();
        });
    }

    // The rows in sight of the view's cells.
    static std::pair<int, int> RowsInSight(const QTableView* view) {
        const int first = view->rowAt(0);
        int last = view->rowAt(view->viewport()->height() - 1);
        if (last < 0) last = view->model()->rowCount() - 1;
        return {first, last};
    }

private slots:
    void init() {
        ui_.asked.clear();
        QVERIFY(OpenWindows(ui_));
        auto* view = Child<QTableView>("sgRecH");
        counting_.setSourceModel(view->model());
        view->setModel(&counting_);
    }

    void cleanup() { CloseWindows(); }

    void aScrollStepOrAClickAsksForTheRowsInSightOnly() {
        Arrange();
        auto* view = Child<QTableView>("sgRecH");
        // What the view asks of the grid's model passes through this one.
        CountingProxyModel* model = &counting_;
        QCOMPARE(model->rowCount(), Records + 1);
        // Somewhere in the middle, painted and settled.
        QTRY_COMPARE(view->verticalScrollBar()->maximum() > Records / 2, true);
        view->verticalScrollBar()->setValue(Records / 2);
        QTRY_VERIFY(RowsInSight(view).first >= Records / 2);
        // The current record in sight too: its cell editor goes when another is clicked.
        ClickCell(view, 3, RowsInSight(view).first + 1);
        QTRY_COMPARE(main_->sgRecH.Row(), RowsInSight(view).first + 1);
        QCoreApplication::processEvents();

        const std::pair<const char*, std::function<void()>> events[] = {
            {"scroll step",
             [view] {
                 view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
             }},
            {"click on a record", [view] { ClickCell(view, 3, RowsInSight(view).first + 3); }},
        };
        for (const auto& [what, event] : events) {
            model->ResetDataAsked();
            event();
            QTRY_VERIFY2(model->DataAsked().calls > 0, what);
            QCoreApplication::processEvents();
            const auto [first, last] = RowsInSight(view);
            const CountingProxyModel::Asked asked = model->DataAsked();
            QVERIFY2(asked.firstRow >= first && asked.lastRow <= last,
                     qPrintable(QStringLiteral("%1: rows %2 to %3 asked, %4 to %5 in sight")
                                    .arg(what)
                                    .arg(asked.firstRow)
                                    .arg(asked.lastRow)
                                    .arg(first)
                                    .arg(last)));
            // A few asks for each cell in sight at the most.
            const qint64 cells = qint64(last - first + 2) * model->columnCount();
            QVERIFY2(asked.calls <= 4 * cells,
                     qPrintable(QStringLiteral("%1: %2 calls for %3 cells in sight")
                                    .arg(what)
                                    .arg(asked.calls)
                                    .arg(cells)));
            QVERIFY(first > Records / 4 && last < Records * 3 / 4);
        }
        QVERIFY(main_->sgRecH.Row() > Records / 4);
    }
};

QTEST_MAIN(GridScrollTest)
#include "GridScrollTest.moc"
