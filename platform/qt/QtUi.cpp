/*
 * Implements the message boxes, file dialogs and modal runs that QtUi offers the logic. Each box
 * is parented to the active modal widget or, failing that, the active window, and shows the
 * logic's text as plain text. The pressed button maps to a TModalResult; any other result gives
 * mrCancel. File dialogs turn the logic's "description|patterns" filter into Qt's form. A save
 * whose filter has one plain pattern asks before it replaces the file named with that extension.
 * ShowModal runs the form's show handler, then the binding's modal loop between BeginModal and
 * EndModal.
 */
#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <memory>

#include "platform/SysUtils.h"
#include "platform/qt/FormBinding.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ReportWindow.h"

namespace {

QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

TModalResult Ask(QMessageBox::Icon icon, const QString& title, const std::u16string& text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, ToQString(text), buttons, BoxParent());
    // Plain text makes characters that look like markup show as typed.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return TModalResult::mrYes;
    case QMessageBox::No:
        return TModalResult::mrNo;
    case QMessageBox::Ok:
        return TModalResult::mrOk;
    default:
        return TModalResult::mrCancel;
    }
}

// The extension of a filter with one plain pattern ("*.cnd" gives ".cnd"), or
// nothing.
QString FilterExtension(const std::u16string& filter) {
    // For example "Commands|*.cnd" gives ".cnd"; a filter with several pairs, or a pattern with
    // ';', '?', a space or a bracket, gives nothing.
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    if (parts.size() != 2) return {};
    const QString pattern = parts[1].trimmed();
    static const QRegularExpression plain(QStringLiteral("^\\*\\.[^*?;\\[\\] ]+$"));
    return plain.match(pattern).hasMatch() ? pattern.mid(1) : QString();
}

// The program gives a chosen name the filter's extension by WithExtension, so
// the file a save replaces is the one so named: the question before
// replacing must be about that file, not about the name as typed.
class FileDialog : public QFileDialog {
public:
    FileDialog(QWidget* parent, QString extension)
        : QFileDialog(parent), extension_(std::move(extension)) {}

    void accept() override {
        const QStringList files = selectedFiles();
        // Each accept starts with Qt's own question on. It is turned off only just before
        // accepting a name this dialog has asked about itself.
        setOption(DontConfirmOverwrite, false);
        // Directories, several files, or no extension to add: Qt handles the accept alone.
        if (extension_.isEmpty() || files.size() != 1 || QFileInfo(files[0]).isDir())
            return QFileDialog::accept();
        const QString named =
            ToQString(WithExtension(FromQString(files[0]), FromQString(extension_)));
        // When WithExtension leaves the name unchanged, the typed name is the target, and Qt's own
        // question covers it.
        if (named == files[0]) return QFileDialog::accept();
        const QFileInfo target(named);
        // Declining returns without accepting, so the dialog stays open for another name.
        if (target.exists() &&
            QMessageBox::warning(this, windowTitle(),
                                 QFileDialog::tr("%1 already exists.\nDo you want to replace it?")
                                     .arg(target.fileName()),
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) != QMessageBox::Yes)
            return;
        // Qt's question would be about the typed name, which is not the file being replaced.
        setOption(DontConfirmOverwrite, true);
        QFileDialog::accept();
    }

private:
    QString extension_;
};

bool RunFileDialog(TFileDialog& d, QFileDialog::AcceptMode mode) {
    // Qt's own dialog on every desktop, so that the question before replacing
    // a file is always the one above.
    FileDialog dialog(BoxParent(),
                      mode == QFileDialog::AcceptSave ? FilterExtension(d.Filter) : QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    // Any name may be typed; a save asks before it replaces a file.
    dialog.setFileMode(QFileDialog::AnyFile);
    const QString filter = QtFileFilter(d.Filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    // The dialog opens in the folder of the current file name, with that name already selected.
    if (!d.FileName.empty()) {
        const QFileInfo file(ToQString(d.FileName));
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
    }
    // Cancelling, or accepting with nothing selected, returns false and leaves FileName unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = FromQString(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    return true;
}

} // namespace

QString QtFileFilter(const std::u16string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Items are taken in description/patterns pairs; a last description with no patterns is
    // dropped. An empty filter yields one part and so an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the description's closing parentheses.
        const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
        // For example "Commands|*.cnd;*.txt" gives "Commands (*.cnd *.txt)", while a description
        // already ending in "(*.cnd *.txt)" is kept as it is.
        filters << (description.endsWith(tail) ? description
                                               : description + QLatin1Char(' ') + tail);
    }
    return filters.join(QStringLiteral(";;"));
}

TModalResult QtUi::ConfirmYesNoCancel(const std::u16string& text) {
    return Ask(QMessageBox::Question, QStringLiteral("Confirm"), text,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
}

TModalResult QtUi::ConfirmYesNo(const std::u16string& text) {
    return Ask(QMessageBox::Question, QStringLiteral("Confirm"), text,
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

void QtUi::ShowMessage(const std::u16string& text) {
    const QString title = ToQString(Application.Title);
    QWidget* parent = BoxParent();
    // Without a parent, the primary screen decides whether the text fits.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QString message = ToQString(text);
    // Text too large for a message box goes to a report window, which the unique_ptr deletes after
    // its modal run.
    if (FitsMessageBox(message, *screen, QApplication::font("QMessageBox"))) {
        Ask(QMessageBox::NoIcon, title, text, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const std::unique_ptr<QDialog> report(MakeReportWindow(parent, title, message));
    report->exec();
}

void QtUi::ShowInformation(const std::u16string& text) {
    Ask(QMessageBox::Information, QStringLiteral("Information"), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

void QtUi::ShowError(const std::u16string& text) {
    Ask(QMessageBox::Critical, ToQString(Application.Title), text, QMessageBox::Ok,
        QMessageBox::Ok);
}

bool QtUi::ExecuteOpenDialog(TFileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptOpen);
}

bool QtUi::ExecuteSaveDialog(TFileDialog& dialog) {
    return RunFileDialog(dialog, QFileDialog::AcceptSave);
}

TModalResult QtUi::ShowModal(TForm& form) {
    // The show handler runs before BeginModal. Without a binding no loop runs, and the result is
    // whatever ModalResult already holds.
    form.DoShow();
    form.BeginModal();
    if (FormBinding* binding = FormBinding::Of(form)) binding->ExecModal();
    form.EndModal();
    return form.ModalResult;
}
