// The help and about windows as real windows: what only the binding and the
// form descriptions decide (frames, focus, clicks on labels, typed text and
// the scroll position kept between showings).

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/gui/GuiTest.h"

// QtTest calls these private slots in declaration order on one shared set of windows, so later
// slots see what earlier ones left behind, such as the text typed into the guide.
class InfoWindowsGuiTest : public WindowsTest {
    Q_OBJECT

    QtUi ui_;

private slots:
    void initTestCase() {
        // The returned font id is not checked, so the test goes on with the fonts already
        // installed if this file is absent.
        QFontDatabase::addApplicationFont("/usr/share/wine/fonts/tahoma.ttf");
        // The main window stays hidden: the about window is placed from values
        // the test gives it.
        QVERIFY(OpenWindows(ui_, false));
    }

    void cleanupTestCase() { CloseWindows(); }

    // Must run first: it is about the help window's first showing.
    void helpOpensWithTheFocusOnOkAndEnterClosesIt() {
        QWidget* focused = nullptr;
        // The callback runs while the window is shown modally; the returned flag is what these
        // slots check as the window having closed.
        bool closed = ShowModalAs(*help_, [&](QWidget* w) {
            focused = w->focusWidget();
            // With no focused child the key goes to the window itself, so the Return still reaches
            // it.
            QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Return);
        });
        QCOMPARE(focused, Widget<QPushButton>(helpWindow_, "Button1"));
        QVERIFY(closed);
        QVERIFY(!helpWindow_->isVisible());
    }

    void bothWindowsAreLaidOutByTheirFormDescriptions() {
        QCOMPARE(helpWindow_->windowTitle(), QStringLiteral("Help"));
        // Comparing pairs reports width and height together when either differs.
        QCOMPARE(std::pair(help_->ClientWidth(), help_->ClientHeight()), std::pair(719, 460));
        QCOMPARE(Widget<QPushButton>(helpWindow_, "Button1")->text(), QStringLiteral("Ok"));
        QCOMPARE(std::pair(about_->ClientWidth(), about_->ClientHeight()), std::pair(250, 60));
        QVERIFY(!Widget<QLabel>(aboutWindow_, "Label2")->text().isEmpty());
    }

    void helpShowsTheGuideAndKeepsTypedTextAndScrollPosition() {
        auto* memo = Widget<QPlainTextEdit>(helpWindow_, "Memo1");
        QVERIFY(memo->toPlainText().startsWith("Tamsolin.\n"));
        QVERIFY(!memo->isReadOnly());
        // The model holds the guide that the form description laid down.
        QCOMPARE(QString::fromStdU16String(help_->Memo1.Text()), memo->toPlainText());

        // The place is the text at the memo's top left: the scroll bar's range
        // grows as the memo lays out more of the guide.
        int scrolledTo = 0;
        bool closed = ShowModalAs(*help_, [&](QWidget* w) {
            memo->setFocus();
            // Typing at the very start is why the second showing expects "Notes. " before the
            // title line.
            memo->moveCursor(QTextCursor::Start);
            QTest::keyClicks(memo, "Notes. ");
            // Half the maximum scrolls into the middle of the guide. The character at the
            // viewport's top left then names the place, so scrolledTo > 0 shows that the scroll
            // moved.
            memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->maximum() / 2);
            scrolledTo = memo->cursorForPosition(QPoint(0, 0)).position();
            QTest::mouseClick(Widget<QPushButton>(w, "Button1"), Qt::LeftButton);
        });
        QVERIFY(closed);
        QVERIFY(scrolledTo > 0);

        QString textShown;
        int scrollShown = -1;
        ShowModalAs(*help_, [&](QWidget*) {
            textShown = memo->toPlainText();
            scrollShown = memo->cursorForPosition(QPoint(0, 0)).position();
            // Closing through the model ends this showing without a click; its returned flag is
            // not needed.
            help_->Close();
        });
        QVERIFY(textShown.startsWith("Notes. Tamsolin.\n"));
        // The same character at the top left means the scroll position survived the close.
        QCOMPARE(scrollShown, scrolledTo);
        // What the user typed reached the model.
        QCOMPARE(QString::fromStdU16String(help_->Memo1.Text()), textShown);
    }

    void helpOkKeepsItsPlaceOnTheBottomStripWhenResized() {
        auto* panel = Widget<QWidget>(helpWindow_, "Panel1");
        auto* ok = Widget<QPushButton>(helpWindow_, "Button1");
        QRect okGeometry, panelGeometry;
        QSize client;
        ShowModalAs(*help_, [&](QWidget* w) {
            w->resize(900, 500);
            // The resize reaches the layout asynchronously, so QTRY_COMPARE polls until the panel
            // has taken the new width.
            QTRY_COMPARE(panel->width(), 900);
            okGeometry = ok->geometry();
            panelGeometry = panel->geometry();
            client = w->size();
            help_->Close();
        });
        // geometry() is relative to the button's parent, so x 280 shows that Ok did not move when
        // the window widened to 900.
        QCOMPARE(okGeometry, QRect(280, 0, 75, 25));
        QCOMPARE(panelGeometry.height(), 28);
        // QRect::bottom() is top + height - 1, so a bottom of client height minus 1 puts the strip
        // on the window's lower edge.
        QCOMPARE(panelGeometry.bottom(), client.height() - 1);
    }

    void aboutIsFramelessAndPlacedByTheMainWindow() {
        QVERIFY(aboutWindow_->windowFlags() & Qt::FramelessWindowHint);
        main_->SetLeft(100);
        main_->SetTop(60);
        main_->SetClientSize(247, 29);
        QPoint shownAt;
        QSize size;
        // The third argument shows the window through the main window's About click, so the
        // placement code runs.
        ShowModalAs(
            *about_,
            [&](QWidget* w) {
                shownAt = w->pos();
                size = w->size();
                about_->Close();
            },
            [&] { main_->About1Click(); });
        // The window is 250 wide, so 100 + (247 - 250) / 2 truncates -1.5 to -1, giving 99; a
        // height of 29 leaves the top at 60.
        QCOMPARE(shownAt, QPoint(99, 60));
        QCOMPARE(size, QSize(250, 60));
    }

    void aboutShowsBothLinesWholeAtTheirPlaces() {
        // The title line gets its version only when the main window is shown, so this call must
        // come before the label is read.
        main_->DoShow();
        QRect title, second;
        QSize titleNeeds, secondNeeds;
        ShowModalAs(*about_, [&](QWidget* w) {
            auto* label1 = Widget<QLabel>(w, "Label1");
            auto* label2 = Widget<QLabel>(w, "Label2");
            // mapTo gives each label's corner in the window's coordinates, whatever widgets lie
            // between them.
            title = QRect(label1->mapTo(w, QPoint(0, 0)), label1->size());
            second = QRect(label2->mapTo(w, QPoint(0, 0)), label2->size());
            titleNeeds = label1->sizeHint();
            secondNeeds = label2->sizeHint();
            QCOMPARE(label1->text(), QString("Tamsolin - 0.2.4.4  "));
            about_->Close();
        });
        QCOMPARE(title.topLeft(), QPoint(16, 8));
        QCOMPARE(second.topLeft(), QPoint(80, 30));
        // Each band is as wide as its text, the version included.
        QCOMPARE(title.size(), titleNeeds);
        QCOMPARE(second.size(), secondNeeds);
        QVERIFY(title.right() < 250 && second.right() < 250 && second.bottom() < 60);
    }

    void aClickOnTheAboutWindowClosesIt_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("Label1") << "Label1" << QPoint(3, 3);
        QTest::newRow("Label2") << "Label2" << QPoint(3, 3);
        // An empty target clicks the window face itself, at a point outside both labels.
        QTest::newRow("face below the labels") << "" << QPoint(4, 52);
        QTest::newRow("face right of Label1") << "" << QPoint(240, 12);
    }
    void aClickOnTheAboutWindowClosesIt() {
        QFETCH(QString, target);
        QFETCH(QPoint, at);
        bool closed = ShowModalAs(*about_, [&](QWidget* w) {
            QWidget* on = target.isEmpty() ? w : Widget<QLabel>(w, qPrintable(target));
            QVERIFY(on);
            QTest::mouseClick(on, Qt::LeftButton, {}, at);
        });
        QVERIFY(closed);
        QVERIFY(!aboutWindow_->isVisible());
    }

    // Esc closes either window, wherever the focus is in it; other keys do not.
    void escClosesTheHelpAndAboutWindows_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focus");
        QTest::newRow("help, focus on Ok") << "help"
                                           << "Button1";
        QTest::newRow("help, focus in the guide") << "help"
                                                  << "Memo1";
        QTest::newRow("about") << "about"
                               << "";
    }
    void escClosesTheHelpAndAboutWindows() {
        QFETCH(QString, window);
        QFETCH(QString, focus);
        // The cast gives both branches of the conditional the type TForm&, since help_ and about_
        // are of different types.
        TForm& form = window == "help" ? static_cast<TForm&>(*help_) : *about_;
        bool openAfterOtherKey = false;
        bool closed = ShowModalAs(form, [&](QWidget* w) {
            QWidget* target = focus.isEmpty() ? w : Widget<QWidget>(w, qPrintable(focus));
            target->setFocus();
            // F5 comes first, and the window must still be open afterwards, which shows that only
            // Esc closes it.
            QTest::keyClick(target, Qt::Key_F5);
            openAfterOtherKey = form.Visible() && w->isVisible();
            QTest::keyClick(target, Qt::Key_Escape);
        });
        QVERIFY(openAfterOtherKey);
        QVERIFY(closed);
        // Checks the widget too, not only the model's Visible.
        QVERIFY(!FormWindow(form)->isVisible());
    }
};

QTEST_MAIN(InfoWindowsGuiTest)
#include "InfoWindowsGuiTest.moc"
