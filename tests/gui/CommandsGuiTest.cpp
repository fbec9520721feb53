// Commands > New... in the real main window: the dialog comes up modally, is
// filled through its widgets and accepted, and the command shows in the grid.

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "command_dialog/uCmdEdit.h"
#include "platform/qt/QtBinding.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

class CommandsGuiTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;

private slots:
    void init() { QVERIFY(OpenWindows(ui_)); }
    void cleanup() { CloseWindows(); }

    void newCommandFilledAndAcceptedShowsInTheCommandGrid() {
        // Per the file's own header, the second lambda opens the dialog through Commands > New and
        // the first works on the dialog's widgets while it is up modally.
        const bool accepted = ShowModalAs(
            *dlg_,
            [](QWidget* dialog) {
                QTest::keyClicks(Widget<QLineEdit>(dialog, "edName"), QStringLiteral("RGB"));
                QTest::keyClicks(Widget<QLineEdit>(dialog, "edDesc"), QStringLiteral("Set a led"));
                // Only the field's name is typed; its Ascii type, checked below, is not entered
                // here.
                QVERIFY(TypeInCell(Widget<QTableView>(dialog, "sgFields"), 1, 1, "Command"));
                // In this test, pressing Add ends the dialog, and ShowModalAs then returns true.
                QTest::mouseClick(Widget<QPushButton>(dialog, "btnAdd"), Qt::LeftButton);
            },
            [this] { Child<QAction>("CmdNew")->trigger(); });
        QVERIFY(accepted);

        QVERIFY(!dialog_->isVisible());
        auto* commands = Child<QTableView>("sgCmd")->model();
        QCOMPARE(commands->rowCount(), 3); // the command and a new trailing row
        QCOMPARE(commands->index(1, 1).data().toString(), QStringLiteral("RGB"));
        QCOMPARE(commands->index(1, 2).data().toString(), QStringLiteral("Set a led"));
        auto* fields = Child<QTableView>("sgFlds")->model();
        QCOMPARE(fields->index(1, 0).data().toString(), QStringLiteral("Command"));
        QCOMPARE(fields->index(1, 1).data().toString(), QStringLiteral("Ascii"));
        // The new command leaves the command file marked as changed.
        QVERIFY(bDirtyCmd);
    }
};

QTEST_MAIN(CommandsGuiTest)
#include "CommandsGuiTest.moc"
