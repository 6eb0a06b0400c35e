#include "platform/QtDocumentFolders.h"

#ifdef Q_OS_WIN
#include "platform/PathText.h"

#include <QStandardPaths>
#else
#include "platform/services/HomeFolders.h"
#endif

namespace keyloom::platform {

#ifdef Q_OS_WIN
std::filesystem::path QtDocumentFolders::UserDocuments() const {
    return ToPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

std::filesystem::path QtDocumentFolders::Desktop() const {
    return ToPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}
#else
// Qt takes HOME as it is, relative or unset ("//Documents"): the home's one rule decides instead.
std::filesystem::path QtDocumentFolders::UserDocuments() const {
    return HomeDocumentFolders().UserDocuments();
}

std::filesystem::path QtDocumentFolders::Desktop() const {
    return HomeDocumentFolders().Desktop();
}
#endif

} // namespace keyloom::platform
