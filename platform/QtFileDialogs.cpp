#include "platform/QtFileDialogs.h"

#include "platform/PathText.h"
#include "platform/QtMessageBoxes.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QSplitter>
#include <QTreeView>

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

// "*.ckd" as "*.[cC][kK][dD]": the names here tell case apart, the filters of the programs do not.
QString AnyCasePattern(const QString& pattern) {
    if (pattern == QStringLiteral("*.*")) return QStringLiteral("*");
    QString result;
    for (const QChar c : pattern) {
        if (c.toLower() != c.toUpper()) {
            result += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
        } else {
            result += c;
        }
    }
    return result;
}

constexpr int kDialogWidth = 820;
constexpr int kDialogHeight = 500;
constexpr int kNameColumnWidth = 380;
constexpr int kPlacesWidth = 170;

} // namespace

QStringList NameFiltersFrom(const std::string& filter) {
    QStringList result;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            patterns << AnyCasePattern(pattern.trimmed());
        // The dialog hides this last parenthesis and shows the description as the program wrote it.
        result << QStringLiteral("%1 (%2)").arg(parts[i].trimmed(), patterns.join(QLatin1Char(' ')));
    }
    return result;
}

std::optional<std::filesystem::path> QtFileDialogs::ChooseFileToOpen(const FileDialogState& dialog) {
    return Choose(dialog, false);
}

std::optional<std::filesystem::path> QtFileDialogs::ChooseFileToSave(const FileDialogState& dialog) {
    return Choose(dialog, true);
}

std::optional<std::filesystem::path> QtFileDialogs::Choose(const FileDialogState& state, bool save) {
    const QString title = QString::fromStdString(state.title);
    FileDialog dialog(OwnerWindow(parent_), title, ToQString(state.initialFolder));
    const QString name = QString::fromStdString(state.name);
    dialog.setObjectName(!name.isEmpty() ? name
                         : save          ? QStringLiteral("SaveDialog")
                                         : QStringLiteral("OpenDialog"));
    dialog.setAccessibleName(title);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !state.confirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Room for whole names: the details view with a wide name column in a dialog wide enough for it.
    dialog.setViewMode(QFileDialog::Detail);
    dialog.resize(dialog.size().expandedTo(QSize(kDialogWidth, kDialogHeight)));
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView")))
        files->header()->resizeSection(0, kNameColumnWidth);
    if (auto* places = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
        places->setSizes({kPlacesWidth, dialog.width() - kPlacesWidth});
    const QStringList filters = NameFiltersFrom(state.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (state.filterIndex >= 1 && state.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[state.filterIndex - 1]);
    }
    dialog.setDefaultSuffix(QString::fromStdString(state.defaultExtension));
    if (!state.fileName.empty()) dialog.selectFile(QString::fromStdString(state.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return ToPath(dialog.selectedFiles().constFirst());
}

} // namespace keyloom::platform
