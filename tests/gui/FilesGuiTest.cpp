// The File menu in the real main window with the real file dialogs and
// message boxes: a record file saved, emptied and loaded back, a file chosen
// by mistake, the question before a file is replaced, and the save prompts on
// every way of closing.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>

#include "platform/qt/QtText.h"
#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

namespace {
// Every cell a grid shows, row by row.
QList<QStringList> Shown(const QTableView* view) {
    const QAbstractItemModel* model = view->model();
    QList<QStringList> rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row << model->index(r, c).data().toString();
        rows << row;
    }
    return rows;
}

QByteArray Contents(const QString& path) {
    QFile f(path);
    return f.open(QFile::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}
} // namespace

class FilesGuiTest : public WindowsTest {
    Q_OBJECT

    QtUi ui_;
    std::unique_ptr<QTemporaryDir> dir_;

    // What the user does in each modal window that comes up, in order, and
    // what those windows showed.
    std::deque<std::function<void(QWidget*)>> user_;
    QStringList seen_;
    QTimer actor_;
    QPointer<QWidget> actedOn_;

    void Trigger(const char* action) { Child<QAction>(action)->trigger(); }
    QString Path(const QString& name) const { return dir_->filePath(name); }

    // The file dialog: its filter and the name it offered, then `name` typed
    // and Enter pressed.
    void Choose(const QString& name) {
        user_.push_back([this, name](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!edit) return;
            seen_ << dialog->nameFilters().join(QStringLiteral(";;")) << edit->text();
            edit->clear();
            QTest::keyClicks(edit, name);
            // Later, as a box that Enter brings up needs this timer to answer it.
            QTimer::singleShot(0, edit, [edit] { QTest::keyClick(edit, Qt::Key_Return); });
        });
    }
    void CancelDialog() {
        user_.push_back([](QWidget* w) {
            if (auto* dialog = qobject_cast<QFileDialog*>(w)) dialog->reject();
        });
    }
    // A message box: its text, then the button pressed (or Esc).
    void Answer(QMessageBox::StandardButton button) {
        user_.push_back([this, button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box) return;
            seen_ << box->text();
            if (button == QMessageBox::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->button(button)->click();
        });
    }

    void AddCommand() {
        main_->slCmd.Add(ModelLine({u"RGB", u"Set a led", u"Led", u"Ascii", u"1", u"", u"", u"PWM",
                                    u"Decimal", u"1", u"", u""}));
        main_->slCmdResp.Add(ModelLine({u"RGB", u"Decimal", u"", u"", u""}));
        main_->sgCmd.SetCells(1, 1, u"RGB");
        main_->sgCmd.SetCells(2, 1, u"Set a led");
        main_->sgCmd.SetRowCount(3);
    }

    // The command and two records of it.
    void AddRecords() {
        AddCommand();
        TStringGrid& records = main_->sgRecH;
        records.SetRowCount(3);
        records.SetColCount(5);
        const std::u16string cells[2][4] = {{u"RGB", u"red", u"1", u"255"},
                                            {u"RGB", u"", u"2", u"7"}};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 4; ++c)
                records.SetCells(c + 1, r + 1, cells[r][c]);
            main_->slRecResp.Add(ModelLine({u"RGB", u"Decimal", u"", u"", u"", u""}));
        }
        main_->GetFieldHeaders(1);
        main_->UpdateSPB();
    }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        QVERIFY(OpenWindows(ui_));

        user_.clear();
        seen_.clear();
        connect(&actor_, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || !w->isVisible() || w == actedOn_ || !QTest::qWaitForWindowExposed(w)) return;
            actedOn_ = w;
            if (user_.empty()) {
                // Nobody expected it: close it so that the test fails instead of hanging.
                seen_ << QStringLiteral("unexpected ") + w->metaObject()->className();
                QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection);
                return;
            }
            auto act = std::move(user_.front());
            user_.pop_front();
            act(w);
        });
        actor_.start(10);
    }

    void cleanup() {
        actor_.stop();
        actor_.disconnect();
        CloseWindows();
        dir_.reset();
    }

    void aRecordFileSavedAndLoadedBackShowsTheSameGrids() {
        AddRecords();
        bDirtyRec = true;
        auto* recordView = Child<QTableView>("sgRecH");
        QList<QStringList> before = Shown(recordView);
        const QList<QStringList> commandsBefore = Shown(Child<QTableView>("sgCmd"));

        Choose(Path("saved"));
        Trigger("RecSaveAs");
        QCOMPARE(seen_, (QStringList{"Command files (*.rcd)", ""}));
        QVERIFY(QFile::exists(Path("saved.rcd")));
        QVERIFY(!bDirtyRec);

        Trigger("RecNewFile");
        QCOMPARE(recordView->model()->rowCount(), 2);
        QCOMPARE(Shown(recordView)[1].mid(1).join(QString()), QString());

        seen_.clear();
        Choose(Path("saved.rcd"));
        Trigger("RecLoad");
        QCOMPARE(seen_.value(0), QStringLiteral("Command files (*.rcd)"));
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tamsolin [saved.rcd]"));
        QList<QStringList> after = Shown(recordView);
        // Column 0 holds the row marker, which follows the current row.
        for (QList<QStringList>* grid : {&before, &after})
            for (QStringList& row : *grid)
                row[0].clear();
        QCOMPARE(after, before);
        QCOMPARE(Shown(Child<QTableView>("sgCmd")), commandsBefore);
        QCOMPARE(user_.size(), size_t(0));
    }

    void aFileChosenByMistakeIsRefusedInOneSentenceAndTheWorkStays() {
        AddCommand();
        const QList<QStringList> commands = Shown(Child<QTableView>("sgCmd"));
        QFile image(Path("image.png"));
        QVERIFY(image.open(QFile::WriteOnly));
        image.write(QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200000001000000010806"));
        image.close();

        Choose(Path("image.png"));
        Answer(QMessageBox::Ok);
        Trigger("RecLoad");
        QCOMPARE(seen_.value(2), QStringLiteral("The file \"%1\" is not a command or record file: "
                                                "none of its lines holds \"Commands\".")
                                     .arg(Path("image.png")));
        QCOMPARE(Shown(Child<QTableView>("sgCmd")), commands);
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tamsolin"));
        QCOMPARE(user_.size(), size_t(0));
    }

    // The grids show the work again when a load fails after it emptied them.
    void aLoadThatFailsPartWayShowsTheWorkAsItWas() {
        AddRecords();
        QFile other(Path("other.rcd"));
        QVERIFY(other.open(QFile::WriteOnly));
        other.write("Commands\r\nX\xFF\xFF\r\nCommandResponses\r\nX\xFF\r\nRecords\r\n"
                    "X\xFF\xFF\r\nRecordResponses\r\nX\xFF\r\n");
        other.close();
        // The Tab that ends the load fails, as an allocation might.
        auto keyUp = main_->sgRecH.OnKeyUp;
        main_->sgRecH.OnKeyUp = [](uint16_t&) { throw std::bad_alloc(); };
        QList<QList<QStringList>> before;
        for (const char* grid : {"sgCmd", "sgFlds", "sgRecH", "sgRecResp"})
            before << Shown(Child<QTableView>(grid));

        Choose(Path("other.rcd"));
        Answer(QMessageBox::Ok);
        Trigger("RecLoad");
        main_->sgRecH.OnKeyUp = keyUp;
        QCOMPARE(seen_.value(2), QStringLiteral("Out of memory."));
        QList<QList<QStringList>> after;
        for (const char* grid : {"sgCmd", "sgFlds", "sgRecH", "sgRecResp"})
            after << Shown(Child<QTableView>(grid));
        QCOMPARE(after, before);
        QCOMPARE(window_->windowTitle(), QStringLiteral("Tamsolin"));
        QCOMPARE(user_.size(), size_t(0));
    }

    void theSaveDialogAsksBeforeReplacingTheFileItWillWrite() {
        AddCommand();
        const QByteArray old = "old\r\n";
        for (const char* name : {"old.cnd", "other.txt"}) {
            QFile f(Path(QString::fromLatin1(name)));
            QVERIFY(f.open(QFile::WriteOnly));
            f.write(old);
        }

        // Qt's own question, answered No, keeps the dialog open; then cancelled.
        Choose(Path("old.cnd"));
        Answer(QMessageBox::No);
        CancelDialog();
        Trigger("CmdSaveAs");
        QCOMPARE(seen_.value(2),
                 QStringLiteral("old.cnd already exists.\nDo you want to replace it?"));
        QCOMPARE(Contents(Path("old.cnd")), old);
        QVERIFY(sFNCmd.empty());

        // A name without the extension asks about the file with it.
        seen_.clear();
        Choose(Path("old"));
        Answer(QMessageBox::Yes);
        Trigger("CmdSaveAs");
        QCOMPARE(seen_.value(2),
                 QStringLiteral("old.cnd already exists.\nDo you want to replace it?"));
        QVERIFY(Contents(Path("old.cnd")).startsWith("Commands\r\nRGB"));
        QCOMPARE(ToQString(sFNCmd), Path("old.cnd"));

        // A name that exists only without the extension replaces nothing and asks nothing.
        seen_.clear();
        Choose(Path("other.txt"));
        Trigger("CmdSaveAs");
        QCOMPARE(seen_.size(), 2);
        QCOMPARE(Contents(Path("other.txt")), old);
        QVERIFY(QFile::exists(Path("other.txt.cnd")));
        QCOMPARE(user_.size(), size_t(0));
    }

    void everyWayOfClosingAsksTheSavePrompts() {
        const QString question =
            QStringLiteral("Command file has been changed. Do you want to save it?");
        bDirtyCmd = true;
        const std::function<void()> ways[] = {
            [this] { Trigger("Exit1"); },                 // File > Exit
            [this] { window_->close(); },                 // the close button
            [this] { window_->windowHandle()->close(); }, // the window manager's close
        };
        for (const auto& close : ways) {
            seen_.clear();
            Answer(QMessageBox::Cancel);
            close();
            QCOMPARE(seen_, QStringList{question});
            QVERIFY(window_->isVisible());
        }
        // Esc counts as Cancel.
        seen_.clear();
        Answer(QMessageBox::Escape);
        window_->close();
        QCOMPARE(seen_, QStringList{question});
        QVERIFY(window_->isVisible());

        Answer(QMessageBox::No);
        window_->close();
        QTRY_VERIFY(!window_->isVisible());
        QVERIFY(!main_->Visible());
        QVERIFY(!bDirtyCmd);
    }

    void closingRightAfterTypingARecordValueAsksTheRecordPrompt() {
        AddCommand();
        main_->sgRecH.SetCells(1, 1, u"RGB");
        main_->slRecResp.Add(ModelLine({u"RGB"}));
        main_->sgRecH.SetCol(3);
        main_->sgRecH.SetFocus();
        auto* view = Child<QTableView>("sgRecH");
        QLineEdit* editor = CellEditor(view);
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));

        Answer(QMessageBox::Cancel);
        window_->close();
        QCOMPARE(seen_, QStringList{"Record file has been changed. Do you want to save it?"});
        QVERIFY(window_->isVisible());
    }
};

QTEST_MAIN(FilesGuiTest)
#include "FilesGuiTest.moc"
