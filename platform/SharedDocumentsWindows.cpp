/*
 * Finds the shared documents folder on Windows from the PUBLIC environment variable.
 */
#include "platform/QtDocumentFolders.h"

#include "platform/PathText.h"

#include <QDir>
#include <QProcessEnvironment>

namespace keyloom::platform {

// The Public Documents folder of Windows.
std::filesystem::path SharedDocumentsFolder() {
    QString publicFolder = QProcessEnvironment::systemEnvironment().value(QStringLiteral("PUBLIC"));
    // An empty value counts as unset; without this the result would be a relative path.
    if (publicFolder.isEmpty()) publicFolder = QStringLiteral("C:/Users/Public");
    return ToPath(QDir(publicFolder).filePath(QStringLiteral("Documents")));
}

} // namespace keyloom::platform
