// Commands > New... in the real main window: the dialog comes up modally, is
// filled through its widgets and accepted, and the command shows in the grid.

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

#include "command_dialog/uCmdEdit.h"
#include "platform/qt/QtBinding.h"
#include "tests/gui/TestUi.h"
#include "workbench/UCmdRec.h"

class CommandsGuiTest : public QObject {
    Q_OBJECT

    TestUi ui_;
    std::unique_ptr<TfCmdRec> main_;
    std::unique_ptr<TfCmd> dlg_;
    QWidget* mainWindow_ = nullptr;
    QWidget* dialog_ = nullptr;

    template <class W> W* In(QWidget* window, const char* name) const {
        return window->findChild<W*>(QString::fromLatin1(name));
    }

private slots:
    void init() {
        Application.SetUi(&ui_);
        main_ = std::make_unique<TfCmdRec>();
        dlg_ = std::make_unique<TfCmd>();
        mainWindow_ = CreateFormWindow(*main_, QStringLiteral(":/forms/UCmdRec.ui"));
        dialog_ = CreateFormWindow(*dlg_, QStringLiteral(":/forms/uCmdEdit.ui"));
        QVERIFY(mainWindow_ && dialog_);
        main_->SetVisible(true);
        QVERIFY(QTest::qWaitForWindowExposed(mainWindow_));
    }

    void cleanup() {
        dlg_.reset();
        main_.reset();
        Application.SetUi(nullptr);
    }

    void newCommandFilledAndAcceptedShowsInTheCommandGrid() {
        QTimer::singleShot(0, this, [this] {
            if (QTest::qWaitForWindowExposed(dialog_)) {
                QTest::keyClicks(In<QLineEdit>(dialog_, "edName"), QStringLiteral("RGB"));
                QTest::keyClicks(In<QLineEdit>(dialog_, "edDesc"), QStringLiteral("Set a led"));
                auto* fields = In<QTableView>(dialog_, "sgFields");
                const QModelIndex name = fields->model()->index(1, 1);
                QTest::mouseClick(fields->viewport(), Qt::LeftButton, {},
                                  fields->visualRect(name).center());
                QTest::keyClick(fields, Qt::Key_F2);
                if (auto* editor = qobject_cast<QLineEdit*>(fields->indexWidget(name)))
                    QTest::keyClicks(editor, QStringLiteral("Command"));
                QTest::mouseClick(In<QPushButton>(dialog_, "btnAdd"), Qt::LeftButton);
            }
            // A failed step must not leave the modal loop running.
            if (dialog_->isVisible()) Application.Dispatch([this] { dlg_->Close(); });
        });
        In<QAction>(mainWindow_, "CmdNew")->trigger();

        QVERIFY(!dialog_->isVisible());
        auto* commands = In<QTableView>(mainWindow_, "sgCmd")->model();
        QCOMPARE(commands->rowCount(), 3); // the command and a new trailing row
        QCOMPARE(commands->index(1, 1).data().toString(), QStringLiteral("RGB"));
        QCOMPARE(commands->index(1, 2).data().toString(), QStringLiteral("Set a led"));
        auto* fields = In<QTableView>(mainWindow_, "sgFlds")->model();
        QCOMPARE(fields->index(1, 0).data().toString(), QStringLiteral("Command"));
        QCOMPARE(fields->index(1, 1).data().toString(), QStringLiteral("Ascii"));
        QVERIFY(bDirtyCmd);
    }
};

QTEST_MAIN(CommandsGuiTest)
#include "CommandsGuiTest.moc"
