#pragma once

#include "layouts/HostLayout.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::codes {

// How the keypad plays a level, as its flash image marks it.
enum class LevelPlay : std::uint8_t {
    // The codes in order, at the character pacing: a modifier stays down until its release code,
    // every other key is pressed and let go.
    Macro,
    // A lone key ("Separate Up Codes", or a single key in Auto Sense): its codes go down while the keypad
    // key is held and come up, last first, when it is let go.
    HeldAsKey,
    // Every code as it stands: a key goes down with its make code and up only with its break code.
    Literal,
};

struct PreviewInput {
    std::span<const std::uint8_t> codes; // up to the first zero
    LevelPlay play = LevelPlay::Macro;
    int pacingMs = 2; // the definition's Character_Pacing x 2 ms, after every code sent to the computer
};

enum class PreviewEventKind : std::uint8_t {
    KeyDown,
    KeyUp,
    KeyPress, // down and up
    Delay,
    MouseClick,
    MouseMove, // and the wheel
    Led,
    Media,
    Special,  // a code of the keypad's own without a name
    Released, // the keypad key is let go (a level held as one key)
    Stop,     // a byte that is no code: the rest is left out
};

// One thing that happens, at its time from the keypad key's press. A Play button types `typed` (or takes
// `erases` characters back) at atMs.
struct PreviewEvent {
    int atMs = 0;
    PreviewEventKind kind = PreviewEventKind::KeyPress;
    std::string name;  // the key or code by the grid's name: "L Shift", "y", "200 ms", "LED1 On"
    std::string typed; // what the computer gets, UTF-8
    int erases = 0;    // Backspace
    std::string note;  // "dead key ^", "shortcut Ctrl+c", ...
};

struct MacroPreview {
    std::string text; // what a text box holds after the macro, UTF-8
    std::vector<PreviewEvent> events;
    int totalMs = 0;
    std::vector<std::string> warnings;
};

// What a computer with the layout receives from the level, assuming Caps Lock off and Num Lock on there.
MacroPreview PreviewMacro(const PreviewInput& input, const layouts::HostLayout& layout);

// The word scripts read for an event's kind: "down", "up", "press", "delay", ...
std::string_view EventKindName(PreviewEventKind kind);

} // namespace keyloom::codes
