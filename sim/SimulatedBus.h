#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "downloader/link/HidTransport.h"
#include "downloader/link/UsbSettings.h"
#include "sim/SimulatedKeypad.h"
#include "sim/SimulationSetup.h"

namespace keyloom::sim {

// The HID service of a computer with the simulated keypads attached (and one foreign HID device, as
// every computer has). It must outlive the handles it gives out.
class SimulatedBus final : public link::HidTransport {
public:
    explicit SimulatedBus(const std::vector<DeviceConfig>& devices, link::UsbSettings usb = {});

    bool Load() override { return serviceAvailable_; }
    std::vector<link::HidInterface> Enumerate() override;
    link::OpenResult Open(const std::string& path, link::HidAccess access) override;

    // A computer whose HID service cannot be loaded.
    void SetServiceAvailable(bool available) { serviceAvailable_ = available; }
    std::size_t DeviceCount() const { return keypads_.size(); }
    SimulatedKeypad& Device(std::size_t index) { return *keypads_.at(index); }
    const SimulatedKeypad& Device(std::size_t index) const { return *keypads_.at(index); }
    // What the first keypad that stored anything stored (SimulatedKeypad::Dump); empty when none did.
    std::vector<std::uint8_t> StoredBytes() const;
    // No keypad has an answer on its way to the host.
    bool Idle() const;

private:
    link::UsbSettings usb_;
    std::vector<std::unique_ptr<SimulatedKeypad>> keypads_;
    std::atomic<bool> serviceAvailable_{true};
};

} // namespace keyloom::sim
