/*
 * Asks for a save path and shows errors through Qt's modal dialogs. Each dialog is built for one
 * call and blocks it until the user answers.
 */
#include "viewer/forms/ViewerDialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace keyloom::viewer::forms {

QString QtViewerDialogs::ChooseFileToSave(QWidget* parent, const SaveDialogSettings& settings) {
    QFileDialog dialog(parent, settings.title, settings.folder);
    dialog.setObjectName("SaveDialog1");
    dialog.setAccessibleName(settings.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(settings.filters);
    dialog.setDefaultSuffix(settings.defaultSuffix);
    // An accepted dialog with no selection counts as cancelled, since constFirst needs a non-empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

void QtViewerDialogs::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QString(), text);
}

} // namespace keyloom::viewer::forms
