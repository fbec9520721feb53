// Records in the real main window: a double-click on a command makes a
// record, the user types its description, values and an expected value into
// the grids' editors, and a record button moves it.

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "conversions/commonXE3.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

// Each test starts from init, which opens the real windows and gives the model one command, RGB,
// with two Decimal fields and a Hexadecimal response, shown in row 1 of the command grid. The
// tests then act only through widgets, with clicks, double-clicks, keys and context menus. They
// check both what the grids show and the response lines stored in slRecResp. Because the binding
// opens cell editors and menus through the event loop, every first look at one waits with
// QTRY_VERIFY or QTRY_COMPARE.
class RecordsGuiTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;

    // The editor open on a cell of a grid, once the binding has opened it.
    static QLineEdit* EditorAt(QTableView* grid, int col, int row) {
        // qobject_cast yields null while no editor sits on the cell, so callers wait for a
        // non-null result before typing into it.
        return qobject_cast<QLineEdit*>(grid->indexWidget(Cell(grid, col, row)));
    }

    // The single click first makes the row current; the double-click then lands at the centre of
    // the cell in whichever widget SpotOf reports as drawing it.
    void DoubleClickCommand(int row) {
        auto* commands = Child<QTableView>("sgCmd");
        ClickCell(commands, 1, row);
        const CellSpot spot = SpotOf(commands, 1, row);
        QTest::mouseDClick(spot.widget, Qt::LeftButton, {}, spot.rect.center());
    }

    // The index is 0-based while record rows start at 1, so the record in grid row 1 has its line
    // at index 0.
    QString RecResp(int i) const { return QString::fromStdU16String(main_->slRecResp[i]); }

    static QString Text(QTableView* grid, int col, int row) {
        return Cell(grid, col, row).data().toString();
    }

    // Chooses `item` ("Delete", "Paste" ...) in the context menu of `editor`,
    // as the user's right-click and choice.
    static void ChooseInContextMenu(QLineEdit* editor, const QString& item) {
        // The event goes straight to the editor, so the menu it opens is the editor's own; the
        // popup may only appear after the event loop runs.
        const QPoint at = editor->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor->mapToGlobal(at));
        QApplication::sendEvent(editor, &event);
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions())
            if (a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == item)
                chosen = a;
        QVERIFY2(chosen, qPrintable(item));
        QVERIFY(chosen->isEnabled());
        chosen->trigger();
        // Closed after the trigger so that no popup stays open into the next step or test.
        menu->close();
    }

private slots:
    void init() {
        QVERIFY(OpenWindows(ui_));
        const std::u16string sep = FieldSep;
        // Fields are FieldSep-separated: name and description, then for each field its name, type
        // and size followed by two empty parts.
        main_->slCmd.Add(u"RGB" + sep + u"Set a led" + sep + u"Red" + sep + u"Decimal" + sep +
                         u"1" + sep + sep + sep + u"Green" + sep + u"Decimal" + sep + u"1" + sep +
                         sep + sep);
        main_->slCmdResp.Add(u"RGB" + sep + u"Hexadecimal" + sep + sep + sep + sep);
        main_->sgCmd.SetCells(1, 1, u"RGB");
        main_->sgCmd.SetCells(2, 1, u"Set a led");
        main_->sgCmd.SetRowCount(3);
    }

    void cleanup() { CloseWindows(); }

    void aRecordTypedIntoTheGridsMovesWithItsExpectedValue() {
        auto* records = Child<QTableView>("sgRecH");
        auto* response = Child<QTableView>("sgRecResp");
        QVERIFY(records && response);
        auto* save = Child<QToolButton>("spbRRSave");
        QVERIFY(save && !save->isVisible() && !save->isEnabled());
        QCOMPARE(save->toolTip(), QStringLiteral("Save Response"));

        DoubleClickCommand(1);
        QTRY_COMPARE(Text(records, 1, 1), QStringLiteral("RGB"));
        QCOMPARE(Text(records, 3, 0), QStringLiteral("Red"));
        QCOMPARE(Text(response, 1, 1), QStringLiteral("Hexadecimal"));
        bDirtyRec = false; // from here on, only the typing marks the records changed

        // The record grid has the focus, its editor in the description cell.
        QTRY_VERIFY(EditorAt(records, 2, 1));
        QTRY_COMPARE(QApplication::focusWidget(), EditorAt(records, 2, 1));
        QTest::keyClicks(EditorAt(records, 2, 1), QStringLiteral("first"));
        QTest::keyClick(EditorAt(records, 2, 1), Qt::Key_Tab);
        QTRY_VERIFY(EditorAt(records, 3, 1));
        QTest::keyClicks(EditorAt(records, 3, 1), QStringLiteral("10"));
        QTest::keyClick(EditorAt(records, 3, 1), Qt::Key_Tab);
        QTRY_VERIFY(EditorAt(records, 4, 1));
        QTest::keyClicks(EditorAt(records, 4, 1), QStringLiteral("20"));
        QVERIFY(bDirtyRec);

        // Only "Expect" takes text; each key release there stores the line.
        ClickCell(response, 5, 1);
        QTRY_VERIFY(EditorAt(response, 5, 1));
        QTest::keyClicks(EditorAt(response, 5, 1), QStringLiteral("$06"));
        // The parts are RGB, Hexadecimal, three empty parts, then $06 as the sixth, the one filled
        // from the Expect column.
        QTRY_COMPARE(RecResp(0),
                     QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF$06\u00FF"));

        // A second record, then the first moved below it.
        DoubleClickCommand(1);
        // Three rows: the heading row plus two records, with the new record current in row 2.
        QTRY_COMPARE(records->model()->rowCount(), 3);
        QTRY_COMPARE(main_->sgRecH.Row(), 2);
        ClickCell(records, 2, 1);
        // Making record 1 current is what lets spbToBottom move it rather than the new record.
        QTRY_COMPARE(main_->sgRecH.Row(), 1);
        auto* toBottom = Child<QToolButton>("spbToBottom");
        QTRY_VERIFY(toBottom->isEnabled());
        QTest::mouseClick(toBottom, Qt::LeftButton);

        QTRY_COMPARE(Text(records, 2, 2), QStringLiteral("first"));
        QCOMPARE(Text(records, 3, 2), QStringLiteral("10"));
        QCOMPARE(Text(records, 4, 2), QStringLiteral("20"));
        QCOMPARE(Text(records, 2, 1), QString());
        QCOMPARE(Text(records, 3, 1), QString());
        QCOMPARE(main_->slRecResp.Count(), 2);
        // The response lines move with their records: the new record's empty line is now at 0, and
        // the typed $06 line is at 1.
        QCOMPARE(RecResp(0), QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF\u00FF"));
        QCOMPARE(RecResp(1),
                 QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF$06\u00FF"));
        // The pane shows the moved record.
        QCOMPARE(Child<QLabel>("lblRRNumber")->text(), QStringLiteral("2"));
        QCOMPARE(Text(response, 5, 1), QStringLiteral("$06"));
    }

    void anExpectedValueChangedThroughTheEditorsContextMenuIsStored() {
        auto* response = Child<QTableView>("sgRecResp");
        DoubleClickCommand(1);
        QTRY_COMPARE(main_->slRecResp.Count(), 1);
        ClickCell(response, 5, 1);
        QTRY_VERIFY(EditorAt(response, 5, 1));
        QLineEdit* editor = EditorAt(response, 5, 1);
        QTest::keyClicks(editor, QStringLiteral("$06"));
        QTRY_COMPARE(RecResp(0),
                     QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF$06\u00FF"));
        // Cleared so that the check after Delete proves the context-menu edit itself marks the
        // records changed.
        bDirtyRec = false;

        // Delete removes only the selection, so selecting everything makes it empty the field.
        editor->selectAll();
        ChooseInContextMenu(editor, QStringLiteral("Delete"));
        QTRY_COMPARE(RecResp(0),
                     QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF\u00FF"));
        QVERIFY(bDirtyRec);

        // A pasted text the file cannot hold is refused and taken back at once.
        QApplication::clipboard()->setText(QStringLiteral(u"7\u03a9"));
        // Some platforms drop or cannot hold the text, which would make the paste test
        // meaningless.
        if (QApplication::clipboard()->text() != QStringLiteral(u"7\u03a9"))
            QSKIP("this platform has no clipboard");
        ChooseInContextMenu(editor, QStringLiteral("Paste"));
        QTRY_COMPARE(Child<QLabel>("Panel3")->text(),
                     QStringLiteral(u"The character \"\u03a9\" cannot be used, as the file cannot "
                                    u"store it"));
        // The refused paste leaves the editor as it was before, empty after the earlier Delete,
        // and the stored line unchanged.
        QCOMPARE(editor->text(), QString());
        QCOMPARE(RecResp(0), QStringLiteral(u"RGB\u00FFHexadecimal\u00FF\u00FF\u00FF\u00FF\u00FF"));
    }
};

// QTEST_MAIN builds the application and runs each private slot in turn, with init before it and
// cleanup after it.
QTEST_MAIN(RecordsGuiTest)
#include "RecordsGuiTest.moc"
