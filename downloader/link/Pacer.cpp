#include "downloader/link/Pacer.h"

#include "downloader/link/PreciseWakeups.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace keyloom::link {

namespace {
constexpr auto kPaintSlice = std::chrono::milliseconds(10);
constexpr auto kShortestSpan = std::chrono::microseconds(100);
constexpr auto kLeastMargin = std::chrono::microseconds(50);
// Beyond this the lateness comes from a busy processor, which watching the clock only makes worse.
constexpr auto kMostMargin = std::chrono::microseconds(300);

std::chrono::microseconds Divide(std::chrono::milliseconds pause, int divisor) {
    const std::chrono::microseconds span =
        std::chrono::duration_cast<std::chrono::microseconds>(pause) / divisor;
    return std::max(span, kShortestSpan);
}
} // namespace

SleepingPacer::SleepingPacer(int divisor, std::function<void()> whileWaiting)
    : divisor_(std::max(divisor, 1)), whileWaiting_(std::move(whileWaiting)) {}

void SleepingPacer::Wait(std::chrono::milliseconds pause) {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<std::chrono::microseconds>(pause) / divisor_;
    if (whileWaiting_) {
        for (;;) {
            whileWaiting_();
            const auto next = Clock::now() + kPaintSlice;
            if (next + margin_ >= deadline) break;
            std::this_thread::sleep_until(next);
        }
    }
    SleepUntil(deadline);
}

void SleepingPacer::SleepUntil(Clock::time_point deadline) {
    AskForPreciseWakeups();
    // The system wakes a sleeper late, more so on a busy machine: sleep until the lateness seen lately
    // before the deadline, then watch the clock for the rest. The pauses are the keypad's minimums, so
    // one never ends early, and every bit it runs over is lost time.
    const auto wake = deadline - margin_;
    if (wake > Clock::now()) {
        std::this_thread::sleep_until(wake);
        const auto late = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wake);
        // Follows a rise at once and a fall slowly.
        margin_ = std::clamp(std::max(late + late / 2, margin_ - margin_ / 8), kLeastMargin, kMostMargin);
    }
    while (Clock::now() < deadline) {
    }
}

std::chrono::microseconds SleepingPacer::StreamSpan(std::chrono::milliseconds pause) const {
    return Divide(pause, divisor_);
}

RecordingPacer::RecordingPacer(std::function<void()> onWait) : onWait_(std::move(onWait)) {}

void RecordingPacer::Wait(std::chrono::milliseconds pause) {
    waits_.push_back(pause);
    if (onWait_) onWait_();
}

std::chrono::microseconds RecordingPacer::StreamSpan(std::chrono::milliseconds pause) const {
    return Divide(pause, SleepingPacer::kFastDivisor);
}

std::chrono::milliseconds RecordingPacer::Total() const {
    return std::accumulate(waits_.begin(), waits_.end(), std::chrono::milliseconds(0));
}

} // namespace keyloom::link
