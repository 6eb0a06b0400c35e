// Keyferry, the download utility: sends a definition or firmware to the keypad.
#include "CommandLine.h"
#include "DeviceSide.h"
#include "KeyferryFolders.h"
#include "LocateProgramFolders.h"
#include "Prompts.h"
#include "QtDocumentFolders.h"
#include "QtLauncher.h"
#include "TfrmMain.h"
#include "downloader/app/DriveFinder.h"

#include <QApplication>

#include <iostream>

using namespace keyloom;

namespace {

int Refuse(keyferry::Prompts& prompts, const std::string& reason) {
    std::cerr << "Keyferry: " << reason << "\n";
    prompts.ShowMessage(nullptr, reason, "Keyferry", keyferry::MessageIcon::Warning);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Keyferry"));

    std::vector<std::string> arguments;
    for (const QString& argument : QApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const keyferry::CommandLine commandLine = keyferry::ParseCommandLine(arguments);
    keyferry::QtPrompts prompts;
    if (!commandLine.ok()) return Refuse(prompts, commandLine.error);

    platform::QtDocumentFolders documents;
    const keyferry::KeyferryFolders folders =
        keyferry::PrepareKeyferryFolders(platform::LocateProgramFolders(), documents);
    // Pauses keep the window painted; clicks made meanwhile wait for the command's end.
    keyferry::DeviceSide devices(commandLine, keyferry::ReadUsbSettings(folders.KeyferryIni()),
                                 [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    if (!devices.ok()) return Refuse(prompts, devices.error());
    downloader::LinuxDriveFinder drives;
    platform::QtLauncher launcher;

    keyferry::TfrmMain form({devices.link(), drives, prompts, launcher}, folders);
    form.FormCreate(commandLine.arguments);
    form.show();
    return QApplication::exec();
}
