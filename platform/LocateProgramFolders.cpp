#include "platform/LocateProgramFolders.h"

#include "platform/PathText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace keyloom::platform {

ProgramFolders LocateProgramFolders(const QString& executableFolder) {
    const QString programFolder =
        executableFolder.isEmpty() ? QCoreApplication::applicationDirPath() : executableFolder;
    const QDir program(programFolder);
    QString resources = programFolder;
    const QString installed = program.filePath(QStringLiteral("../share/keyloom"));
    if (!QFile::exists(program.filePath(QStringLiteral("Location.ini"))) && QDir(installed).exists())
        resources = QDir::cleanPath(installed);
#ifdef Q_OS_WIN
    const std::string suffix = ".exe";
#else
    const std::string suffix;
#endif
    return {ToPath(programFolder), ToPath(resources), suffix};
}

} // namespace keyloom::platform
