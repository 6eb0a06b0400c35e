#pragma once

#include "downloader/link/HidTransport.h"
#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "downloader/link/UsbSettings.h"
#include "sim/SimulatedBus.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace keyloom::downloader {

// The options of Keyferry and keyloom that choose the keypads and their pauses.
struct DeviceOptions {
    std::optional<std::string> simulate; // --simulate KIND
    std::optional<std::string> dump;     // --dump-device OUT (keyloom)
    bool fast = false;                   // --fast: every pause 20 times shorter
};

// Why the options do not go together; empty when they do.
std::string DeviceOptionsProblem(const DeviceOptions& options);

// The keypads a program talks to: USB devices through hidapi, or the simulated keypads of --simulate.
// Both sleep every pause for real, unless --fast makes it a dry run. Every pause lets a window handle
// its events (pump) so that it stays painted.
class DeviceSide {
public:
    DeviceSide(const DeviceOptions& options, link::UsbSettings usb, std::function<void()> pump = {});
    ~DeviceSide();
    DeviceSide(const DeviceSide&) = delete;
    DeviceSide& operator=(const DeviceSide&) = delete;

    // False when the --simulate text was not understood; nothing else is usable then.
    bool ok() const { return link_ != nullptr; }
    const std::string& error() const { return error_; }

    link::KeypadLink& link() { return *link_; }
    // The simulated keypads; null with USB.
    sim::SimulatedBus* bus() { return bus_; }

    // Writes what the first simulated keypad that stored anything stored (--dump-device); an empty
    // file when none did.
    bool WriteDump(const std::filesystem::path& out, std::string& error) const;

private:
    // Declared in the order they depend on each other; destroyed the other way round.
    std::unique_ptr<link::HidTransport> transport_;
    sim::SimulatedBus* bus_ = nullptr;
    std::unique_ptr<link::Pacer> pacer_;
    std::unique_ptr<link::KeypadLink> link_;
    std::string error_;
};

} // namespace keyloom::downloader
