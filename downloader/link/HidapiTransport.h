#pragma once

#include "downloader/link/HidTransport.h"

namespace keyloom::link {

// The HID devices of this computer, through hidapi (hidraw backend on Linux).
class HidapiTransport final : public HidTransport {
public:
    HidapiTransport() = default;
    ~HidapiTransport() override;
    HidapiTransport(const HidapiTransport&) = delete;
    HidapiTransport& operator=(const HidapiTransport&) = delete;

    bool Load() override;
    std::vector<HidInterface> Enumerate() override;
    // A device that is listed but cannot be opened for lack of permission gives AccessRefused.
    OpenResult Open(const std::string& path, HidAccess access) override;

private:
    bool initialised_ = false;
};

} // namespace keyloom::link
