#include "sim/SimulatedBus.h"

#include <algorithm>

namespace keyloom::sim {

namespace {

const link::HidInterface kForeignDevice{"sim/keyboard", 0x0001, 0x0001};

class SimulatedHandle final : public link::HidDevice {
public:
    SimulatedHandle(SimulatedKeypad& keypad, Connection connection)
        : keypad_(keypad), connection_(connection) {}
    ~SimulatedHandle() override { keypad_.Disconnect(connection_); }
    SimulatedHandle(const SimulatedHandle&) = delete;
    SimulatedHandle& operator=(const SimulatedHandle&) = delete;

    bool SetFeature(std::span<const std::uint8_t> report) override {
        return keypad_.SetFeature(connection_, report);
    }
    bool GetFeature(std::span<std::uint8_t> report) override {
        return keypad_.GetFeature(connection_, report);
    }
    bool WriteReport(std::span<const std::uint8_t> report) override {
        return keypad_.Write(connection_, report);
    }
    int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
        return keypad_.Read(connection_, report, timeout);
    }

private:
    SimulatedKeypad& keypad_;
    const Connection connection_;
};

} // namespace

SimulatedBus::SimulatedBus(const std::vector<DeviceConfig>& devices, link::UsbSettings usb) : usb_(usb) {
    for (const DeviceConfig& config : devices) {
        keypads_.push_back(std::make_unique<SimulatedKeypad>(config, static_cast<int>(keypads_.size())));
    }
}

std::vector<link::HidInterface> SimulatedBus::Enumerate() {
    std::vector<link::HidInterface> listing{kForeignDevice};
    if (!serviceAvailable_) return {};
    for (const auto& keypad : keypads_) {
        if (keypad->Present()) listing.push_back(keypad->Listing(usb_));
    }
    return listing;
}

link::OpenResult SimulatedBus::Open(const std::string& path, link::HidAccess access) {
    link::OpenStatus status = link::OpenStatus::NotFound;
    for (const auto& keypad : keypads_) {
        const auto connection = keypad->Connect(path, access, status);
        if (connection) return {std::make_unique<SimulatedHandle>(*keypad, *connection), status, {}};
        if (status != link::OpenStatus::NotFound) break;
    }
    return {nullptr, status, {}};
}

std::vector<std::uint8_t> SimulatedBus::StoredBytes() const {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < keypads_.size() && bytes.empty(); ++i)
        bytes = keypads_[i]->Dump();
    return bytes;
}

bool SimulatedBus::Idle() const {
    return std::all_of(keypads_.begin(), keypads_.end(), [](const auto& keypad) { return keypad->Idle(); });
}

} // namespace keyloom::sim
