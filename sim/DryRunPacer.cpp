#include "sim/DryRunPacer.h"

#include <thread>

namespace keyloom::sim {

namespace {
constexpr auto kLook = std::chrono::microseconds(200);
}

bool WaitUntilSettled(const link::KeypadLink& link, const SimulatedBus& bus,
                      std::chrono::microseconds limit) {
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    // The writer first, so that the answers to what it wrote are already queued when the keypads are
    // asked.
    while (link.OutputPending() || !bus.Idle()) {
        if (std::chrono::steady_clock::now() >= giveUp) return false;
        std::this_thread::sleep_for(kLook);
    }
    return true;
}

DryRunPacer::DryRunPacer(const SimulatedBus& bus, int divisor, std::function<void()> whileWaiting)
    : bus_(bus), shortened_(divisor, std::move(whileWaiting)) {}

void DryRunPacer::Wait(std::chrono::milliseconds pause) {
    const auto start = std::chrono::steady_clock::now();
    shortened_.Wait(pause);
    const link::KeypadLink* link = link_;
    if (link == nullptr) return;
    const auto spent =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    if (spent < pause) WaitUntilSettled(*link, bus_, pause - spent);
}

std::chrono::microseconds DryRunPacer::StreamSpan(std::chrono::milliseconds pause) const {
    return shortened_.StreamSpan(pause);
}

} // namespace keyloom::sim
