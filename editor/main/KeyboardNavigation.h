#pragma once

#include "editor/main/ControlPlace.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace keyloom::editor {

// The main window by keyboard. Tab is a code a macro can hold, so the window's own keys are these: they
// move the focus, open a menu or play the preview wherever the focus is, and never enter a code. The
// grid's host typing never sees them, nor the modifiers held for them.

enum class FocusCommand { NextControl, PreviousControl, OpenMenu, GoToKeypad, GoToKeyboard, GoToGrid, Play };

// The modifiers a key of the window's is pressed with, exactly.
inline constexpr unsigned kCtrlHeld = 1;
inline constexpr unsigned kShiftHeld = 2;
inline constexpr unsigned kAltHeld = 4;

struct FocusKey {
    FocusCommand command;
    int virtualKey; // Windows virtual-key code
    unsigned held;
    std::string_view keys; // as hints and the manual name them
};

// Alt combinations: typing into the grid ignores Alt, so they never take a code's place.
inline constexpr FocusKey kFocusKeys[] = {
    {FocusCommand::NextControl, 0x09, kCtrlHeld, "Ctrl+Tab"},
    {FocusCommand::PreviousControl, 0x09, kCtrlHeld | kShiftHeld, "Ctrl+Shift+Tab"},
    {FocusCommand::OpenMenu, 0x79, kShiftHeld, "Shift+F10"},
    {FocusCommand::GoToKeypad, 'K', kAltHeld, "Alt+K"},
    {FocusCommand::GoToKeyboard, 'O', kAltHeld, "Alt+O"},
    {FocusCommand::GoToGrid, 'G', kAltHeld, "Alt+G"},
    {FocusCommand::Play, 'P', kAltHeld, "Alt+P"}, // Play, or Stop while it plays
};
// The Menu key opens a menu too, through the desktop's own context menu event; in the grid it is a code
// to enter, as Tab is.

std::optional<FocusCommand> FocusCommandFor(int virtualKey, unsigned held);
std::string_view KeysOf(FocusCommand command);

// The hints that name these keys: the grid's (its tooltip and what a screen reader says of it), the
// description's, and those of the keypad, the on-screen keyboard and the tool bar.
std::string TabHint();
std::string GridHint();
std::string KeypadKeysHint();
std::string KeyboardKeysHint();
std::string ToolBarKeysHint();

// The arrow keys go from control to control inside the keypad, the on-screen keyboard and the tool bar,
// each of which Ctrl+Tab stops at once (the keyboard once per block of keys).
enum class Direction { Left, Right, Up, Down };
std::optional<Direction> ArrowOf(int virtualKey);
// The control an arrow moves to from places[from]: the nearest one that direction in its row (left and
// right, by the controls' centres) or column (up and down, wholly above or below); nothing at an edge.
std::optional<std::size_t> NeighbourOf(std::span<const ControlPlace> places, std::size_t from,
                                       Direction direction);

} // namespace keyloom::editor
