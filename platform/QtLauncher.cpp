#include "platform/QtLauncher.h"

#include "platform/PathText.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace keyloom::platform {

bool QtLauncher::OpenDocument(const std::filesystem::path& file, LaunchVerb) {
    // The desktop has one handler per file type; opening a file is how one edits it there.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(file)));
}

bool QtLauncher::StartProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    return QProcess::startDetached(ToQString(program), list);
}

} // namespace keyloom::platform
