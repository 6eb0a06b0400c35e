#pragma once

#include <chrono>

#include "downloader/link/KeypadLink.h"
#include "downloader/link/Pacer.h"
#include "sim/SimulatedBus.h"

namespace keyloom::sim {

// Waits, at most until limit, until the link's writer has sent everything queued and every answer
// of the simulated keypads has reached the link's ring. True when that happened.
bool WaitUntilSettled(const link::KeypadLink& link, const SimulatedBus& bus, std::chrono::microseconds limit);

// The pauses of a dry run against simulated keypads (--simulate with --fast): each pause is 20 times
// shorter, but lasts until the keypads have answered what was sent, up to its full length. So a dry
// run sends the same bytes as a real one and does not fail because the machine is busy.
class DryRunPacer final : public link::Pacer {
public:
    // whileWaiting as for SleepingPacer.
    explicit DryRunPacer(const SimulatedBus& bus, int divisor = link::SleepingPacer::kFastDivisor,
                         std::function<void()> whileWaiting = {});

    // The link whose writer a pause also waits for (it is built with this pacer, so comes later).
    void Watch(const link::KeypadLink& link) { link_ = &link; }

    void Wait(std::chrono::milliseconds pause) override;
    std::chrono::microseconds StreamSpan(std::chrono::milliseconds pause) const override;

private:
    const SimulatedBus& bus_;
    link::SleepingPacer shortened_;
    const link::KeypadLink* link_ = nullptr;
};

} // namespace keyloom::sim
