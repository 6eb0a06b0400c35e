#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "downloader/link/DeviceKind.h"
#include "downloader/link/HidTransport.h"
#include "downloader/link/Pacer.h"
#include "downloader/link/StreamThreads.h"
#include "downloader/link/UsbSettings.h"

namespace keyloom::link {

// A device of the table that the system lists but that could not be opened for lack of permission.
struct RefusedDevice {
    DeviceKind kind;
    std::string path;
};

// The open report stream: the device and its two threads.
struct ReportStream {
    std::unique_ptr<HidDevice> device;
    std::unique_ptr<ReportReader> reader;
    std::unique_ptr<ReportWriter> writer;
};

// The program's link to the keypad: the device search, feature reports on the handle a search keeps
// open, and the report stream. Called from one thread (the main thread), one call at a time.
class KeypadLink {
public:
    KeypadLink(HidTransport& transport, Pacer& pacer, UsbSettings settings = {});
    ~KeypadLink();
    KeypadLink(const KeypadLink&) = delete;
    KeypadLink& operator=(const KeypadLink&) = delete;

    // Walks the HID interfaces and returns the kind found: Conflict when two different kinds are
    // attached (or the HID service is missing), None when no known device answers. Two devices of
    // one kind count as that kind (the path is then the last one's). With keepOpen the first device
    // found wins and its handle stays open for feature reports until CloseEnumeration. Devices of the
    // table that could not be opened for lack of permission are listed in RefusedDevices(). A search
    // first closes whatever handle or stream the link still holds.
    DeviceKind EnumerateDevices(bool keepOpen);
    void CloseEnumeration();
    // The system paths of the attached devices of the table, as listed; none is opened. A cheap look
    // for keypads plugged in or removed.
    std::vector<std::string> ListKeypads();

    // Sends 00 01 b 00 00 00 as a feature report on the kept handle, then waits 10 ms. True when sent.
    bool SendFeatureByte(std::uint8_t b);
    // Reads the 9- or 6-byte feature report with report ID 0 on the kept handle (byte 0 is the ID).
    // True when read.
    bool ReadFeature9(std::array<std::uint8_t, 9>& out);
    bool ReadFeature6(std::array<std::uint8_t, 6>& out);

    // Opens the device of the last search for a report stream and starts its reader and writer. Fails
    // while a handle is kept or a stream is open, and when the device cannot be opened.
    bool OpenStream(StreamMode mode);
    // Stops both threads, waits for them to end, then closes the device.
    void CloseStream();

    // Queue the bytes of a text (up to its first 0 byte) or a batch for the writer, then wait 10 ms.
    // False when no stream is open or the batch does not fit the writer's ring; nothing is queued then.
    bool SendText(std::string_view text);
    bool SendBytes(std::span<const std::uint8_t> data);

    // Before a wait for an answer ends in failure: lets the answer have `span` (as the pacer paces
    // it) from when the request really went out, however late the writer sent it, then takes in
    // whatever the system already holds, however late the reader is. Bounded by a second.
    void CatchUp(std::chrono::milliseconds span);

    // Received bytes waiting (0 without a stream); the oldest of them, removed (0 when none).
    std::size_t BytesAvailable() const;
    std::uint8_t TakeByte();

    // Bytes still to be written by the stream's writer, or a report on its way.
    bool OutputPending() const;
    // The device refused a report of the open stream: bytes queued for it were lost.
    bool OutputLost() const;
    // What is queued from now on sends the keypad away: it restarts, leaving the bus, on it. The system
    // may tell of that leaving before it answers the report, and then tells the report as refused or
    // never answers it. LostBeforeParting tells the losses that cannot be so: bytes queued before the
    // mark that did not reach the device (or have not yet).
    void MarkParting();
    bool LostBeforeParting() const;
    bool StreamOpen() const { return stream_.device != nullptr; }
    bool HoldsHandle() const { return kept_ != nullptr; }
    const std::string& DevicePath() const { return path_; }
    const std::vector<RefusedDevice>& RefusedDevices() const { return refused_; }
    // The system's words for the last device call that failed (an open, a feature report, a report
    // of the stream); empty when the system gave none.
    const std::string& LastError() const { return lastError_; }
    Pacer& pacer() const { return pacer_; }
    const UsbSettings& settings() const { return settings_; }

private:
    bool Load();
    void Unload();
    bool ReadFeature(std::span<std::uint8_t> out);
    bool Kept(bool succeeded, const HidDevice* device);

    HidTransport& transport_;
    Pacer& pacer_;
    UsbSettings settings_;
    bool loaded_ = false;
    std::string path_;
    std::unique_ptr<HidDevice> kept_;
    ReportStream stream_;
    std::uint64_t partingFrom_ = 0; // the writer's count of queued bytes at MarkParting
    std::vector<RefusedDevice> refused_;
    std::string lastError_;
};

} // namespace keyloom::link
