#include "platform/QtFileDialogs.h"

#include "platform/PathText.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace keyloom::platform {

namespace {

// Qt's own dialog reads a typed name with a double quote as a list of names and would save under
// another name than the one typed. Such a name is refused: Windows allows no '"' in a name either,
// and the editor hands the path to Keyferry in double quotes.
class FileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override {
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (acceptMode() == AcceptSave && edit && edit->text().contains(QLatin1Char('"'))) {
            QMessageBox::warning(this, windowTitle(), QStringLiteral("A file name cannot contain \"."));
            return;
        }
        QFileDialog::accept();
    }
};

} // namespace

QStringList NameFiltersFrom(const std::string& filter) {
    QStringList result;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns);
    }
    return result;
}

std::optional<std::filesystem::path> QtFileDialogs::ChooseFileToOpen(const editor::FileDialogState& dialog) {
    return Choose(dialog, false);
}

std::optional<std::filesystem::path> QtFileDialogs::ChooseFileToSave(const editor::FileDialogState& dialog) {
    return Choose(dialog, true);
}

std::optional<std::filesystem::path> QtFileDialogs::Choose(const editor::FileDialogState& state, bool save) {
    FileDialog dialog(parent_, QString::fromStdString(state.title), ToQString(state.initialFolder));
    dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !state.confirmOverwrite);
    const QStringList filters = NameFiltersFrom(state.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(QString::fromStdString(state.defaultExtension));
    if (!state.fileName.empty()) dialog.selectFile(QString::fromStdString(state.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToPath(dialog.selectedFiles().constFirst());
}

} // namespace keyloom::platform
