/*
 * Answers the dialogs' requests with Qt's message boxes and file dialog and the desktop's file
 * manager. The boxes and the file dialog take their parent from ParentOr at each call, so a parent
 * set later counts from the next one.
 */
#include "editor/dialogs/DialogPlatform.h"

#include "editor/dialogs/WidgetNaming.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace keyloom::editor::dialogs {

namespace {

// Falls back to the active window, which may be null too; the box then has no parent.
QWidget* ParentOr(QWidget* parent) {
    return parent ? parent : QApplication::activeWindow();
}

} // namespace

void QtDialogPlatform::ShowError(std::string_view text) {
    QMessageBox::critical(ParentOr(parent_), QApplication::applicationDisplayName(), FromUtf8(text),
                          QMessageBox::Ok);
}

void QtDialogPlatform::ShowInformation(std::string_view text) {
    QMessageBox::information(ParentOr(parent_), QApplication::applicationDisplayName(), FromUtf8(text),
                             QMessageBox::Ok);
}

std::optional<std::string> QtDialogPlatform::ChooseTargetFile(const std::string& initialFolder) {
    QFileDialog dialog(ParentOr(parent_));
    dialog.setObjectName("OpenDialog1");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(QString::fromStdString(initialFolder));
    // Files here tell case apart, so the CKD filter names both spellings; "*" is every file.
    const QStringList filters = {"CKD Files (*.CKD *.ckd)", "All Files (*)"};
    dialog.setNameFilters(filters);
    // Starts with all files listed, so targets other than CKD files show at once.
    dialog.selectNameFilter(filters[1]);
    // Cancelling and an empty selection both give nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

void QtDialogPlatform::OpenFolder(const std::string& folder) {
    // fromLocalFile builds a file URL from the plain path, so characters such as '#' stay part of
    // it.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

} // namespace keyloom::editor::dialogs
