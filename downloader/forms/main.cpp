// Keyferry, the download utility: sends a definition or firmware to the keypad.
#include "CommandLine.h"
#include "LocateProgramFolders.h"
#include "Prompts.h"
#include "QtDocumentFolders.h"
#include "QtLauncher.h"
#include "TfrmMain.h"
#include "downloader/app/DriveFinder.h"
#include "downloader/link/HidapiTransport.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "sim/SimulatedBus.h"
#include "sim/SimulationSpec.h"

#include <QApplication>

#include <iostream>
#include <memory>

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

    // USB devices, or for demonstrations and dry runs the simulated keypads.
    std::unique_ptr<link::HidTransport> transport;
    if (commandLine.simulate) {
        const sim::SimulationSpec spec = sim::ParseSimulationSpec(*commandLine.simulate);
        if (!spec.ok()) return Refuse(prompts, "--simulate " + *commandLine.simulate + ": " + spec.error);
        transport = std::make_unique<sim::SimulatedBus>(spec.devices);
    } else {
        transport = std::make_unique<link::HidapiTransport>();
    }
    // Pauses sleep for real but keep the window painted; clicks wait until the command is done.
    link::SleepingPacer pacer(commandLine.fast ? link::SleepingPacer::kFastDivisor : 1,
                              [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    link::KeypadLink keypadLink(*transport, pacer);
    downloader::LinuxDriveFinder drives;
    platform::QtLauncher launcher;
    platform::QtDocumentFolders documents;

    keyferry::TfrmMain form({keypadLink, drives, prompts, launcher, documents},
                            platform::LocateProgramFolders());
    form.FormCreate(commandLine.arguments);
    form.show();
    return QApplication::exec();
}
