#pragma once

#include "downloader/link/HidTransport.h"

#include <chrono>

namespace keyloom::link {

// The HID devices the browser granted to the page, through WebHID. The core runs on a worker thread
// and waits; the page's main thread holds the devices (the webHid object of web/app/webhid.js), makes
// the calls and settles them. Paths are "webhid:N", N naming one granted device while it stays plugged.
class WebHidTransport final : public HidTransport {
public:
    bool Load() override;
    std::vector<HidInterface> Enumerate() override;
    // A device the browser lists but may not open (Chromium on Linux without the udev rule gives
    // NotAllowedError) gives AccessRefused.
    OpenResult Open(const std::string& path, HidAccess access) override;
};

// For the page's pacer: the pause after a feature report, when the report's answer was the last thing
// this thread did with a keypad, is carried to the next report call, which the page makes no sooner
// than that answer plus the pause (on the page's clock). Sleeps until a little before then and returns
// true; false when something else came between, and the pacer sleeps the pause out itself.
bool CarryPauseToNextCall(std::chrono::microseconds pause);
// Sleeps out a pause carried on this thread, before a pause or step of the procedure that is no
// report call. Everything else that reaches a keypad does so by itself.
void FinishCarriedPause();

// The report calls made through the page so far, and how long the core waited for their answers: the
// measure of what each costs beside the browser's own time for it. late: those that got no answer
// within the call's time limit (a device that hangs; never one that left, which the page fails).
struct WebHidCalls {
    int count = 0;
    std::chrono::microseconds waited{0};
    int late = 0;
};
WebHidCalls WebHidCallTimes();

} // namespace keyloom::link
