#pragma once

#include <cstdint>

namespace keyloom::viewer {

// Held modifiers and toggled locks as the host sees them when a line is formatted.
struct KeyStates {
    bool shiftDown = false;
    bool ctrlDown = false;
    bool altDown = false;
    bool capsLockOn = false;
    bool numLockOn = false;
    bool scrollLockOn = false;

    friend bool operator==(const KeyStates&, const KeyStates&) = default;
};

// What the formatter asks of the host keyboard.
class HostKeyboard {
public:
    virtual ~HostKeyboard() = default;
    virtual KeyStates ReadKeyStates() const = 0;
    // The set-1 scan code of a virtual key (without the extended flag); 0 when the host has none.
    virtual std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey) const = 0;
};

} // namespace keyloom::viewer
