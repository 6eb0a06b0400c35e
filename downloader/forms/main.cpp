// Keyferry, the download utility: sends a definition or firmware to the keypad.
#include "downloader/app/CommandLine.h"
#include "downloader/app/DeviceSide.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/app/KeyferryFolders.h"
#include "downloader/forms/KeyferryWindow.h"
#include "platform/LocateProgramFolders.h"
#include "platform/PathText.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtFileDialogs.h"
#include "platform/QtLauncher.h"
#include "platform/QtMessageBoxes.h"
#include "platform/services/ProgramNames.h"

#include <QApplication>

#include <iostream>

using namespace keyloom;

namespace {

// Reports on stderr as well as in a box, so that a start from a terminal leaves a trace. The
// returned 2 becomes the exit status of main.
int Refuse(platform::MessageBoxes& boxes, const std::string& reason) {
    std::cerr << platform::kKeyferryName << ": " << reason << "\n";
    boxes.Show(reason, std::string(platform::kKeyferryName), platform::BoxIcon::Warning);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // Must come before any message box or window, as Qt widgets need a live application object.
    QApplication app(argc, argv);
    QApplication::setApplicationName(platform::QStringOf(platform::kKeyferryName));

    std::vector<std::string> arguments;
    // Qt takes its own options out of the list when the application is built, so the arguments are
    // read from it and not from argv; mid(1) drops the program name.
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const downloader::CommandLine commandLine = downloader::ParseCommandLine(arguments);
    platform::QtMessageBoxes boxes;
    if (!commandLine.ok()) return Refuse(boxes, commandLine.error);

    platform::QtDocumentFolders documents;
    // The folders come before the devices because the USB settings are read from the ini file
    // inside them.
    const downloader::KeyferryFolders folders =
        downloader::PrepareKeyferryFolders(platform::LocateProgramFolders(), documents);
    // Pauses keep the window painted; clicks made meanwhile wait for the command's end.
    downloader::DeviceSide devices(
        commandLine.device, downloader::ReadUsbSettings(folders.KeyferryIni()),
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    if (!devices.ok()) return Refuse(boxes, devices.error());
    downloader::LinuxDriveFinder drives;
    platform::QtLauncher launcher;
    platform::QtFileDialogs dialogs;

    // Locals are destroyed in reverse order, so the window goes before the devices, drives and
    // launcher it was given.
    downloader::forms::KeyferryWindow form({devices.link(), drives, boxes, dialogs, launcher}, folders);
    // The parent can be set only now that the window exists; the refusals above are shown without
    // one.
    boxes.SetParent(&form);
    dialogs.SetParent(&form);
    form.start(commandLine.arguments);
    form.show();
    return QApplication::exec();
}
