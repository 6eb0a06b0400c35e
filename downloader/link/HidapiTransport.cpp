#include "downloader/link/HidapiTransport.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <hidapi.h>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace keyloom::link {

namespace {

// hidapi 0.13 keeps one error text per handle that every call rewrites, so no two calls on a handle
// may overlap. Reads therefore wait in short slices and let a write in between.
constexpr auto kReadSlice = std::chrono::milliseconds(5);

// hidapi's error text (wide characters) as UTF-8; empty for none.
std::string Utf8(const wchar_t* text) {
    std::string out;
    for (; text != nullptr && *text != L'\0'; ++text) {
        const auto c = static_cast<std::uint32_t>(*text);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else if (c < 0x10000) {
            out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            out += {static_cast<char>(0xF0 | (c >> 18)), static_cast<char>(0x80 | ((c >> 12) & 0x3F)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
        }
    }
    return out;
}

class HidapiDevice final : public HidDevice {
public:
    explicit HidapiDevice(hid_device* handle) : handle_(handle) {}
    ~HidapiDevice() override { hid_close(handle_); }
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool SetFeature(std::span<const std::uint8_t> report) override {
        const auto lock = Priority();
        return Kept(hid_send_feature_report(handle_, report.data(), report.size()) >= 0);
    }

    bool GetFeature(std::span<std::uint8_t> report) override {
        if (report.empty()) return false;
        const std::uint8_t id = report[0];
        std::fill(report.begin(), report.end(), std::uint8_t{0});
        report[0] = id;
        const auto lock = Priority();
        return Kept(hid_get_feature_report(handle_, report.data(), report.size()) > 0);
    }

    bool WriteReport(std::span<const std::uint8_t> report) override {
        const auto lock = Priority();
        return Kept(hid_write(handle_, report.data(), report.size()) >= 0);
    }

    std::string LastError() const override {
        std::lock_guard lock(errorLock_);
        return error_;
    }

    int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
        if (report.size() < 2) return -1;
        // hidraw leaves out the report ID of devices that do not number their reports.
        report[0] = 0;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            const int slice =
                static_cast<int>(std::clamp(left, std::chrono::milliseconds(0), kReadSlice).count());
            int got;
            {
                // A mutex is not fair: without this the reader, which locks again at once, could keep a
                // writer waiting for many slices.
                while (waiting_.load() > 0)
                    std::this_thread::yield();
                std::lock_guard lock(mutex_);
                got = hid_read_timeout(handle_, report.data() + 1, report.size() - 1, slice);
                if (got < 0) Kept(false);
            }
            if (got != 0) return got < 0 ? -1 : got + 1;
            if (slice == 0 || std::chrono::steady_clock::now() >= deadline) return 0;
        }
    }

private:
    // Copies hidapi's text of a failed call while the handle is still locked: the next call rewrites it.
    bool Kept(bool succeeded) {
        if (!succeeded) {
            std::lock_guard lock(errorLock_);
            error_ = Utf8(hid_error(handle_));
        }
        return succeeded;
    }

    // The handle for a call other than a read slice, which goes before the reader's next slice.
    std::unique_lock<std::mutex> Priority() {
        ++waiting_;
        std::unique_lock lock(mutex_);
        --waiting_;
        return lock;
    }

    hid_device* handle_;
    std::mutex mutex_;
    std::atomic<int> waiting_{0};
    mutable std::mutex errorLock_;
    std::string error_;
};

OpenStatus WhyNotOpened(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return OpenStatus::NotFound;
    if (::access(path.c_str(), R_OK | W_OK) != 0 && errno == EACCES) return OpenStatus::AccessRefused;
    return OpenStatus::Failed;
}

} // namespace

HidapiTransport::~HidapiTransport() {
    if (initialised_) hid_exit();
}

bool HidapiTransport::Load() {
    if (!initialised_) initialised_ = hid_init() == 0;
    return initialised_;
}

std::vector<HidInterface> HidapiTransport::Enumerate() {
    std::vector<HidInterface> found;
    if (!Load()) return found;
    hid_device_info* list = hid_enumerate(0, 0);
    for (const hid_device_info* info = list; info != nullptr; info = info->next) {
        if (info->path == nullptr) continue;
        found.push_back({info->path, info->vendor_id, info->product_id});
    }
    hid_free_enumeration(list);
    return found;
}

OpenResult HidapiTransport::Open(const std::string& path, HidAccess /*access*/) {
    // hidraw opens every device for reading and writing; the access asked for only matters where the
    // system tells the two apart.
    if (!Load()) return {nullptr, OpenStatus::Failed, {}};
    hid_device* handle = hid_open_path(path.c_str());
    if (handle == nullptr) return {nullptr, WhyNotOpened(path), Utf8(hid_error(nullptr))};
    return {std::make_unique<HidapiDevice>(handle), OpenStatus::Opened, {}};
}

std::unique_ptr<HidTransport> MakeSystemHidTransport() {
    return std::make_unique<HidapiTransport>();
}

} // namespace keyloom::link
