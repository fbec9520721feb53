// The editor's main program: the four windows, created in order, the event
// loop until the main window has closed, and their destruction in reverse.

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMessageBox>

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

// A form description that cannot be loaded is a broken build: say so rather
// than run blind.
bool Loaded(const QWidget* window, const char* uiResource) {
    if (window) return true;
    QMessageBox::critical(nullptr, QStringLiteral("Tamsolin"),
                          QStringLiteral("The window description %1 cannot be loaded.")
                              .arg(QString::fromLatin1(uiResource)));
    return false;
}

// The four windows, made in order, each model before its window; the event
// loop until the main window has closed; then the windows go in reverse, each
// window before its model. Returns the program's exit code.
int RunWindows() {
    const char* const mainForm = ":/forms/UCmdRec.ui";
    const char* const dialogForm = ":/forms/uCmdEdit.ui";
    const char* const helpForm = ":/forms/uHelp.ui";
    const char* const aboutForm = ":/forms/UAbout.ui";
    BoundForm<TfCmdRec> mainWindow(mainForm);
    if (!Loaded(mainWindow.Window(), mainForm)) return 1;
    BoundForm<TfCmd> dialog(dialogForm);
    if (!Loaded(dialog.Window(), dialogForm)) return 1;
    BoundForm<TfHelp> help(helpForm);
    if (!Loaded(help.Window(), helpForm)) return 1;
    BoundForm<TfAbout> about(aboutForm);
    if (!Loaded(about.Window(), aboutForm)) return 1;
    return RunMainForm(mainWindow.Model());
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamsolin"));
    UseDesignFont(app);

    QtUi ui;
    Application.SetUi(&ui);
    const int exitCode = RunWindows();
    Application.SetUi(nullptr);
    return exitCode;
}
