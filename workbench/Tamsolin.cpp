// The editor's main program: the four windows, created in order, the event
// loop until the main window has closed, and their destruction in reverse.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>
#include <cstdlib>
#include <memory>

#include "command_dialog/uCmdEdit.h"
#include "info_windows/UAbout.h"
#include "info_windows/uHelp.h"
#include "platform/qt/QtBinding.h"
#include "platform/qt/QtUi.h"
#include "workbench/UCmdRec.h"

namespace {

// The windows were laid out for Tahoma at 11 pixels; a metric-compatible
// Tahoma ships with Wine's fonts.
void UseDesignFont(QApplication& app) {
    const QString tahoma = QStringLiteral("/usr/share/wine/fonts/tahoma.ttf");
    QFont font;
    const int id = QFile::exists(tahoma) ? QFontDatabase::addApplicationFont(tahoma) : -1;
    const QStringList families =
        id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    if (!families.isEmpty()) {
        font.setFamily(families.first());
    } else {
        font.setFamily(QStringLiteral("Sans Serif"));
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(11);
    app.setFont(font);
}

// Builds the model, then its window from the form description. A form that
// cannot be loaded is a broken build: say so and stop rather than run blind.
template <class TWindow> std::unique_ptr<TWindow> CreateForm(const char* uiResource) {
    auto form = std::make_unique<TWindow>();
    if (!CreateFormWindow(*form, QString::fromLatin1(uiResource))) {
        QMessageBox::critical(nullptr, QStringLiteral("Tamsolin"),
                              QStringLiteral("The window description %1 cannot be loaded.")
                                  .arg(QString::fromLatin1(uiResource)));
        std::exit(1);
    }
    return form;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamsolin"));
    UseDesignFont(app);

    QtUi ui;
    Application.SetUi(&ui);

    auto mainWindow = CreateForm<TfCmdRec>(":/forms/UCmdRec.ui");
    auto dialog = CreateForm<TfCmd>(":/forms/uCmdEdit.ui");
    auto help = CreateForm<TfHelp>(":/forms/uHelp.ui");
    auto about = CreateForm<TfAbout>(":/forms/UAbout.ui");

    const int exitCode = RunMainForm(*mainWindow);

    // A window goes with its model.
    about.reset();
    help.reset();
    dialog.reset();
    mainWindow.reset();
    Application.SetUi(nullptr);
    return exitCode;
}
