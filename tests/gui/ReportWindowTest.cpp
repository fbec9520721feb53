// A plain message as the user sees it: a short one in the desktop's message
// box, as ever; one too long for the screen, such as the record check's
// report of thousands of errors, in a window that fits the screen, its lines
// in order in a read-only list that scrolls and whose lines can be selected
// and copied, with the one OK button.

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "platform/Forms.h"
#include "platform/qt/QtUi.h"
#include "testing/ModalDialog.h"

class ReportWindowTest : public QObject {
    Q_OBJECT

    QtUi ui_;

    // `count` lines as the record check writes them, each ended by a carriage
    // return; `width` characters of value make a line long.
    static QString Report(int count, int width = 3) {
        QString text;
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("Record %1, Field \"PWM\": Value \"%2\" does not fit size 1\r")
                        .arg(i)
                        .arg(QString(width, QLatin1Char('9')));
        return text;
    }

    // Shows `text` as ShowMessage does and runs `user` on the window once it
    // is up; a window the user leaves open is rejected, so that a failed check
    // cannot hang the test.
    void ShowAs(const QString& text, const std::function<void(QDialog*)>& user) {
        QVERIFY(ActInModalDialog([&] { ui_.ShowMessage(text.toStdU16String()); },
                                 [&](QDialog* window) {
                                     if (QTest::qWaitForWindowActive(window)) user(window);
                                     if (window->isVisible()) window->reject();
                                 }));
    }

private slots:
    void aShortMessageShowsInAMessageBoxAsEver_data() {
        QTest::addColumn<int>("lines");
        QTest::newRow("3 lines") << 3;
        QTest::newRow("30 lines") << 30;
    }
    void aShortMessageShowsInAMessageBoxAsEver() {
        QFETCH(int, lines);
        const QString text = Report(lines);
        ShowAs(text, [&](QDialog* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QStringLiteral("Tamsolin"));
            QCOMPARE(box->text(), text);
            QCOMPARE(box->buttons().size(), 1);
            box->button(QMessageBox::Ok)->click();
        });
    }

    void aLongReportShowsInAWindowThatFitsTheScreen_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        QTest::newRow("2,000 lines") << 2000 << 3;
        QTest::newRow("100 lines") << 100 << 3;
        QTest::newRow("30 lines too wide for a box") << 30 << 4000;
    }
    void aLongReportShowsInAWindowThatFitsTheScreen() {
        QFETCH(int, lines);
        QFETCH(int, width);
        const QString text = Report(lines, width);
        bool closedByOk = false;
        ShowAs(text, [&](QDialog* window) {
            QVERIFY(!qobject_cast<QMessageBox*>(window));
            QCOMPARE(window->windowTitle(), QStringLiteral("Tamsolin"));
            const QRect screen = window->screen()->availableGeometry();
            QVERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1x%2 at %3,%4")
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())));

            // The same lines in the same order, read-only, selected and
            // copied as lines of text are.
            auto* report = window->findChild<QListView*>();
            QVERIFY(report);
            QStringList expected = text.split(QLatin1Char('\r'));
            expected.removeLast();
            QStringList shown;
            for (int r = 0; r < report->model()->rowCount(); ++r)
                shown << report->model()->index(r, 0).data().toString();
            QCOMPARE(shown, expected);
            QCOMPARE(report->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(report->selectionMode(), QAbstractItemView::ExtendedSelection);
            QCOMPARE(QApplication::focusWidget(), report);
            QTest::keySequence(report, QKeySequence::SelectAll);
            QTest::keySequence(report, QKeySequence::Copy);
            QCOMPARE(QGuiApplication::clipboard()->text(), expected.join(u'\n') + u'\n');

            // Its first lines in sight, the rest a scroll away.
            QCOMPARE(report->verticalScrollBar()->value(), 0);
            QCOMPARE(report->horizontalScrollBar()->value(), 0);
            QCOMPARE(report->indexAt(QPoint(4, 4)).row(), 0);
            QCOMPARE(report->verticalScrollBar()->maximum() > 0, lines > 30);

            // One button, OK, which closes it; so does Enter.
            const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
            QCOMPARE(buttons.size(), 1);
            QCOMPARE(buttons[0]->text().remove(QLatin1Char('&')), QStringLiteral("OK"));
            QTest::keyClick(report, Qt::Key_Return);
            closedByOk = !window->isVisible() && window->result() == QDialog::Accepted;
        });
        QVERIFY(closedByOk);
    }
};

QTEST_MAIN(ReportWindowTest)
#include "ReportWindowTest.moc"
