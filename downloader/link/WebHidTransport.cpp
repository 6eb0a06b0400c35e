#include "downloader/link/WebHidTransport.h"

#include "downloader/link/PageAnswer.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <sstream>
#include <thread>

namespace keyloom::link {

namespace {

// A promise of WebHID that never settles (a device that hangs) must not hold the core for good.
constexpr auto kCallLimit = std::chrono::milliseconds(5000);
constexpr std::string_view kPathPrefix = "webhid:";

// What the page answers to an open; other values are connection numbers.
enum OpenAnswer { kNotFound = -1, kRefused = -2, kFailed = -3 };

// The input reports of one open device, filled by the page's inputreport events. Held by the device
// and by the page until it has removed its listener.
class Inbox {
public:
    void Push(std::vector<std::uint8_t> report) {
        {
            std::lock_guard lock(lock_);
            reports_.push_back(std::move(report));
        }
        arrived_.notify_all();
    }
    void Close() {
        {
            std::lock_guard lock(lock_);
            gone_ = true;
        }
        arrived_.notify_all();
    }
    int Take(std::span<std::uint8_t> out, std::chrono::microseconds timeout) {
        std::unique_lock lock(lock_);
        if (!arrived_.wait_for(lock, timeout, [this] { return gone_ || !reports_.empty(); })) return 0;
        if (reports_.empty()) return -1;
        const std::vector<std::uint8_t> report = std::move(reports_.front());
        reports_.pop_front();
        const std::size_t n = std::min(report.size(), out.size());
        std::copy_n(report.begin(), n, out.begin());
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), std::uint8_t{0});
        return static_cast<int>(n);
    }
    void Release() {
        if (references_.fetch_sub(1) == 1) delete this;
    }

private:
    std::atomic<int> references_{2};
    std::mutex lock_;
    std::condition_variable arrived_;
    std::deque<std::vector<std::uint8_t>> reports_;
    bool gone_ = false;
};

enum class Call { SetFeature = 0, GetFeature = 1, Write = 2 };

// Report calls reach the page through shared memory: its main thread waits on `posted` with
// Atomics.waitAsync, which wakes it about a millisecond sooner than a proxied call (a posted message),
// a tenth of the keypad's pause. The page counts the calls it has `taken`.
struct CallRing {
    static constexpr int kSlots = 16;
    std::atomic<std::uint32_t> posted{0};
    std::atomic<std::uint32_t> taken{0};
    std::int32_t slots[kSlots][4]{}; // connection, call, answer, report length
};
static_assert(sizeof(void*) == sizeof(std::int32_t), "answers are passed as 32-bit addresses");
CallRing calls;
std::mutex callLock;

void PostCall(int connection, Call call, PageAnswer* answer, int length) {
    std::lock_guard lock(callLock);
    const std::uint32_t n = calls.posted.load();
    // Every thread has one call out at a time, so the slots fill only while the page is frozen.
    while (n - calls.taken.load() >= CallRing::kSlots)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::int32_t* slot = calls.slots[n % CallRing::kSlots];
    slot[0] = connection;
    slot[1] = static_cast<std::int32_t>(call);
    slot[2] = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(answer));
    slot[3] = length;
    calls.posted.store(n + 1);
    emscripten_futex_wake(&calls.posted, INT_MAX);
}

// Sends one call to the page and waits for its answer: the value, or -1 when none came in time.
int AskPage(int connection, Call call, std::span<const std::uint8_t> report, PageAnswer*& answer) {
    answer = PageAnswer::Create();
    std::copy_n(report.begin(), std::min(report.size(), PageAnswer::kBytes), answer->bytes.begin());
    PostCall(connection, call, answer, static_cast<int>(report.size()));
    return answer->WaitFor(kCallLimit).value_or(-1);
}

class WebHidDevice final : public HidDevice {
public:
    WebHidDevice(int connection, Inbox* inbox) : connection_(connection), inbox_(inbox) {}
    ~WebHidDevice() override {
        MAIN_THREAD_ASYNC_EM_ASM({ Module.webHid.close($0); }, connection_);
        inbox_->Release();
    }

    bool SetFeature(std::span<const std::uint8_t> report) override {
        return Ask(Call::SetFeature, report) > 0;
    }
    bool GetFeature(std::span<std::uint8_t> report) override {
        PageAnswer* answer = nullptr;
        const bool read = AskPage(connection_, Call::GetFeature, report, answer) > 0;
        if (read) {
            // Chromium gives the report with its ID byte or without it, by platform.
            const std::size_t n = static_cast<std::size_t>(answer->byteCount);
            const std::size_t at = n >= report.size() ? 0 : 1;
            std::fill(report.begin() + static_cast<std::ptrdiff_t>(at), report.end(), std::uint8_t{0});
            std::copy_n(answer->bytes.begin(), std::min(n, report.size() - at), report.begin() + at);
        }
        answer->Release();
        return read;
    }
    bool WriteReport(std::span<const std::uint8_t> report) override { return Ask(Call::Write, report) > 0; }
    int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
        return inbox_->Take(report, timeout);
    }

private:
    int Ask(Call call, std::span<const std::uint8_t> report) {
        PageAnswer* answer = nullptr;
        const int value = AskPage(connection_, call, report, answer);
        answer->Release();
        return value;
    }

    const int connection_;
    Inbox* inbox_;
};

} // namespace

bool WebHidTransport::Load() {
    return MAIN_THREAD_EM_ASM_INT({ return Module.webHid ? 1 : 0; }) != 0;
}

std::vector<HidInterface> WebHidTransport::Enumerate() {
    std::vector<char> text(4096);
    // The page lists the granted devices as lines "webhid:N vendor product".
    MAIN_THREAD_EM_ASM_INT({ return Module.webHid.list($0, $1); }, text.data(),
                           static_cast<int>(text.size()));
    std::vector<HidInterface> found;
    std::istringstream lines(text.data());
    HidInterface device;
    while (lines >> device.path >> device.vendorId >> device.productId)
        found.push_back(device);
    return found;
}

OpenResult WebHidTransport::Open(const std::string& path, HidAccess) {
    int id = 0;
    if (!path.starts_with(kPathPrefix) ||
        std::from_chars(path.data() + kPathPrefix.size(), path.data() + path.size(), id).ec != std::errc())
        return {nullptr, OpenStatus::NotFound, {}};
    auto* inbox = new Inbox();
    PageAnswer* answer = PageAnswer::Create();
    MAIN_THREAD_ASYNC_EM_ASM({ Module.webHid.open($0, $1, $2); }, id, inbox, answer);
    const int value = answer->WaitFor(kCallLimit).value_or(kFailed);
    answer->Release();
    if (value >= 0) return {std::make_unique<WebHidDevice>(value, inbox), OpenStatus::Opened, {}};
    // The page holds no reference to an inbox of a failed open.
    inbox->Release();
    inbox->Release();
    switch (value) {
    case kNotFound:
        return {nullptr, OpenStatus::NotFound, {}};
    case kRefused:
        return {nullptr, OpenStatus::AccessRefused, {}};
    default:
        return {nullptr, OpenStatus::Failed, {}};
    }
}

std::unique_ptr<HidTransport> MakeSystemHidTransport() {
    return std::make_unique<WebHidTransport>();
}

} // namespace keyloom::link

using keyloom::link::Inbox;

// Called by the page's script on the main thread.
extern "C" {
EMSCRIPTEN_KEEPALIVE void keyloom_hid_input(Inbox* inbox, int reportId, const std::uint8_t* data,
                                            int length) {
    std::vector<std::uint8_t> report(1, static_cast<std::uint8_t>(reportId));
    report.insert(report.end(), data, data + length);
    inbox->Push(std::move(report));
}
EMSCRIPTEN_KEEPALIVE void* keyloom_hid_calls() {
    return &keyloom::link::calls;
}
EMSCRIPTEN_KEEPALIVE void keyloom_hid_gone(Inbox* inbox) {
    inbox->Close();
}
EMSCRIPTEN_KEEPALIVE void keyloom_hid_release(Inbox* inbox) {
    inbox->Release();
}
}
