#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "downloader/link/FirmwareGeometry.h"
#include "downloader/link/HidTransport.h"
#include "downloader/link/StreamThreads.h"
#include "sim/RecordParser.h"
#include "sim/SimulationSetup.h"

namespace keyloom::sim {

// A host handle's view of the device: the identity it was opened under and what it may do. A handle
// of an earlier identity is dead, as a real device's handle is after the device left the bus.
struct Connection {
    unsigned generation;
    link::HidAccess access;
};

// One simulated keypad. It answers as the device of its current kind would, changes identity when a
// command restarts it, and keeps what it stored. Every member is safe to call from any thread.
class SimulatedKeypad {
public:
    static constexpr std::size_t kFlashSize = link::kFlashSize;
    static constexpr std::size_t kBlockSize = link::kFirmwareBlockSize;
    static constexpr std::size_t kChunkSize = link::kFirmwareChunkSize;

    SimulatedKeypad(DeviceConfig config, int index);

    link::DeviceKind Kind() const;
    bool Present() const;
    // The system path of the current identity; every re-appearance gets a new one.
    std::string Path() const;
    link::HidInterface Listing(const link::UsbSettings& usb) const;
    const DeviceConfig& config() const { return config_; }

    // The stored definition from its first E4 to the final E5 (PRG/TMode E2 prefixes removed); empty
    // when none was stored or it was erased.
    std::vector<std::uint8_t> StoredDefinition() const;
    std::vector<std::uint8_t> Flash() const;
    bool FirmwareWritten() const;
    // What --dump-device writes: the flash once firmware was burnt, else the stored definition.
    std::vector<std::uint8_t> Dump() const;
    // Bytes that made no sense to the device (unknown commands, broken records).
    int ProtocolErrors() const;
    std::size_t BytesReceived() const;
    int Reappearances() const;
    // No input report is on its way to the host: none queued, and the last one delivered has been
    // taken in (the reader has come back for the next).
    bool Idle() const;

    // The host side, for the bus's handles.
    std::optional<Connection> Connect(const std::string& path, link::HidAccess access,
                                      link::OpenStatus& status);
    void Disconnect(const Connection& connection);
    bool SetFeature(const Connection& connection, std::span<const std::uint8_t> report);
    bool GetFeature(const Connection& connection, std::span<std::uint8_t> report);
    bool Write(const Connection& connection, std::span<const std::uint8_t> report);
    int Read(const Connection& connection, std::span<std::uint8_t> report, std::chrono::microseconds timeout);

private:
    std::string PathLocked() const;
    bool Alive(const Connection& connection) const;
    std::optional<link::StreamMode> Stream() const;
    bool Receive(); // counts one received byte; false once the device has gone silent
    // After a report: leaves the bus when a byte of it was the unplug's. Whether the host hears of the
    // report as taken (false with leftfirst when the device left or restarted on it).
    bool Answered(unsigned generationBefore);
    bool Silent() const;
    void FeedStream(std::uint8_t byte);
    void RunCommand(std::uint8_t code, std::span<const std::uint8_t> args);
    void RunBlockCommand(std::uint8_t code, std::span<const std::uint8_t> args);
    void OnRecord(Record record);
    void Answer(std::uint8_t code, std::vector<std::uint8_t> bytes);
    void Reappear(link::DeviceKind kind);

    const DeviceConfig config_;
    const int index_;
    const ModelInfo& model_;
    link::DeviceKind homeKind_; // the identity a reboot returns to

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    link::DeviceKind kind_;
    unsigned generation_ = 0;
    bool present_ = true;
    bool unplugging_ = false; // the report being taken carries the unplug's byte
    int reappearances_ = 0;
    std::size_t received_ = 0;
    int errors_ = 0;

    enum class StreamState { Idle, Command, Record };
    StreamState streamState_ = StreamState::Idle;
    std::vector<std::uint8_t> command_;
    RecordParser records_;
    std::vector<std::uint8_t> pendingDefinition_;
    std::vector<std::uint8_t> storedDefinition_;

    std::vector<std::uint8_t> flash_;
    std::array<std::uint8_t, kBlockSize> block_{};
    int chunks_ = 0;
    bool firmwareWritten_ = false;

    std::deque<std::vector<std::uint8_t>> input_;
    bool unconfirmed_ = false;
    int openStreams_ = 0;
};

} // namespace keyloom::sim
