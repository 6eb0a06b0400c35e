#pragma once

#include "codes/KeyCharacter.h"
#include "viewer/HostKeyTranslation.h"

#include <string_view>

// What the browser tells a page of the keyboard and the mouse, as the core's host input: the web's
// counterpart of what the Qt forms take from the toolkit. Plain C++, tested natively.
namespace keyloom::web {

// A key event by its KeyboardEvent.code (the physical key) and KeyboardEvent.key (what the host layout
// makes of it).
viewer::HostKeyInput HostKeyOf(std::string_view code, std::string_view key);

// A key press in the editor's grid as host typing takes it (codes::HostKeyPress), as the desktop editor
// takes the toolkit's: the character the layout made of the key, unless Ctrl turned it into a command;
// else the key's virtual key.
codes::HostKeyPress GridKeyOf(std::string_view code, std::string_view key, bool ctrl);
// The Windows virtual key of a key by its KeyboardEvent.code, a keypad key with Num Lock off (its key
// names where it moves the cursor) as that movement; 0 for a key the keyboard table does not know.
int VirtualKeyOf(std::string_view code, std::string_view key);

// The toolkit's button of MouseEvent.button; 0 for a button the viewer does not know. MouseEvent.buttons
// already holds the toolkit's flags (1 left, 2 right, 4 middle, 8 back, 16 forward).
unsigned ToolkitButtonOf(int button);

// The wheel's vertical turn in eighths of a degree (120 a notch, positive away from the user) from a
// WheelEvent: wheelDeltaY where the browser gives it, else deltaY by its deltaMode (pixels, lines,
// pages). 0 for no vertical turn.
int WheelDeltaOf(int deltaY, int deltaMode, int wheelDeltaY);

// Leaving the key list from the keyboard: every key is the list's, so Esc held for a second leaves it.
class LeaveGesture {
public:
    static constexpr int kHoldMs = 1000;
    static constexpr std::string_view kHint =
        "Every key pressed here is listed, Tab too: hold Esc for a second to leave the list.";

    // True once Esc has been held long enough: the page moves the focus on.
    bool Observe(std::string_view code, bool down, bool repeat, int timeMs);

private:
    bool held_ = false;
    bool left_ = false;
    int since_ = 0;
};

} // namespace keyloom::web
