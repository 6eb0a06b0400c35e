// Keyferry, the download utility: sends a definition or firmware to the keypad.
#include "downloader/app/CommandLine.h"
#include "downloader/app/DeviceSide.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/app/KeyferryFolders.h"
#include "downloader/forms/Prompts.h"
#include "downloader/forms/TfrmMain.h"
#include "platform/LocateProgramFolders.h"
#include "platform/QtDocumentFolders.h"
#include "platform/QtLauncher.h"

#include <QApplication>

#include <iostream>

using namespace keyloom;

namespace {

int Refuse(downloader::forms::Prompts& prompts, const std::string& reason) {
    std::cerr << "Keyferry: " << reason << "\n";
    prompts.ShowMessage(nullptr, reason, "Keyferry", downloader::forms::MessageIcon::Warning);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keyferry"));

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const downloader::CommandLine commandLine = downloader::ParseCommandLine(arguments);
    downloader::forms::QtPrompts prompts;
    if (!commandLine.ok()) return Refuse(prompts, commandLine.error);

    platform::QtDocumentFolders documents;
    const downloader::KeyferryFolders folders =
        downloader::PrepareKeyferryFolders(platform::LocateProgramFolders(), documents);
    // Pauses keep the window painted; clicks made meanwhile wait for the command's end.
    downloader::DeviceSide devices(
        commandLine.device, downloader::ReadUsbSettings(folders.KeyferryIni()),
        [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    if (!devices.ok()) return Refuse(prompts, devices.error());
    downloader::LinuxDriveFinder drives;
    platform::QtLauncher launcher;

    downloader::forms::TfrmMain form({devices.link(), drives, prompts, launcher}, folders);
    form.FormCreate(commandLine.arguments);
    form.show();
    return QApplication::exec();
}
