// What the real main window shows of the state it is in: the record grid
// keeps the current record in sight after records were removed, the fields
// pane scrolls through all of a command's fields without ever taking the
// keyboard, and every showing of the command dialog puts the keyboard where
// the user starts typing.

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "platform/SysUtils.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

class ShownStateTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;

    // A command of `fields` Ascii fields of size 1, named <name>1, <name>2 ...
    void AddCommand(const std::u16string& name, int fields) {
        std::u16string line = ModelLine({name, u""});
        for (int f = 1; f <= fields; ++f)
            line += ModelLine({name + IntToStr(f), u"Ascii", u"1", u"", u""});
        main_->slCmd.Add(line);
        main_->slCmdResp.Add(ModelLine({name}));
        const int row = main_->slCmd.Count();
        main_->sgCmd.SetRowCount(row + 2);
        main_->sgCmd.SetCells(1, row, name);
    }

    // Records of the commands named by the letters of `records`, record 1
    // current and shown.
    void AddRecords(const std::string& records) {
        TfCmdRec& m = *main_;
        m.sgRecH.SetRowCount(int(records.size()) + 1);
        for (size_t i = 0; i < records.size(); ++i) {
            const std::u16string name(1, char16_t(records[i]));
            m.sgRecH.SetCells(1, int(i) + 1, name);
            m.slRecResp.Add(ModelLine({name}));
        }
        m.sgRecH.SetColCount(6);
        m.sgRecH.SetRow(1);
        m.sgRecHClick();
    }

    // Whether the cell stands whole in the part of the view that shows it.
    static bool InSight(QTableView* view, int col, int row) {
        const CellSpot spot = SpotOf(view, col, row);
        return spot.widget->isVisible() && spot.widget->rect().contains(spot.rect);
    }

    static QStringList Headings(QTableView* view, int from) {
        QStringList out;
        for (int c = from; c < view->model()->columnCount(); ++c)
            out << view->model()->index(0, c).data().toString();
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

    // The mouse wheel turned one notch down (or up) over `widget`.
    static void Wheel(QWidget* widget, bool down) {
        const QPointF at = QRectF(widget->rect()).center();
        QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }

private slots:
    void init() { QVERIFY(OpenWindows(ui_)); }
    void cleanup() { CloseWindows(); }

    // After records went, the headings name the current record's fields and
    // the record grid shows it, wherever the user had scrolled to.
    void theRecordGridShowsTheCurrentRecordAfterRecordsWent_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("Commands > Delete") << "CmdDel";
        QTest::newRow("delete the current record") << "spbDelete";
    }
    void theRecordGridShowsTheCurrentRecordAfterRecordsWent() {
        QFETCH(QString, operation);
        AddCommand(u"A", 2);
        AddCommand(u"B", 3);
        AddRecords("A" + std::string(300, 'B'));
        Application.Dispatch([&] { main_->sgCmd.SetRow(1); });
        auto* records = Child<QTableView>("sgRecH");
        QCOMPARE(Headings(records, 3), (QStringList{"A1", "A2"}));
        records->verticalScrollBar()->setValue(records->verticalScrollBar()->maximum());
        QVERIFY(!InSight(records, 2, 1));

        ui_.answers = {TModalResult::mrYes};
        if (operation == "CmdDel")
            Child<QAction>(qPrintable(operation))->trigger();
        else
            QTest::mouseClick(Child<QToolButton>(qPrintable(operation)), Qt::LeftButton);

        QCOMPARE(main_->sgRecH.RowCount(), 301);
        QCOMPARE(main_->sgRecH.Row(), 1);
        QCOMPARE(Headings(records, 3), (QStringList{"B1", "B2", "B3"}));
        QTRY_VERIFY(InSight(records, 2, 1));
    }

    // The fields pane shows every field of a command of 64: the wheel and the
    // scroll bar move it. It stays out of the user's way: no focus, no Tab
    // stop, no current cell drawn, and a click changes nothing.
    void theFieldsPaneScrollsToField64AndTakesNoInput() {
        AddCommand(u"F", 64);
        auto* commands = Child<QTableView>("sgCmd");
        ClickCell(commands, 1, 1);
        auto* fields = Child<QTableView>("sgFlds");
        QCOMPARE(fields->model()->rowCount(), 66);
        QCOMPARE(fields->model()->index(64, 0).data().toString(), QStringLiteral("F64"));
        QVERIFY(!InSight(fields, 0, 64));

        QScrollBar* bar = fields->verticalScrollBar();
        QVERIFY(bar->isEnabled());
        for (int notch = 0; notch < 100 && bar->value() < bar->maximum(); ++notch)
            Wheel(fields->viewport(), true);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(InSight(fields, 0, 64));
        Wheel(fields->viewport(), false);
        QVERIFY(bar->value() < bar->maximum());

        QCOMPARE(fields->focusPolicy(), Qt::NoFocus);
        QWidget* focused = QApplication::focusWidget();
        ClickCell(fields, 1, 3);
        QCOMPARE(QApplication::focusWidget(), focused);
        QCOMPARE(std::pair(main_->sgFlds.Col(), main_->sgFlds.Row()), std::pair(0, 1));
        QVERIFY(!fields->indexWidget(fields->currentIndex()));

        // The current cell looks like any other.
        bar->setValue(0);
        const CellSpot current = SpotOf(fields, 0, 1);
        const QImage drawn = current.widget->grab().toImage();
        QCOMPARE(drawn.pixelColor(current.rect.right() - 1, current.rect.center().y()),
                 fields->palette().color(QPalette::Active, QPalette::Base));

        // Tab from the command grid passes the pane by.
        commands->setFocus();
        QTest::keyClick(commands, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != fields);
        QVERIFY(!fields->isAncestorOf(QApplication::focusWidget()));
    }

    // Every showing of the command dialog starts with the keyboard in the
    // name (new command) or in the first field row (edit, the name fixed),
    // however the showing before it ended.
    void everyShowingOfTheCommandDialogPutsTheKeyboardWhereTheUserStartsTyping() {
        auto newCommand = [this](const QString& name) {
            QWidget* focused = nullptr;
            ShowModalAs(
                *dlg_,
                [&](QWidget* dialog) {
                    focused = QApplication::focusWidget();
                    QTest::keyClicks(focused, name);
                    QTest::mouseClick(Widget<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
                },
                [this] { Child<QAction>("CmdNew")->trigger(); });
            return focused;
        };
        auto* name = Widget<QLineEdit>(dialog_, "edName");
        QCOMPARE(newCommand("First"), name);
        QCOMPARE(newCommand("Second"), name);
        QCOMPARE(main_->slCmd.Count(), 2);
        QCOMPARE(QString::fromStdU16String(main_->sgCmd.Cells(1, 2)), QStringLiteral("Second"));

        QWidget* focused = nullptr;
        bool hasFocus = false;
        ShowModalAs(
            *dlg_,
            [&](QWidget*) {
                focused = QApplication::focusWidget();
                hasFocus = focused && focused->hasFocus();
            },
            [this] { Child<QAction>("CmdEdit")->trigger(); });
        auto* fields = Widget<QTableView>(dialog_, "sgFields");
        QVERIFY(focused == fields || fields->isAncestorOf(focused));
        QVERIFY(hasFocus);
        QCOMPARE(std::pair(dlg_->sgFields.Col(), dlg_->sgFields.Row()), std::pair(1, 1));

        // Typed into the name after a showing whose focus was elsewhere.
        QCOMPARE(newCommand("Third"), name);
        QCOMPARE(QString::fromStdU16String(main_->sgCmd.Cells(1, 3)), QStringLiteral("Third"));
    }
};

QTEST_MAIN(ShownStateTest)
#include "ShownStateTest.moc"
