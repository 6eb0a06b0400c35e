/*
 * Resolves the program's folders from the given folder or, if that is empty, from Qt's application
 * folder, which needs a QCoreApplication.
 */
#include "platform/LocateProgramFolders.h"

#include "platform/PathText.h"

#include <QCoreApplication>

namespace keyloom::platform {

ProgramFolders LocateProgramFolders(const QString& executableFolder) {
    return ProgramFoldersAt(
        ToPath(executableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder));
}

} // namespace keyloom::platform
