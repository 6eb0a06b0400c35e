#pragma once

#include "downloader/forms/CommandLine.h"
#include "downloader/link/HidTransport.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "downloader/link/UsbSettings.h"
#include "sim/SimulatedBus.h"

#include <functional>
#include <memory>
#include <string>

namespace keyloom::downloader::forms {

// The keypads Keyferry talks to: USB devices through hidapi, or the simulated keypads of --simulate,
// with the pauses that suit them (real ones, or with --fast the dry run's). Every pause lets the
// window handle its events (pump) so that it stays painted.
class DeviceSide {
public:
    DeviceSide(const CommandLine& commandLine, link::UsbSettings usb, std::function<void()> pump);
    ~DeviceSide();
    DeviceSide(const DeviceSide&) = delete;
    DeviceSide& operator=(const DeviceSide&) = delete;

    // False when the --simulate text was not understood; nothing else is usable then.
    bool ok() const { return link_ != nullptr; }
    const std::string& error() const { return error_; }

    link::KeypadLink& link() { return *link_; }
    // The simulated keypads; null with USB.
    sim::SimulatedBus* bus() { return bus_; }

private:
    std::unique_ptr<link::HidTransport> transport_;
    sim::SimulatedBus* bus_ = nullptr;
    std::unique_ptr<link::Pacer> pacer_;
    std::unique_ptr<link::KeypadLink> link_;
    std::string error_;
};

} // namespace keyloom::downloader::forms
