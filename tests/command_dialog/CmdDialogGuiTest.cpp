// The dialog in its real window, shown modally: filled through its widgets and
// accepted, or cancelled by Esc released in a cell editor.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#include "tests/gui/GuiTest.h"

namespace {
// Qt counterpart of the fixture's Line: lets expected model lines be written with "|" for the
// separator.
QString Line(QString s) {
    return s.replace(QLatin1Char('|'), QChar(0x00FF));
}
// Lets the model's UTF-16 strings be compared as QString, so QCOMPARE can print them.
QString Q(const std::u16string& s) {
    return QString::fromStdU16String(s);
}
} // namespace

// Drives the dialog through its real widgets. Every test gets fresh windows from init and has them
// closed in cleanup.
class CmdDialogGuiTest : public WindowsTest {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void captionHintsAndSizeAreTheFormDescriptions();
    void enterOrSpaceOnAFocusedButtonPressesIt_data();
    void enterOrSpaceOnAFocusedButtonPressesIt();
    void filledThroughItsWidgetsAndAcceptedHandsBackBothLines();
    void escReleasedInAResponseCellEditorCancels();

private:
    // Prepares a new command as the main window does and shows the dialog
    // modally, with `user` acting in it once it is up; true when the user's
    // actions closed it.
    bool ShowNewCommand(const std::function<void()>& user);
    // Finds a child of the shown dialog by object name.
    template <typename T> T* InDialog(const char* name) { return Widget<T>(dialog_, name); }
    // Returns the cell editor after typing, or null when none opened, so callers wrap it in
    // QVERIFY.
    QLineEdit* TypeIn(const char* grid, int col, int row, const QString& text) {
        return TypeInCell(InDialog<QTableView>(grid), col, row, text);
    }

    QtUi ui_;
};

void CmdDialogGuiTest::init() {
    QVERIFY(OpenWindows(ui_, false));
}

void CmdDialogGuiTest::cleanup() {
    CloseWindows();
}

// Empties both model lines before PrepareNewCommand, as the fixture's PrepareNew does. That keeps
// lines from an earlier test from leaking into the comparisons.
bool CmdDialogGuiTest::ShowNewCommand(const std::function<void()>& user) {
    main_->sTheCommand.clear();
    main_->sTheCmdResponse.clear();
    dlg_->PrepareNewCommand();
    return ShowModalAs(*dlg_, [&user](QWidget*) { user(); });
}

void CmdDialogGuiTest::captionHintsAndSizeAreTheFormDescriptions() {
    QCOMPARE(dialog_->windowTitle(), QStringLiteral("Command"));
    // The client area is 514 by 678.
    QCOMPARE(std::pair(dlg_->ClientWidth(), dlg_->ClientHeight()), std::pair(514, 678));
    QCOMPARE(InDialog<QPushButton>("btnAdd")->text(), QStringLiteral("Add command"));
    QCOMPARE(InDialog<QPushButton>("btnCancel")->text(), QStringLiteral("Cancel"));
    QCOMPARE(InDialog<QLineEdit>("edNumBytes")->text(), QStringLiteral("0"));
    const std::pair<const char*, const char*> hints[] = {
        {"edName", "The unique name of the command"},
        {"edDesc", "Description of the command"},
        {"spbIns", "Insert field before current field"},
        {"spbUp", "Swap with field above"},
        {"spbDown", "Swap with field below"},
        {"spbDel", "Delete current field"},
    };
    // Selecting a cell of a single field row disables the row buttons: their hints stay.
    ShowNewCommand([this] { ClickCell(InDialog<QTableView>("sgFields"), 2, 1); });
    // Confirms the cell click ran before the tooltips are read.
    QVERIFY(!InDialog<QWidget>("spbUp")->isEnabled());
    for (auto [name, hint] : hints)
        QCOMPARE(InDialog<QWidget>(name)->toolTip(), QString::fromLatin1(hint));
}

void CmdDialogGuiTest::enterOrSpaceOnAFocusedButtonPressesIt_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("result");
    QTest::newRow("Enter on Cancel") << "btnCancel" << Qt::Key_Return << true << false;
    QTest::newRow("Space on Cancel") << "btnCancel" << Qt::Key_Space << true << false;
    QTest::newRow("Enter on Add command") << "btnAdd" << Qt::Key_Return << true << true;
    // Neither button is the dialog's default.
    QTest::newRow("Enter in the name") << "edName" << Qt::Key_Return << false << false;
}

void CmdDialogGuiTest::enterOrSpaceOnAFocusedButtonPressesIt() {
    QFETCH(QString, focus);
    QFETCH(Qt::Key, key);
    QFETCH(bool, closed);
    QFETCH(bool, result);
    // Set to the opposite of the expected result, so a close that never writes bResult fails the
    // comparison.
    dlg_->bResult = !result;
    const bool closedByTheUser = ShowNewCommand([&] {
        // A name is typed so the validation behind Add command passes and the dialog closes with
        // true.
        QTest::keyClicks(InDialog<QLineEdit>("edName"), QStringLiteral("Led"));
        QWidget* focused = InDialog<QWidget>(qPrintable(focus));
        focused->setFocus();
        QTest::keyClick(focused, key);
    });
    QCOMPARE(closedByTheUser, closed);
    // bResult is only meaningful when the key closed the dialog.
    if (closed) QCOMPARE(dlg_->bResult, result);
}

// Traced: "a" becomes Ascii and "d" becomes Decimal. Row 2 keeps the Size "1" of an appended row.
// Response row 1 has Fixed "6" and an empty format, so it becomes Decimal. "h" becomes Hexadecimal
// with Min $00 and Max $7F.
void CmdDialogGuiTest::filledThroughItsWidgetsAndAcceptedHandsBackBothLines() {
    ShowNewCommand([this] {
        QTest::keyClicks(InDialog<QLineEdit>("edName"), QStringLiteral("RGB"));
        QTest::keyClicks(InDialog<QLineEdit>("edDesc"), QStringLiteral("Set a led"));

        QVERIFY(TypeIn("sgFields", 1, 1, QStringLiteral("Command")));
        QVERIFY(TypeIn("sgFields", 2, 1, QStringLiteral("a")));
        QVERIFY(TypeIn("sgFields", 3, 1, QStringLiteral("3")));
        QVERIFY(TypeIn("sgFields", 4, 1, QStringLiteral("RGB")));
        // Enter released in the Description cell's editor appends a field row.
        QLineEdit* description = TypeIn("sgFields", 5, 1, QString());
        QVERIFY(description);
        QTest::keyClick(description, Qt::Key_Return);
        // Row count includes the header, so 3 means two field rows. QTRY waits because the append
        // follows the key's release.
        QTRY_COMPARE(dlg_->sgFields.RowCount(), 3);
        QCOMPARE(dlg_->sgFields.Row(), 2);
        QVERIFY(TypeIn("sgFields", 1, 2, QStringLiteral("PWM")));
        QVERIFY(TypeIn("sgFields", 2, 2, QStringLiteral("d")));

        auto* numBytes = InDialog<QLineEdit>("edNumBytes");
        numBytes->selectAll();
        QTest::keyClicks(numBytes, QStringLiteral("2"));
        // Typing "2" in edNumBytes gives two response rows plus the header.
        QCOMPARE(dlg_->sgCResp.RowCount(), 3);
        QVERIFY(TypeIn("sgCResp", 2, 1, QStringLiteral("6")));
        QVERIFY(TypeIn("sgCResp", 1, 2, QStringLiteral("h")));
        QVERIFY(TypeIn("sgCResp", 3, 2, QStringLiteral("$00")));
        QVERIFY(TypeIn("sgCResp", 4, 2, QStringLiteral("$7F")));

        QTest::mouseClick(InDialog<QPushButton>("btnAdd"), Qt::LeftButton);
    });

    // An accepted dialog leaves no message in the status line.
    QCOMPARE(Q(dlg_->Label4.Caption()), QString());
    QVERIFY(dlg_->bResult);
    QVERIFY(!dialog_->isVisible());
    QCOMPARE(Q(main_->sTheCommand),
             Line(QStringLiteral("RGB|Set a led|Command|Ascii|3|RGB||PWM|Decimal|1|||")));
    QCOMPARE(Q(main_->sTheCmdResponse),
             Line(QStringLiteral("RGB|Decimal|6|||Hexadecimal||$00|$7F|")));
}

void CmdDialogGuiTest::escReleasedInAResponseCellEditorCancels() {
    dlg_->bResult = true; // as an earlier accepted showing left it
    ShowNewCommand([this] {
        QTest::keyClicks(InDialog<QLineEdit>("edName"), QStringLiteral("Led"));
        auto* numBytes = InDialog<QLineEdit>("edNumBytes");
        numBytes->selectAll();
        QTest::keyClicks(numBytes, QStringLiteral("1"));
        QLineEdit* cell = TypeIn("sgCResp", 2, 1, QStringLiteral("5"));
        QVERIFY(cell);
        // Gives cancelling something to empty, so the check below shows that Esc clears the line.
        main_->sTheCommand = u"left by the test";
        QTest::keyClick(cell, Qt::Key_Escape);
        // Waits for the release of Esc in the cell editor to close the dialog.
        QTRY_VERIFY(!dialog_->isVisible());
    });

    // Cancelling writes false over the true left by the earlier showing, and leaves both model
    // lines empty.
    QVERIFY(!dlg_->bResult);
    QCOMPARE(Q(main_->sTheCommand), QString());
    QCOMPARE(Q(main_->sTheCmdResponse), QString());
}

QTEST_MAIN(CmdDialogGuiTest)
#include "CmdDialogGuiTest.moc"
