#pragma once

#include "downloader/link/HidTransport.h"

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

} // namespace keyloom::link
