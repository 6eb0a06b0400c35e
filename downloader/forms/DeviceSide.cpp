/*
 * Puts together the parts a keypad session needs, in the order they depend on each other: a
 * transport, a pacer, then the link built on both. The command line picks the simulated bus or
 * hidapi for the transport. The pacer runs the pump after its pauses, which lets the window handle
 * its events.
 */
#include "downloader/forms/DeviceSide.h"

#include "downloader/link/HidapiTransport.h"
#include "sim/DryRunPacer.h"
#include "sim/SimulationSetup.h"

namespace keyloom::downloader::forms {

namespace {

// The dry run's pauses, with the window's events handled after each.
class PumpingDryRunPacer final : public link::Pacer {
public:
    PumpingDryRunPacer(const sim::SimulatedBus& bus, std::function<void()> pump)
        : dryRun_(bus), pump_(std::move(pump)) {}

    void Watch(const link::KeypadLink& link) { dryRun_.Watch(link); }
    void Wait(std::chrono::milliseconds pause) override {
        dryRun_.Wait(pause);
        if (pump_) pump_();
    }
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override {
        return dryRun_.StreamSpan(pause);
    }

private:
    sim::DryRunPacer dryRun_;
    std::function<void()> pump_;
};

} // namespace

DeviceSide::DeviceSide(const CommandLine& commandLine, link::UsbSettings usb, std::function<void()> pump) {
    // The dry run's pacer must exist before the link, yet Watch needs the finished link. This
    // pointer keeps the derived type at hand until then, as pacer_ knows only the base class.
    PumpingDryRunPacer* dryRun = nullptr;
    if (commandLine.simulate) {
        const sim::SimulationSetup setup = sim::ParseSimulationSetup(*commandLine.simulate);
        if (!setup.ok()) {
            error_ = "--simulate " + *commandLine.simulate + ": " + setup.error;
            // Leaves link_ null, which is what ok() tests.
            return;
        }
        auto bus = std::make_unique<sim::SimulatedBus>(setup.devices, usb);
        bus_ = bus.get();
        transport_ = std::move(bus);
        if (commandLine.fast) {
            auto pacer = std::make_unique<PumpingDryRunPacer>(*bus_, std::move(pump));
            dryRun = pacer.get();
            pacer_ = std::move(pacer);
        }
    } else {
        transport_ = std::make_unique<link::HidapiTransport>();
    }
    // Reached with USB and with a simulation that is not fast; pump was moved away only where
    // pacer_ is already set.
    if (!pacer_) pacer_ = std::make_unique<link::SleepingPacer>(1, std::move(pump));
    link_ = std::make_unique<link::KeypadLink>(*transport_, *pacer_, usb);
    if (dryRun) dryRun->Watch(*link_);
}

DeviceSide::~DeviceSide() = default;

} // namespace keyloom::downloader::forms
