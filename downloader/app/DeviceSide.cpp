/*
 * Turns the command-line options into a working keypad link: a transport, simulated or hidapi,
 * then a pacer, then a KeypadLink made from the two. A simulation text that does not parse ends
 * the constructor early with error_ set and no link, so ok() has to be checked before link() is
 * used. DeviceOptionsProblem tests the option pairs separately; the constructor does not call it
 * and ignores fast when simulate is absent.
 */
#include "downloader/app/DeviceSide.h"

#include "definition/SafeFile.h"
#include "sim/DryRunPacer.h"
#include "sim/SimulationSetup.h"

namespace keyloom::downloader {

std::string DeviceOptionsProblem(const DeviceOptions& options) {
    // A dry run must never pace a real keypad's download.
    if (options.fast && !options.simulate)
        return "--fast is for dry runs against simulated keypads: add --simulate KIND";
    if (options.dump && !options.simulate)
        return "--dump-device reads a simulated keypad: add --simulate KIND";
    return {};
}

DeviceSide::DeviceSide(const DeviceOptions& options, link::UsbSettings usb, std::function<void()> pump) {
    sim::DryRunPacer* dryRun = nullptr;
    if (options.simulate) {
        const sim::SimulationSetup setup = sim::ParseSimulationSetup(*options.simulate);
        if (!setup.ok()) {
            error_ = "--simulate " + *options.simulate + ": " + setup.error;
            return;
        }
        auto bus = std::make_unique<sim::SimulatedBus>(setup.devices, usb);
        // Taken before the move below: transport_ then owns the bus but knows it only as a
        // HidTransport, while WriteDump needs the simulated type.
        bus_ = bus.get();
        transport_ = std::move(bus);
        if (options.fast) {
            auto pacer =
                std::make_unique<sim::DryRunPacer>(*bus_, link::SleepingPacer::kFastDivisor, std::move(pump));
            dryRun = pacer.get();
            pacer_ = std::move(pacer);
        }
    } else {
        transport_ = link::MakeSystemHidTransport();
    }
    // Reached with USB, and with a simulation that is not fast. In both cases pump has not been
    // moved from yet.
    if (!pacer_) pacer_ = std::make_unique<link::SleepingPacer>(1, std::move(pump));
    link_ = std::make_unique<link::KeypadLink>(*transport_, *pacer_, usb);
    // The link needs a pacer to be built, so the dry-run pacer can be told of the link only
    // afterwards.
    if (dryRun) dryRun->Watch(*link_);
}

DeviceSide::~DeviceSide() = default;

bool DeviceSide::WriteDump(const std::filesystem::path& out, std::string& error) const {
    // With USB there is no bus, so the bytes are empty and an empty file is written.
    const std::vector<std::uint8_t> bytes = bus_ ? bus_->StoredBytes() : std::vector<std::uint8_t>();
    if (!definition::WriteFileAtomically(out, std::string(bytes.begin(), bytes.end()), &error)) {
        error = "cannot write " + out.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace keyloom::downloader
