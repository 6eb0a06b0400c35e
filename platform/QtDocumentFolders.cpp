#include "platform/QtDocumentFolders.h"

#include "platform/PathText.h"

#include <QDir>
#include <QStandardPaths>

namespace keyloom::platform {

std::filesystem::path QtDocumentFolders::UserDocuments() const {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty()) documents = QDir::homePath();
    return ToPath(documents);
}

std::filesystem::path QtDocumentFolders::Desktop() const {
    return ToPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

} // namespace keyloom::platform
