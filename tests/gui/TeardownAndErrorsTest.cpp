// Where the toolkit meets the logic at its edges: a window goes before the
// model it shows, whatever control the model declares last, and an error of
// any kind in a handler or in a refresh ends with one sentence in the error
// box while later handlers and refreshes go on.

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/Exceptions.h"
#include "platform/qt/QtBinding.h"
#include "tests/gui/GuiTest.h"

namespace {

// A window whose last-declared control is a grid: its members go in reverse,
// so the grid is the first control destroyed.
class TfGridLast : public TForm {
public:
    TfGridLast() : TForm(u"fTest") {
        sgData.SetOptions({.Editing = true, .AlwaysShowEditor = true});
        for (int c = 1; c < sgData.ColCount(); ++c)
            sgData.SetCells(c, 0, u"Head");
    }

    TButton btnGo{this, u"btnGo"};
    TEdit edName{this, u"edName"};
    TStringGrid sgData{this, u"sgData", 4, 4, 1, 1, 60};
};

const QString kForm = QStringLiteral(":/testforms/TestForm.ui");

} // namespace

class TeardownAndErrorsTest : public QObject {
    Q_OBJECT

    ScriptedUi ui_;

    // Shows the form's window and waits until it is on screen.
    static bool Show(TForm& model, QWidget* window) {
        model.SetVisible(true);
        return QTest::qWaitForWindowExposed(window);
    }

private slots:
    void init() {
        ui_.asked.clear();
        Application.SetUi(&ui_);
    }
    void cleanup() { Application.SetUi(nullptr); }

    // ------------------------------------------------------------ lifetimes

    void theWindowGoesBeforeItsModelWhateverItDeclaresLast() {
        QPointer<QWidget> window;
        {
            BoundForm<TfGridLast> form(kForm);
            QVERIFY(form.Window());
            window = form.Window();
            QVERIFY(Show(form.Model(), form.Window()));
            form.Model().sgData.SetCells(1, 1, u"shown");
            form.Model().sgData.SetColWidths(0, 30);
            form.Model().SetActiveControl(&form.Model().sgData);
        }
        QVERIFY(!window);
    }

    void aModelDestroyedFirstTakesItsWindowWithoutTouchingItsDeadControls() {
        auto model = std::make_unique<TfGridLast>();
        QPointer<QWidget> window = CreateFormWindow(*model, kForm);
        QVERIFY(window);
        QVERIFY(Show(*model, window));
        model->sgData.SetColWidths(0, 30);
        model.reset();
        QVERIFY(!window);
    }

    // ------------------------------------------------------------ errors

    void anErrorOfAnyKindEndsItsHandlerWithOneSentence() {
        BoundForm<TfGridLast> form(kForm);
        QVERIFY(Show(form.Model(), form.Window()));
        auto* button = Widget<QPushButton>(form.Window(), "btnGo");
        struct Case {
            const char* what;
            std::function<void()> fail;
            std::u16string sentence;
        };
        const std::vector<Case> cases = {
            {"the runtime's error",
             [] { throw EConvertError(u"'x' is not a valid integer value"); },
             u"'x' is not a valid integer value"},
            {"a standard error", [] { throw std::runtime_error("The disk went away."); },
             u"The action stopped at an unexpected error: The disk went away."},
            {"no memory", [] { throw std::bad_alloc(); }, u"Out of memory."},
            {"anything else", [] { throw 42; }, u"The action stopped at an unexpected error."},
        };
        for (const Case& c : cases) {
            ui_.asked.clear();
            form.Model().btnGo.OnClick = [&] {
                form.Model().edName.SetText(QString::fromLatin1(c.what).toStdU16String());
                c.fail();
            };
            button->click();
            QCOMPARE(ui_.Texts(ScriptedUi::Kind::Error), std::vector<std::u16string>{c.sentence});
            // The state reached stays, shown, and the next handler runs.
            QCOMPARE(Widget<QLineEdit>(form.Window(), "edName")->text(),
                     QString::fromLatin1(c.what));
            form.Model().btnGo.OnClick = [&] { form.Model().edName.SetText(u"next"); };
            button->click();
            QCOMPARE(Widget<QLineEdit>(form.Window(), "edName")->text(), QStringLiteral("next"));
        }
    }

    void aRefreshThatFailsStopsNoLaterRefresh() {
        BoundForm<TfGridLast> form(kForm);
        QVERIFY(Show(form.Model(), form.Window()));
        TStringGrid& grid = form.Model().sgData;
        QAbstractItemModel* model = Widget<QTableView>(form.Window(), "sgData")->model();
        // The first refresh of a changed cell fails on its way to the view.
        bool failed = false;
        QObject::connect(model, &QAbstractItemModel::dataChanged, [&failed] {
            if (failed) return;
            failed = true;
            throw std::runtime_error("The view could not be updated.");
        });
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        form.Model().btnGo.OnClick = [&] { grid.SetCells(1, 1, u"first"); };
        Widget<QPushButton>(form.Window(), "btnGo")->click();
        QVERIFY(failed);
        QCOMPARE(ui_.Texts(ScriptedUi::Kind::Error),
                 std::vector<std::u16string>{
                     u"The action stopped at an unexpected error: The view could not be updated."});

        // The change whose refresh failed reaches the view all the same, and
        // so do later ones, in a handler and outside one.
        const auto announced = [&](int col, int row) {
            for (const QList<QVariant>& args : changed) {
                const QModelIndex from = args.at(0).value<QModelIndex>();
                const QModelIndex to = args.at(1).value<QModelIndex>();
                if (from.row() <= row && row <= to.row() && from.column() <= col &&
                    col <= to.column())
                    return true;
            }
            return false;
        };
        form.Model().btnGo.OnClick = [&] { grid.SetCells(2, 2, u"second"); };
        Widget<QPushButton>(form.Window(), "btnGo")->click();
        QVERIFY(announced(1, 1));
        QVERIFY(announced(2, 2));
        grid.SetCells(3, 3, u"third");
        QVERIFY(announced(3, 3));
        QCOMPARE(model->index(3, 3).data().toString(), QStringLiteral("third"));
        QCOMPARE(ui_.Texts(ScriptedUi::Kind::Error).size(), size_t(1));
    }
};

QTEST_MAIN(TeardownAndErrorsTest)
#include "TeardownAndErrorsTest.moc"
