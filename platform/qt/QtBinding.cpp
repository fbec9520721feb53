// The binding's public face: a window made from its form description and
// bound to its model, and the main window's event loop.

#include "platform/qt/QtBinding.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
#include <QUiLoader>

#include "platform/qt/FormBinding.h"
#include "platform/qt/GridView.h"

namespace {

// Every QTableView of a form description becomes a grid view.
class FormLoader : public QUiLoader {
public:
    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override {
        if (className == QLatin1String("QTableView")) {
            auto* view = new GridTableView(parent);
            view->setObjectName(name);
            return view;
        }
        return QUiLoader::createWidget(className, parent, name);
    }
};

// The record and row buttons take their images from the desktop theme; a bare
// session names no theme, so fall back to one that is installed. A platform
// without a desktop (offscreen) does not even know where themes live.
void EnsureIconTheme() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = data + QStringLiteral("/icons");
        if (!paths.contains(icons) && QDir(icons).exists()) paths << icons;
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::hasThemeIcon(QStringLiteral("go-up"))) return;
    const QString desktopTheme = QIcon::themeName();
    for (const char* theme : {"Adwaita", "breeze", "oxygen", "gnome", "Tango"}) {
        QIcon::setThemeName(QString::fromLatin1(theme));
        if (QIcon::hasThemeIcon(QStringLiteral("go-up"))) return;
    }
    QIcon::setThemeName(desktopTheme);
}

} // namespace

QWidget* CreateFormWindow(TForm& model, const QString& uiResource) {
    EnsureIconTheme();
    QFile file(uiResource);
    if (!file.open(QFile::ReadOnly)) {
        qCritical("Cannot open the form description %s", qPrintable(uiResource));
        return nullptr;
    }
    // The forms use standard widgets and the grid view, which the loader
    // makes itself: a designer plugin installed on the machine (Qt Quick's
    // pulls in a whole second toolkit) has nothing to add. The loader loads
    // every one it finds on the library paths as it is made.
    const QStringList libraryPaths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    FormLoader loader;
    QCoreApplication::setLibraryPaths(libraryPaths);
    QWidget* window = loader.load(&file);
    if (!window) {
        qCritical("Cannot load the form description %s: %s", qPrintable(uiResource),
                  qPrintable(loader.errorString()));
        return nullptr;
    }
    window->hide();
    new FormBinding(model, window);
    return window;
}

QWidget* FormWindow(const TForm& model) {
    FormBinding* b = FormBinding::Of(model);
    return b ? b->Window() : nullptr;
}

QStringList UnboundControls(const TForm& model) {
    FormBinding* b = FormBinding::Of(model);
    return b ? b->Unbound() : QStringList();
}

int RunMainForm(TForm& model) {
    qApp->setQuitOnLastWindowClosed(false);
    if (FormBinding* b = FormBinding::Of(model)) b->isMain = true;
    Application.Dispatch([&model] { model.DoShow(); });
    model.SetVisible(true);
    return QApplication::exec();
}
