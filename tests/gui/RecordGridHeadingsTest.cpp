// The record grid as a load leaves it and as the user scrolls it sideways:
// a load shows it from its first scrolling column, the description, and at
// every scroll position each column in sight starts in sight, so that its
// heading names it.

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "tests/gui/GuiTest.h"
#include "workbench/UCmdRec.h"

class RecordGridHeadingsTest : public WindowsTest {
    Q_OBJECT

    TestUi ui_;
    QTemporaryDir dir_;

    // A record file of one command, named `command`, of `fields` Ascii fields
    // named <command>1, <command>2 ..., and one record of it. Returns its path.
    QString RecordFile(const QString& command, int fields) {
        const QChar sep(0xFF);
        QString definition = command + sep + sep, record = command + sep + "a record" + sep;
        for (int f = 1; f <= fields; ++f) {
            definition +=
                command + QString::number(f) + sep + "Ascii" + sep + "1" + sep + sep + sep;
            record += QStringLiteral("v") + sep;
        }
        const QStringList lines{"Commands", definition, "CommandResponses", command + sep,
                                "Records",  record,     "RecordResponses",  command + sep};
        const QString path = dir_.filePath(command + ".rcd");
        QFile file(path);
        if (!file.open(QFile::WriteOnly)) return {};
        file.write((lines.join("\r\n") + "\r\n").toLatin1());
        return path;
    }

    void Load(const QString& path) {
        ui_.files.push_back(path.toStdU16String());
        Application.Dispatch([this] { main_->RecLoad.Click(); });
        QCoreApplication::processEvents();
    }

    // The scrolling columns in sight, whole or in part.
    static QList<int> ColumnsInSight(const QTableView* view) {
        QList<int> cols;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c)) continue;
            const int x = view->columnViewportPosition(c);
            if (x + view->columnWidth(c) > 0 && x < view->viewport()->width()) cols << c;
        }
        return cols;
    }

    // Fails unless every column in sight starts in sight and its heading
    // names it, in the model and in the heading row as drawn.
    static bool EveryColumnInSightIsNamed(QTableView* view, const QString& where) {
        QHeaderView* header = view->horizontalHeader();
        const QImage drawn = header->viewport()->grab().toImage();
        for (const int c : ColumnsInSight(view)) {
            const QString heading = view->model()->index(0, c).data().toString();
            const int x = view->columnViewportPosition(c);
            const QString what = QStringLiteral("%1: column %2 (\"%3\") at %4")
                                     .arg(where)
                                     .arg(c)
                                     .arg(heading)
                                     .arg(x);
            if (!QTest::qVerify(x >= 0 && x == header->sectionViewportPosition(c),
                                "starts in sight", qPrintable(what), __FILE__, __LINE__))
                return false;
            if (!QTest::qVerify(!heading.isEmpty(), "named", qPrintable(what), __FILE__, __LINE__))
                return false;
            // Its heading's text is drawn: the cell holds more than one colour.
            const int left = std::max(x, 0) + 2;
            const int right = std::min(x + view->columnWidth(c), drawn.width()) - 2;
            const QColor background = drawn.pixelColor(left, 2);
            bool ink = false;
            for (int px = left; px < right && !ink; ++px)
                for (int py = 2; py < drawn.height() - 2 && !ink; ++py)
                    ink = drawn.pixelColor(px, py) != background;
            if (!QTest::qVerify(ink, "heading drawn", qPrintable(what), __FILE__, __LINE__))
                return false;
        }
        return true;
    }

private slots:
    void init() { QVERIFY(OpenWindows(ui_)); }
    void cleanup() { CloseWindows(); }

    void aLoadShowsTheRecordGridFromItsDescription_data() {
        QTest::addColumn<int>("scrolledTo"); // -1: the end
        QTest::addColumn<int>("nextFields");
        QTest::newRow("scrolled to the end, then a narrow file") << -1 << 2;
        QTest::newRow("scrolled to the end, then a wide file") << -1 << 30;
        QTest::newRow("scrolled one column, then a narrow file") << 1 << 2;
        QTest::newRow("scrolled partly, then a wide file") << 5 << 30;
    }
    void aLoadShowsTheRecordGridFromItsDescription() {
        QFETCH(int, scrolledTo);
        QFETCH(int, nextFields);
        auto* records = Child<QTableView>("sgRecH");
        Load(RecordFile("W", 30));
        QCOMPARE(records->columnViewportPosition(2), 0);
        QScrollBar* bar = records->horizontalScrollBar();
        bar->setValue(scrolledTo < 0 ? bar->maximum() : scrolledTo);
        QVERIFY(records->columnViewportPosition(2) < 0);

        Load(RecordFile(nextFields == 2 ? "N" : "X", nextFields));
        QCOMPARE(main_->sgRecH.Row(), 1);
        QCOMPARE(records->columnViewportPosition(2), 0);
        QCOMPARE(records->horizontalHeader()->sectionViewportPosition(2), 0);
        QCOMPARE(records->model()->index(0, 2).data().toString(), QStringLiteral("Description"));
        QVERIFY(EveryColumnInSightIsNamed(records, "after the load"));
    }

    // However wide the record pane, at every scroll position.
    void theHeadingRowNamesEveryColumnInSightAtEveryScrollPosition_data() {
        QTest::addColumn<int>("widen"); // the record pane, in pixels
        for (int widen : {0, 20, 40, 90})
            QTest::newRow(qPrintable(QStringLiteral("pane %1 wider").arg(widen))) << widen;
    }
    void theHeadingRowNamesEveryColumnInSightAtEveryScrollPosition() {
        QFETCH(int, widen);
        auto* splitter = Child<QSplitter>("splitterMiddle");
        QList<int> sizes = splitter->sizes();
        sizes[0] += widen;
        sizes[1] -= widen;
        splitter->setSizes(sizes);
        auto* records = Child<QTableView>("sgRecH");
        Load(RecordFile("W", 30));
        QScrollBar* bar = records->horizontalScrollBar();
        QVERIFY(bar->maximum() > 0);
        for (int value = 0; value <= bar->maximum(); ++value) {
            bar->setValue(value);
            QVERIFY(EveryColumnInSightIsNamed(records, QStringLiteral("at %1").arg(value)));
        }
        // The end position reached by the keyboard's move to the last column,
        // and kept while the pane is resized.
        bar->setValue(0);
        ClickCell(records, 3, 1);
        QTest::keyClick(records, Qt::Key_End);
        QTRY_COMPARE(main_->sgRecH.Col(), main_->sgRecH.ColCount() - 1);
        QVERIFY(EveryColumnInSightIsNamed(records, "at the last column"));
        sizes[0] -= 13;
        sizes[1] += 13;
        splitter->setSizes(sizes);
        QCoreApplication::processEvents();
        QVERIFY(EveryColumnInSightIsNamed(records, "resized"));
    }
};

QTEST_MAIN(RecordGridHeadingsTest)
#include "RecordGridHeadingsTest.moc"
