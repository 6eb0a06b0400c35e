#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>

#include "downloader/link/ByteRing.h"
#include "downloader/link/HidTransport.h"
#include "downloader/link/Pacer.h"
#include "downloader/link/StopToken.h"

namespace keyloom::link {

// 'T': 9-byte reports with up to 7 payload bytes (PRG/TMode); 'U': 65-byte reports with up to 63
// (bootloaders). Every report is: report ID 0, payload count n, n payload bytes, zeros.
enum class StreamMode : char { T = 'T', U = 'U' };

constexpr std::size_t ReportSize(StreamMode mode) {
    return mode == StreamMode::T ? 9 : 65;
}
constexpr std::size_t PayloadLimit(StreamMode mode) {
    return ReportSize(mode) - 2;
}
inline constexpr std::size_t kLargestReport = 65;

// A stream thread: an auto-reset event, the device (not owned) and the mode. The thread starts at the
// end of the derived constructor and is stopped and joined by the derived destructor, before the
// members it uses go away.
class ReportThread {
public:
    ReportThread(const ReportThread&) = delete;
    ReportThread& operator=(const ReportThread&) = delete;
    virtual ~ReportThread() = default;

    // Asks the thread to end and wakes it; does not wait.
    void Stop();

protected:
    ReportThread(HidDevice& device, StreamMode mode, const Pacer& pacer);

    void Start();
    void Join();
    void Signal();
    // Waits until the event is set (and clears it) or a stop is asked.
    void WaitEvent(StopToken stop);
    // Sleeps for span unless a stop is asked first.
    void Sleep(std::chrono::microseconds span, StopToken stop);

    virtual void Execute(StopToken stop) = 0;

    HidDevice& device_;
    const StreamMode mode_;
    const Pacer& pacer_;

private:
    std::mutex eventLock_;
    std::condition_variable event_;
    bool signalled_ = false;
    StoppableThread thread_;
};

// Sends the queued bytes, at most one report's payload at a time, with a pause after each report.
class ReportWriter final : public ReportThread {
public:
    ReportWriter(HidDevice& device, StreamMode mode, const Pacer& pacer);
    ~ReportWriter() override;

    using Clock = std::chrono::steady_clock;

    // Queues the whole batch and wakes the thread; false (nothing queued) when it does not fit.
    bool Queue(std::span<const std::uint8_t> bytes);
    // Bytes are waiting or a report is on its way to the device.
    bool Pending() const;
    // A report was refused by the device since the thread started: its bytes are lost.
    bool Failed() const;
    // Bytes queued since the thread started, and how many of the first of them went to the device in
    // reports it took, up to the first report it refused.
    std::uint64_t Queued() const;
    std::uint64_t Delivered() const;
    // Waits, at most until giveUp, until every queued byte has gone to the device; when the last
    // report went out (or the time waiting ended).
    Clock::time_point AwaitSent(Clock::time_point giveUp);

private:
    void Execute(StopToken stop) override;

    mutable std::mutex lock_;
    std::condition_variable sent_;
    ByteRing ring_;
    bool writing_ = false;
    bool failed_ = false;
    std::uint64_t queued_ = 0;
    std::uint64_t delivered_ = 0;
    Clock::time_point lastSent_{};
};

// Collects the payload of every input report; a report whose payload does not fit is dropped whole.
class ReportReader final : public ReportThread {
public:
    ReportReader(HidDevice& device, StreamMode mode, const Pacer& pacer);
    ~ReportReader() override;

    std::size_t Available() const;
    // The oldest received byte; 0 when none waits.
    std::uint8_t TakeByte();
    // Waits, at most until giveUp, until the thread has taken in every report that the system held
    // when this was called: a read begun after the call found nothing more (or the device failed).
    void Collect(std::chrono::steady_clock::time_point giveUp);

private:
    void Execute(StopToken stop) override;

    mutable std::mutex lock_;
    std::condition_variable collected_;
    ByteRing ring_;
    std::uint64_t collectAsked_ = 0; // tickets handed out by Collect
    std::uint64_t collectDone_ = 0;  // the last ticket a read found the system empty for
};

} // namespace keyloom::link
