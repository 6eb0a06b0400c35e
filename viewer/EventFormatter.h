#pragma once

#include "viewer/HostKeyboard.h"
#include "viewer/ViewerEvent.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::viewer {

inline constexpr std::size_t kStatusPanels = 7;

// What a key message shows: the seven status texts ("Shift", "Ctrl", "Alt", "Caps", "Num", "Scroll",
// "Ext", each empty when off) and the line, when the message makes one.
struct KeyEventText {
    std::array<std::string_view, kStatusPanels> status;
    std::optional<std::string> line;
};

// Reads the six key states into the event, then formats the key message it holds. May replace the
// event's scan code: by the host's translation of the virtual key when the host gave none, or by the
// media fallback for an extended key the tables do not know.
KeyEventText FormatKeyEvent(ViewerEvent& event, bool decimal, const HostKeyboard& keyboard);

// Formats a mouse message 0x201 to 0x20D; X-button messages update the event's previous buttons.
std::string FormatMouseEvent(ViewerEvent& event);

} // namespace keyloom::viewer
