// The check button in the real main window: the errors of every record in one
// message box, answered with OK, and the status line's text and colour.

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

class ChecksGuiTest : public WindowsTest {
    Q_OBJECT

    QtUi ui_;

    // What the user saw in each message box, and the status line behind it.
    struct Box {
        QString title, text, status;
    };
    QList<Box> boxes_;
    QTimer answerer_;

    // A record of the command RGB in row `row`, with its record response line.
    void AddRecord(int row, const std::u16string& led, const std::u16string& pwm,
                   const std::u16string& expect) {
        if (row >= main_->sgRecH.RowCount()) main_->sgRecH.SetRowCount(row + 1);
        main_->sgRecH.SetCells(1, row, u"RGB");
        main_->sgRecH.SetCells(3, row, led);
        main_->sgRecH.SetCells(4, row, pwm);
        main_->slRecResp.Add(ModelLine({u"RGB", u"Decimal", u"", u"", u"", expect}));
    }

    void ClickCheck() {
        auto* check = Child<QToolButton>("spbCheck");
        // QVERIFY returns from this helper only, so a disabled button fails the test but the
        // caller's later steps still run.
        QVERIFY(check->isEnabled());
        QTest::mouseClick(check, Qt::LeftButton);
    }

private slots:
    void init() {
        QVERIFY(OpenWindows(ui_));

        main_->slCmd.Add(ModelLine({u"RGB", u"Set a led", u"Led", u"Ascii", u"1", u"", u"", u"PWM",
                                    u"Decimal", u"1", u"", u""}));
        main_->slCmdResp.Add(ModelLine({u"RGB", u"Decimal", u"", u"", u""}));
        main_->sgCmd.SetCells(1, 1, u"RGB");
        main_->sgCmd.SetRowCount(3);

        // Answers every message box with OK, whenever it comes up.
        boxes_.clear();
        // The timeout still fires while a message box runs its own event loop, so the box that the
        // check opens is closed from here.
        connect(&answerer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // The status line is read while the box is still up, which shows whether it was set
            // before the box appeared.
            boxes_.append({box->windowTitle(), box->text(), Child<QLabel>("Panel3")->text()});
            box->button(QMessageBox::Ok)->click();
        });
        answerer_.start(10);
    }

    void cleanup() {
        answerer_.stop();
        // Without this, the next init would connect a second lambda and each box would be recorded
        // twice.
        answerer_.disconnect();
        CloseWindows();
    }

    void errorsShowInOneBoxAndTheStatusLineTurnsRed() {
        // Record 1 fits its fields and expects nothing, so all three errors below come from record
        // 2.
        AddRecord(1, u"1", u"255", u"");
        // In record 2, "12" and "300" fail the size-1 fields, and "abc" is not a Decimal expected
        // value.
        AddRecord(2, u"12", u"300", u"abc");
        main_->UpdateSPB();

        ClickCheck();

        // The macro waits while events run, which gives the 10 ms timer time to catch and answer
        // the box.
        QTRY_COMPARE(boxes_.size(), 1);
        QCOMPARE(boxes_[0].title, QStringLiteral("Tamsolin"));
        QCOMPARE(
            boxes_[0].text,
            QStringLiteral("Record 2, Field \"Led\": Value \"12\" does not fit size 1\r"
                           "Record 2, Field \"PWM\": Value \"300\" does not fit size 1\r"
                           "Record 2, Response byte 1: Expected value does not match format\r"));
        QCOMPARE(boxes_[0].status, QStringLiteral("Errors found"));
        auto* status = Child<QLabel>("Panel3");
        QCOMPARE(status->text(), QStringLiteral("Errors found"));
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0xFF, 0x00, 0x00));
        // No modal window is left once OK has been clicked.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void cleanRecordsShowNoBoxAndTheStatusLineInBlack() {
        AddRecord(1, u"1", u"255", u"7");
        main_->UpdateSPB();
        // The status line starts at Errors, so the later "No errors found" shows that the click
        // changed it.
        main_->StatusLine.ShowCheckResult(TCheckResult::Errors);

        ClickCheck();

        auto* status = Child<QLabel>("Panel3");
        QTRY_COMPARE(status->text(), QStringLiteral("No errors found"));
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x00));
        // A clean check opens no message box at all.
        QCOMPARE(boxes_.size(), 0);
    }
};

QTEST_MAIN(ChecksGuiTest)
#include "ChecksGuiTest.moc"
