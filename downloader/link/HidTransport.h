#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::link {

// One HID interface as the system lists it.
struct HidInterface {
    std::string path;
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
};

// The browser's devices are "webhid:N": a number of the page's, which names nothing the user knows.
inline constexpr std::string_view kWebHidPathPrefix = "webhid:";
// " at PATH", for a message about the device; nothing where the path would tell the user nothing.
inline std::string AtPath(const std::string& path) {
    return path.starts_with(kWebHidPathPrefix) ? std::string() : " at " + path;
}

enum class HidAccess {
    Attributes, // feature reports only (searches, identification)
    ReadWrite,  // also input and output reports (report streams)
};

enum class OpenStatus { Opened, NotFound, AccessRefused, Failed };

// An open device; destroying it closes it. Every report, in both directions, starts with its report
// ID in byte 0 (0 for the keypads), whether or not the system's own calls carry it.
// WriteReport and ReadReport may run on two threads at once; the other calls come from one thread.
class HidDevice {
public:
    virtual ~HidDevice() = default;

    // The whole report, report ID included. True when the device took it.
    virtual bool SetFeature(std::span<const std::uint8_t> report) = 0;
    // report[0] names the report ID; the report is read over the whole span (bytes the device did not
    // send are 0). True when it was read.
    virtual bool GetFeature(std::span<std::uint8_t> report) = 0;
    virtual bool WriteReport(std::span<const std::uint8_t> report) = 0;
    // Waits at most timeout for one input report. Returns the number of bytes stored (report ID
    // included), 0 on a time-out, negative when the device failed (unplugged, closed).
    virtual int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) = 0;
    // The system's own words for the last call that failed; empty when none did or it gave none.
    virtual std::string LastError() const { return {}; }
};

struct OpenResult {
    std::unique_ptr<HidDevice> device; // set when status is Opened
    OpenStatus status = OpenStatus::Failed;
    std::string error; // the system's words when it was not opened
};

// The system's HID service.
class HidTransport {
public:
    virtual ~HidTransport() = default;

    // Makes the service usable; false when it cannot be.
    virtual bool Load() = 0;
    virtual std::vector<HidInterface> Enumerate() = 0;
    virtual OpenResult Open(const std::string& path, HidAccess access) = 0;
};

// The system's own service: hidapi on the desktops, WebHID in the browser.
std::unique_ptr<HidTransport> MakeSystemHidTransport();

} // namespace keyloom::link
