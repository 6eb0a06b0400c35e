/*
 * Runs the two threads of a report stream, which move bytes between rings in memory and the
 * device. The writer packs queued bytes into reports and paces them; the reader unpacks incoming
 * reports into its own ring until the main thread takes the bytes. The shared base starts, signals
 * and stops a thread, with eventLock_ guarding its wake-up flag, while lock_ guards a thread's
 * ring and counters. Device calls are made with neither lock held, so a slow device does not block
 * callers that only ask for a state.
 */
#include "downloader/link/StreamThreads.h"

#include "downloader/link/PreciseWakeups.h"

#include <algorithm>
#include <array>

namespace keyloom::link {

namespace {
constexpr auto kPauseAfterReport = std::chrono::milliseconds(10);
// The longest a read waits for a report. Short, so that a Collect is answered soon; the time is real,
// not the pacer's, as it paces nothing.
constexpr auto kReadSlice = std::chrono::milliseconds(5);
} // namespace

ReportThread::ReportThread(HidDevice& device, StreamMode mode, const Pacer& pacer)
    : device_(device), mode_(mode), pacer_(pacer) {}

// Called from the derived constructors, not the base one: the new thread runs the derived class's
// Execute at once and needs its ring and counters to exist. For the same reason the derived
// destructors call Join while those members still live.
void ReportThread::Start() {
    thread_ = StoppableThread([this](StopToken stop) {
        // Their pauses pace the keypad too.
        AskForPreciseWakeups();
        Execute(stop);
    });
}

void ReportThread::Stop() {
    thread_.request_stop();
    Signal();
}

void ReportThread::Join() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void ReportThread::Signal() {
    {
        // Setting the flag under the lock keeps it from falling between a waiter's check and its
        // sleep, where the notification would be lost.
        std::lock_guard lock(eventLock_);
        signalled_ = true;
    }
    event_.notify_all();
}

void ReportThread::WaitEvent(StopToken stop) {
    std::unique_lock lock(eventLock_);
    // Stop() signals after asking, so the stop is seen here.
    event_.wait(lock, [&] { return signalled_ || stop.stop_requested(); });
    // The flag holds until it is consumed here, so bytes queued just after the writer found its
    // ring empty still end the next wait at once. Several signals may merge into one, as the
    // writer keeps taking until nothing is left.
    signalled_ = false;
}

void ReportThread::Sleep(std::chrono::microseconds span, StopToken stop) {
    std::unique_lock lock(eventLock_);
    // Watches only for a stop, not for signalled_, so a Queue during the pause cannot shorten the
    // gap between two reports.
    event_.wait_for(lock, span, [&] { return stop.stop_requested(); });
}

ReportWriter::ReportWriter(HidDevice& device, StreamMode mode, const Pacer& pacer)
    : ReportThread(device, mode, pacer) {
    Start();
}

ReportWriter::~ReportWriter() {
    Join();
}

bool ReportWriter::Queue(std::span<const std::uint8_t> bytes) {
    {
        std::lock_guard lock(lock_);
        if (!ring_.Push(bytes)) return false;
        queued_ += bytes.size();
    }
    Signal();
    return true;
}

bool ReportWriter::Pending() const {
    std::lock_guard lock(lock_);
    // Bytes already taken from the ring but still inside WriteReport count as pending through
    // writing_.
    return writing_ || ring_.Count() > 0;
}

bool ReportWriter::Failed() const {
    std::lock_guard lock(lock_);
    return failed_;
}

std::uint64_t ReportWriter::Queued() const {
    std::lock_guard lock(lock_);
    return queued_;
}

std::uint64_t ReportWriter::Delivered() const {
    std::lock_guard lock(lock_);
    return delivered_;
}

ReportWriter::Clock::time_point ReportWriter::AwaitSent(Clock::time_point giveUp) {
    std::unique_lock lock(lock_);
    // Gives the time the last report was finished, or giveUp when the writer still has work by
    // then.
    if (!sent_.wait_until(lock, giveUp, [this] { return !writing_ && ring_.Count() == 0; })) return giveUp;
    return lastSent_;
}

void ReportWriter::Execute(StopToken stop) {
    const auto pause = pacer_.StreamSpan(kPauseAfterReport);
    const std::size_t reportSize = ReportSize(mode_);
    while (!stop.stop_requested()) {
        std::array<std::uint8_t, kLargestReport> report{};
        std::size_t n;
        {
            std::lock_guard lock(lock_);
            // Payload starts at byte 2, after the report ID and the count. Five queued bytes set
            // byte 1 to 5 and fill bytes 2 to 6; the rest stays 0 and the report still goes out at
            // full size. Taking the bytes and setting writing_ under one lock keeps AwaitSent from
            // seeing an empty ring while a report is still to be written.
            n = ring_.Take(std::span(report).subspan(2, PayloadLimit(mode_)));
            writing_ = n > 0;
        }
        if (n == 0) {
            WaitEvent(stop);
            continue;
        }
        report[1] = static_cast<std::uint8_t>(n);
        // A report the device refuses is lost, as the keypad protocol has no acknowledgement here;
        // the procedures notice the missing answer or ask Failed().
        const bool written = device_.WriteReport(std::span(report).first(reportSize));
        {
            std::lock_guard lock(lock_);
            writing_ = false;
            failed_ = failed_ || !written;
            // Stops for good at the first refusal: of three 10-byte reports with the second
            // refused, the count stays at 10 even if the third is taken. Later successes thus
            // cannot hide a gap from LostBeforeParting.
            if (!failed_) delivered_ += n;
            lastSent_ = Clock::now();
        }
        sent_.notify_all();
        Sleep(pause, stop);
    }
}

ReportReader::ReportReader(HidDevice& device, StreamMode mode, const Pacer& pacer)
    : ReportThread(device, mode, pacer) {
    Start();
}

ReportReader::~ReportReader() {
    Join();
}

std::size_t ReportReader::Available() const {
    std::lock_guard lock(lock_);
    return ring_.Count();
}

std::uint8_t ReportReader::TakeByte() {
    std::uint8_t byte = 0;
    std::lock_guard lock(lock_);
    ring_.Take(std::span(&byte, 1));
    return byte;
}

void ReportReader::Collect(std::chrono::steady_clock::time_point giveUp) {
    std::unique_lock lock(lock_);
    // The ticket is met only by a read that began after this request and brought nothing. If the
    // count goes from 4 to 5 during a read, that read can confirm only 4; the next one sees 5 and
    // confirms it once no report is left.
    const std::uint64_t ticket = ++collectAsked_;
    collected_.wait_until(lock, giveUp, [&] { return collectDone_ >= ticket; });
}

void ReportReader::Execute(StopToken stop) {
    const std::size_t reportSize = ReportSize(mode_);
    while (!stop.stop_requested()) {
        std::array<std::uint8_t, kLargestReport> report{};
        std::uint64_t asked;
        {
            std::lock_guard lock(lock_);
            // Must be noted before the read starts, or an empty read could answer a request made
            // while it was already under way.
            asked = collectAsked_;
        }
        const int got = device_.ReadReport(std::span(report).first(reportSize), kReadSlice);
        if (got <= 0) {
            {
                std::lock_guard lock(lock_);
                // A failed read confirms too, so Collect need not sit out its deadline on an
                // unplugged device.
                collectDone_ = asked;
            }
            collected_.notify_all();
            // A failed device answers at once; wait as long as a time-out would have.
            if (got < 0) Sleep(kReadSlice, stop);
            continue;
        }
        // The count comes from the device, so it is capped at the payload limit before it sizes
        // the span.
        const std::size_t n = std::min<std::size_t>(report[1], PayloadLimit(mode_));
        if (n == 0) continue;
        std::lock_guard lock(lock_);
        ring_.Push(std::span(report).subspan(2, n));
    }
}

} // namespace keyloom::link
