#include "downloader/link/Pacer.h"

#include <algorithm>
#include <numeric>
#include <thread>

namespace keyloom::link {

namespace {
constexpr auto kPaintSlice = std::chrono::milliseconds(10);
constexpr auto kShortestSpan = std::chrono::microseconds(100);

std::chrono::microseconds Divide(std::chrono::milliseconds pause, int divisor) {
    const std::chrono::microseconds span =
        std::chrono::duration_cast<std::chrono::microseconds>(pause) / divisor;
    return std::max(span, kShortestSpan);
}
} // namespace

SleepingPacer::SleepingPacer(int divisor, std::function<void()> whileWaiting)
    : divisor_(std::max(divisor, 1)), whileWaiting_(std::move(whileWaiting)) {}

void SleepingPacer::Wait(std::chrono::milliseconds pause) {
    using Clock = std::chrono::steady_clock;
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<std::chrono::microseconds>(pause) / divisor_;
    if (!whileWaiting_) {
        std::this_thread::sleep_until(deadline);
        return;
    }
    for (auto now = Clock::now(); now < deadline; now = Clock::now()) {
        whileWaiting_();
        std::this_thread::sleep_until(std::min<Clock::time_point>(deadline, Clock::now() + kPaintSlice));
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
