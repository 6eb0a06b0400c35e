#pragma once

#include "sim/SimulatedKeypad.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

namespace keyloom::emulator {

// One simulated keypad shown as a USB HID device with a hidraw node, as the kernel shows a real one:
// feature reports with their report ID byte, input reports without it (the keypads do not number their
// reports), one report per read, a read error once the device is gone. When the keypad restarts under
// another identity its node is removed and a new one added. Call from the GLib main loop's thread.
class HidrawKeypad {
public:
    HidrawKeypad(UMockdevTestbed* testbed, sim::SimulatedKeypad& keypad, std::size_t index);
    ~HidrawKeypad();
    HidrawKeypad(const HidrawKeypad&) = delete;
    HidrawKeypad& operator=(const HidrawKeypad&) = delete;

    // The keypad is plugged in; it shows up as long as it is present.
    void Plug();
    // The keypad is pulled out for good.
    void Unplug();
    // Follows a restart of the keypad: the node of its old identity goes, one of its new one comes.
    void FollowIdentity();

private:
    void Appear();
    void Vanish();
    // Takes the device out of the listing, as the kernel does before a program sees its calls fail.
    void Unlist();
    void TakeAnswers();
    // After a report: a keypad that restarted or was pulled out leaves the bus shortly after the report
    // that sent it away, and at once when a call found it gone, so that a program never sees a call
    // fail while the keypad is still listed.
    void FollowSoon(bool callFailed);
    void Wake(); // a token on the terminal: a read is due

    static int OnIoctl(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int OnRead(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static int OnWrite(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static void OnConnected(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);
    static void OnVanished(UMockdevIoctlBase* handler, UMockdevIoctlClient* client, void* self);

    UMockdevTestbed* testbed_;
    sim::SimulatedKeypad& keypad_;
    const std::size_t index_;
    bool plugged_ = false;
    bool unplugged_ = false;
    unsigned appearances_ = 0;

    // The node of the identity shown now.
    std::string shownPath_; // the simulator's path of that identity; empty when none is shown
    std::string usbSyspath_;
    std::string hidrawSyspath_;
    std::vector<std::uint8_t> descriptor_; // the report descriptor of the shown identity
    bool listed_ = false;
    std::string devnode_;
    int master_ = -1;
    UMockdevIoctlBase* handler_ = nullptr;
    std::optional<sim::Connection> connection_;
    unsigned followSource_ = 0;

    std::deque<std::vector<std::uint8_t>> reports_;
    int clients_ = 0;
    bool alive_ = false;
};

} // namespace keyloom::emulator
