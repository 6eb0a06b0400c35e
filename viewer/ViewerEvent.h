#pragma once

#include <cstdint>

namespace keyloom::viewer {

// Host message numbers the viewer handles. Other hosts fill the event with the same numbers.
enum ViewerMessage : std::uint32_t {
    kKeyDown = 0x100,
    kKeyUp = 0x101,
    kSysKeyDown = 0x104,
    kSysKeyUp = 0x105,
    kLeftButtonDown = 0x201,
    kLeftButtonUp = 0x202,
    kLeftButtonDblClick = 0x203,
    kRightButtonDown = 0x204,
    kRightButtonUp = 0x205,
    kRightButtonDblClick = 0x206,
    kMiddleButtonDown = 0x207,
    kMiddleButtonUp = 0x208,
    kMiddleButtonDblClick = 0x209,
    kMouseWheel = 0x20A,
    kXButtonDown = 0x20B,
    kXButtonUp = 0x20C,
    kXButtonDblClick = 0x20D,
};

// Button-state flags of a mouse message.
enum ViewerButtonFlag : std::uint16_t {
    kLeftButtonFlag = 0x01,
    kRightButtonFlag = 0x02,
    kMiddleButtonFlag = 0x10,
    kFirstXButtonFlag = 0x20,  // "Rev"
    kSecondXButtonFlag = 0x40, // "Fwd"
};

// The last key or mouse message, one per viewer window; all zero when the window is created.
struct ViewerEvent {
    bool shiftDown = false;
    bool altDown = false;
    bool ctrlDown = false;
    bool capsLockOn = false;
    bool numLockOn = false;
    bool scrollLockOn = false;
    bool extended = false;
    bool keyDown = false;
    // Virtual key of a key message; the button-state flags of a mouse message.
    std::uint16_t virtualKey = 0;
    // Set-1 scan code of a key message.
    std::uint8_t scanCode = 0;
    std::uint32_t message = 0;
    std::int16_t wheelDelta = 0;
    // Button-state flags of the last X-button message.
    std::uint16_t previousButtons = 0;
};

} // namespace keyloom::viewer
