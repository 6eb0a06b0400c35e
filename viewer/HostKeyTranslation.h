#pragma once

#include "codes/ToolkitKeys.h"
#include "viewer/ViewerEvent.h"

#include <array>
#include <cstdint>
#include <optional>

namespace keyloom::viewer {

// A key as the viewer's tables see it.
struct HostKey {
    std::uint8_t scanCode = 0; // set-1
    bool extended = false;     // the E0 prefix
    std::uint16_t virtualKey = 0;

    friend bool operator==(const HostKey&, const HostKey&) = default;
};

// A key event as the window system delivers it. On X11 (and Wayland) the native scan code is the
// Linux input code + 8 and the native virtual key is the keysym; the toolkit key code is the
// fallback when the native codes are missing (synthetic events, other hosts).
struct HostKeyInput {
    std::uint32_t nativeScanCode = 0;
    std::uint32_t nativeVirtualKey = 0;
    int toolkitKey = 0;
};

// The set-1 scan code, extended flag and Windows virtual-key code of a host key, for a US English
// keyboard. Letter keys take their virtual key from the toolkit key, as the host layout decides it.
// A key no table knows comes out extended with scan code 0 and virtual key 0.
HostKey TranslateHostKey(const HostKeyInput& input);

// TranslateHostKey with a memory of the held keys: a release reads as its press did, even when the
// modifiers changed in between (Ctrl let go before Pause still ends in the break code of Break).
class HostKeyTranslator {
public:
    HostKey Translate(const HostKeyInput& input, bool down);
    // Whether the key of this event was pressed and not yet released.
    bool IsHeld(const HostKeyInput& input) const {
        return input.nativeScanCode < held_.size() && held_[input.nativeScanCode].has_value();
    }
    // Forget the held keys, when the program loses the keyboard and would miss their release.
    void Reset() { held_.fill(std::nullopt); }

private:
    std::array<std::optional<HostKey>, 256> held_; // by native scan code
};

// The host's translation of a virtual key into a set-1 scan code; 0 when there is none.
std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey);

// Fills the event from a key press or release. Returns false, leaving the event untouched, for the
// releases the toolkit inserts between auto-repeated presses: a held key makes one line per repeat and
// one break line when it is let go.
bool FillKeyEvent(ViewerEvent& event, const HostKey& key, bool down, bool autoRepeat, bool altDown);

enum class MouseAction { Press, Release, DoubleClick, Wheel };

// Mouse buttons by the toolkit's numbers (Qt::MouseButton).
enum HostMouseButton : unsigned {
    kHostLeftButton = 0x01,
    kHostRightButton = 0x02,
    kHostMiddleButton = 0x04,
    kHostBackButton = 0x08,
    kHostForwardButton = 0x10,
};

// Fills the event from a mouse button or vertical wheel event: button is the one that changed,
// buttons those held after the event, wheelDelta the vertical turn in eighths of a degree (120 a
// notch). Returns false, leaving the event untouched, for buttons and wheel turns the viewer does not
// show.
bool FillMouseEvent(ViewerEvent& event, MouseAction action, unsigned button, unsigned buttons,
                    int wheelDelta);

} // namespace keyloom::viewer
