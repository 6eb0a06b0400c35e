#include "downloader/link/WebHidTransport.h"

#include "web/bridge/PageAnswer.h"
#include "web/bridge/PageBridge.h"
#include "web/schema/Webhid.h"

#include <emscripten/emscripten.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace keyloom::link {

namespace {

using web::PageAnswer;
using Clock = std::chrono::steady_clock;
namespace page = web::schema::webhid;

// A promise of WebHID that never settles (a device that hangs) must not hold the core for good.
constexpr auto kCallLimit = std::chrono::milliseconds(5000);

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

// Report calls reach the page through shared memory: its main thread waits on `posted` with
// Atomics.waitAsync, which wakes it about a millisecond sooner than a proxied call (a posted message),
// a tenth of the keypad's pause. The page counts the calls it has `taken`. Laid out as the schema's
// Ring says, which the page reads (web/app/webhid.ts).
//
// A call may carry a time, on the page's clock (performance.now()), before which the page must not make
// it: the end of a pause the keypad is promised after the previous call's answer (PausesOnThisThread).
struct CallRing {
    static constexpr int kSlots = page::Ring::kSlots;
    std::atomic<std::uint32_t> posted{0};
    std::atomic<std::uint32_t> taken{0};
    std::int32_t slots[kSlots][page::Ring::kSlotWords]{};
    double notBefore[kSlots]{}; // 0: at once
};
static_assert(offsetof(CallRing, posted) == page::Ring::kPosted * sizeof(std::int32_t) &&
                  offsetof(CallRing, taken) == page::Ring::kTaken * sizeof(std::int32_t) &&
                  offsetof(CallRing, slots) == page::Ring::kFirstSlot * sizeof(std::int32_t) &&
                  offsetof(CallRing, notBefore) == page::Ring::kNotBeforeAt * sizeof(std::int32_t),
              "the page reads the ring as the schema lays it out");
static_assert(sizeof(void*) == sizeof(std::int32_t), "answers are passed as 32-bit addresses");
CallRing calls;
std::mutex callLock;

void PostCall(int connection, int call, PageAnswer* answer, int length, double notBefore) {
    std::lock_guard lock(callLock);
    const std::uint32_t n = calls.posted.load();
    // Every thread has one call out at a time, so the slots fill only while the page is frozen.
    while (n - calls.taken.load() >= CallRing::kSlots)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::int32_t* slot = calls.slots[n % CallRing::kSlots];
    slot[page::Ring::kConnection] = connection;
    slot[page::Ring::kCall] = call;
    slot[page::Ring::kAnswer] = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(answer));
    slot[page::Ring::kLength] = length;
    calls.notBefore[n % CallRing::kSlots] = notBefore;
    calls.posted.store(n + 1);
    emscripten_futex_wake(&calls.posted, INT_MAX);
}

// The pause after a feature report is the keypad's minimum from the moment it got the report. The page
// knows no earlier moment for that than the call's answer; the core's thread learns of the answer later
// still, and its next call reaches the page later again, so a pause slept here from the core's waking
// adds both delays to every report. Instead the pause after a report is carried to the next call: the
// page makes it no sooner than the answer's time plus the pause, on its own clock, and the core wakes a
// little before that to hand it over. Anything else that reaches the keypad (an open, a read, a list),
// and any other pause, first sleeps out the carried pause here, from the core's waking, which came after
// the answer. Per thread: the stream threads call on their own.
struct PausesOnThisThread {
    bool afterAnswer = false;         // the last thing done with a keypad was a call that was answered
    double answeredAt = 0;            // its answer, on the page's clock (ms)
    Clock::time_point answeredHere{}; // when this thread learned of it
    std::chrono::microseconds pending{0};

    // Sleeps out what is pending, before something the page cannot hold back.
    void Finish() {
        if (pending.count() > 0) std::this_thread::sleep_until(answeredHere + pending);
        pending = std::chrono::microseconds(0);
        afterAnswer = false;
    }
};
thread_local PausesOnThisThread pauses;
// How long before a carried pause ends the core hands the call over: the page's wake and a margin.
constexpr auto kHandOver = std::chrono::microseconds(1000);

// The report calls made and the time the core's threads spent waiting for them.
std::atomic<int> callCount{0};
std::atomic<std::int64_t> callMicroseconds{0};
std::atomic<int> lateCalls{0};

// Sends one call to the page and waits for its answer: the value, or -1 when none came in time.
int AskPage(int connection, int call, std::span<const std::uint8_t> report, PageAnswer*& answer) {
    answer = PageAnswer::Create();
    std::copy_n(report.begin(), std::min(report.size(), PageAnswer::kBytes), answer->bytes.begin());
    const double notBefore = pauses.pending.count() > 0
                                 ? pauses.answeredAt + static_cast<double>(pauses.pending.count()) / 1000
                                 : 0;
    pauses.pending = std::chrono::microseconds(0);
    const auto posted = Clock::now();
    PostCall(connection, call, answer, static_cast<int>(report.size()), notBefore);
    const std::optional<int> settled = answer->WaitFor(kCallLimit);
    if (!settled) ++lateCalls;
    const int value = settled.value_or(-1);
    const auto answered = Clock::now();
    pauses.afterAnswer = value > 0;
    pauses.answeredAt = answer->answeredAt;
    pauses.answeredHere = answered;
    callMicroseconds += std::chrono::duration_cast<std::chrono::microseconds>(answered - posted).count();
    ++callCount;
    return value;
}

class WebHidDevice final : public HidDevice {
public:
    WebHidDevice(int connection, Inbox* inbox) : connection_(connection), inbox_(inbox) {}
    ~WebHidDevice() override {
        pauses.Finish();
        web::ToPage(page::CloseEvent{connection_});
        inbox_->Release();
    }

    bool SetFeature(std::span<const std::uint8_t> report) override {
        return Ask(page::Call::kSetFeature, report) > 0;
    }
    bool GetFeature(std::span<std::uint8_t> report) override {
        PageAnswer* answer = nullptr;
        const bool read = AskPage(connection_, page::Call::kGetFeature, report, answer) > 0;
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
    bool WriteReport(std::span<const std::uint8_t> report) override {
        return Ask(page::Call::kWrite, report) > 0;
    }
    int ReadReport(std::span<std::uint8_t> report, std::chrono::microseconds timeout) override {
        pauses.Finish();
        return inbox_->Take(report, timeout);
    }

private:
    int Ask(int call, std::span<const std::uint8_t> report) {
        PageAnswer* answer = nullptr;
        const int value = AskPage(connection_, call, report, answer);
        answer->Release();
        return value;
    }

    const int connection_;
    Inbox* inbox_;
};

} // namespace

// The page serves the transport always; without WebHID it lists no devices.
bool WebHidTransport::Load() {
    return true;
}

std::vector<HidInterface> WebHidTransport::Enumerate() {
    pauses.Finish();
    std::vector<HidInterface> found;
    for (const page::Device& device : web::AskPage(page::DevicesQuestion{})) {
        HidInterface entry;
        entry.path = std::string(kWebHidPathPrefix) + std::to_string(device.id);
        entry.vendorId = static_cast<std::uint16_t>(device.vendorId);
        entry.productId = static_cast<std::uint16_t>(device.productId);
        found.push_back(entry);
    }
    return found;
}

OpenResult WebHidTransport::Open(const std::string& path, HidAccess) {
    pauses.Finish();
    int id = 0;
    if (!path.starts_with(kWebHidPathPrefix) ||
        std::from_chars(path.data() + kWebHidPathPrefix.size(), path.data() + path.size(), id).ec !=
            std::errc())
        return {nullptr, OpenStatus::NotFound, {}};
    auto* inbox = new Inbox();
    page::OpenQuestion question;
    question.id = id;
    question.inbox = static_cast<int>(reinterpret_cast<std::intptr_t>(inbox));
    bool cancelled = false;
    const page::Opened opened = web::AskPage(question, &cancelled);
    if (opened.status == page::OpenStatus::Opened)
        return {std::make_unique<WebHidDevice>(opened.connection, inbox), OpenStatus::Opened, {}};
    // The page holds no reference to an inbox of a failed open; one that did not answer in time may
    // still open the device and fill the inbox, so its reference stays.
    inbox->Release();
    if (!cancelled) inbox->Release();
    switch (opened.status) {
    case page::OpenStatus::NotFound:
        return {nullptr, OpenStatus::NotFound, {}};
    case page::OpenStatus::Refused:
        return {nullptr, OpenStatus::AccessRefused, {}};
    default:
        return {nullptr, OpenStatus::Failed, {}};
    }
}

bool CarryPauseToNextCall(std::chrono::microseconds pause) {
    if (!pauses.afterAnswer) return false;
    pauses.pending += pause;
    const auto handOver = pauses.answeredHere + pauses.pending - kHandOver;
    if (handOver > Clock::now()) std::this_thread::sleep_until(handOver);
    return true;
}

void FinishCarriedPause() {
    pauses.Finish();
}

WebHidCalls WebHidCallTimes() {
    return {callCount.load(), std::chrono::microseconds(callMicroseconds.load()), lateCalls.load()};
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
