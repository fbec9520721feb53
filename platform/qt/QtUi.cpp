#include "platform/qt/QtUi.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

#include "platform/qt/FormBinding.h"
#include "platform/qt/QtText.h"

namespace {

QWidget* BoxParent() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

TModalResult Ask(QMessageBox::Icon icon, const QString& title, const std::u16string& text,
                 QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    QMessageBox box(icon, title, ToQString(text), buttons, BoxParent());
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

bool RunFileDialog(TFileDialog& d, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(BoxParent());
    dialog.setAcceptMode(mode);
    // Like the platform's default dialogs: any name may be typed, and an
    // existing file is replaced without asking.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString filter = QtFileFilter(d.Filter);
    if (!filter.isEmpty()) dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    if (!d.FileName.empty()) {
        const QFileInfo file(ToQString(d.FileName));
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    d.FileName = FromQString(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    return true;
}

} // namespace

QString QtFileFilter(const std::u16string& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed().replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the description's closing parentheses.
        const QString tail = QStringLiteral("(") + patterns + QStringLiteral(")");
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
    Ask(QMessageBox::NoIcon, ToQString(Application.Title), text, QMessageBox::Ok, QMessageBox::Ok);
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
    form.DoShow();
    form.BeginModal();
    if (FormBinding* binding = FormBinding::Of(form)) binding->ExecModal();
    form.EndModal();
    return form.ModalResult;
}
