#include "platform/LocateProgramFolders.h"

#include "platform/PathText.h"
#include "platform/words/PlatformWords.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace keyloom::platform {

editor::ProgramFolders LocateProgramFolders(const QString& executableFolder) {
    const QString programFolder =
        executableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder;
    const QDir program(programFolder);
    QString resources = programFolder;
    const QString installed = program.filePath(QStringLiteral("../share/keyloom"));
    if (!QFile::exists(program.filePath(QStringLiteral("Location.ini"))) && QDir(installed).exists())
        resources = QDir::cleanPath(installed);
    return {ToPath(programFolder), ToPath(resources), std::string(Words().executableSuffix)};
}

} // namespace keyloom::platform
