#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace keyloom::link {

// Carries every pause of the link and the procedures, so that the programs sleep for real, a dry run
// sleeps shorter and tests need not sleep at all.
class Pacer {
public:
    virtual ~Pacer() = default;

    // A pause of the calling thread between two steps of a procedure (main thread only).
    virtual void Wait(std::chrono::milliseconds pause) = 0;
    // The pause after a feature report, before the keypad's next: a pacer whose transport can hold the
    // next report back itself may leave the end of it to the transport (the browser's).
    virtual void WaitAfterReport(std::chrono::milliseconds pause) { Wait(pause); }
    // The real length of a pause or time-out that a stream thread takes where the protocol says
    // `pause`. Never zero, so that a waiting thread does not spin.
    virtual std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const = 0;
};

// Sleeps: divisor 1 for real use, kFastDivisor for the --fast dry run (every pause 20 times shorter).
// whileWaiting, when given, runs before each slice of at most 10 ms of a Wait, so that a window keeps
// painting.
class SleepingPacer final : public Pacer {
public:
    static constexpr int kFastDivisor = 20;

    explicit SleepingPacer(int divisor = 1, std::function<void()> whileWaiting = {});

    // Ends as close after the pause as the system allows, never before.
    void Wait(std::chrono::milliseconds pause) override;
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override;

private:
    using Clock = std::chrono::steady_clock;
    void SleepUntil(Clock::time_point deadline);

    int divisor_;
    std::function<void()> whileWaiting_;
    std::chrono::microseconds margin_{200}; // how long before a deadline sleeping stops
};

// Records the waits instead of sleeping. onWait, when given, runs at each Wait: a test lets its
// simulated device catch up there, which makes the exchange independent of the machine's speed.
// Stream threads get the --fast spans.
class RecordingPacer final : public Pacer {
public:
    explicit RecordingPacer(std::function<void()> onWait = {});

    void Wait(std::chrono::milliseconds pause) override;
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override;

    const std::vector<std::chrono::milliseconds>& waits() const { return waits_; }
    std::chrono::milliseconds Total() const;
    void Clear() { waits_.clear(); }

private:
    std::function<void()> onWait_;
    std::vector<std::chrono::milliseconds> waits_;
};

} // namespace keyloom::link
