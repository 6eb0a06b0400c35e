#pragma once

#include "codes/CodeMenus.h"
#include "editor/main/ControlPlace.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

// The code buttons beside the on-screen keyboard: the amount (a track bar and a number box) with what it
// means as a delay and a mouse movement, Delay, and the Mouse, Media and More buttons with their menus;
// and the three LED buttons above, each with its menu.

inline constexpr std::string_view kAmountAccessibleName = "Delay and mouse amount";
inline constexpr std::string_view kAmountHint =
    "The amount of a delay (times 4 ms) and of a mouse movement or double-click, 1 to 125";
inline constexpr std::string_view kTrackBarName = "TrackBar1";
inline constexpr std::string_view kAmountBoxName = "spinAmount";
inline constexpr std::string_view kDelayLabelName = "lblDelay";
inline constexpr std::string_view kMouseDeltaLabelName = "lblMouseDelta";
// In the keyboard panel.
inline constexpr ControlPlace kDelayLabelPlace{752, 20, 132, 16};
inline constexpr ControlPlace kMouseDeltaLabelPlace{752, 37, 132, 16};
inline constexpr ControlPlace kTrackBarPlace{752, 56, 78, 22};
inline constexpr ControlPlace kAmountBoxPlace{834, 54, 50, 24};

enum class CodeMenu { None, Mouse, Media, More, Led1, Led2, Led3 };

struct CodeButton {
    std::string_view name;
    std::string_view caption; // also the name a screen reader says
    ControlPlace place; // in the keyboard panel; the LED buttons' places follow the model (KeypadPlacement)
    CodeMenu menu;
    // The menu opens at the pointer and this far above it, and on a right-click too where it says so.
    int menuLift = 0;
    bool opensOnRightClick = false;
    std::string_view hint = {}; // what a menu button holds; Delay's hint follows the amount
};

// clang-format off
inline constexpr CodeButton kCodeButtons[] = {
    {"keyDelay", "Delay", {752, 90, 64, 26}, CodeMenu::None},
    {"keyMouse", "Mouse", {820, 90, 64, 26}, CodeMenu::Mouse, 150, true,
     "Opens the mouse menu: button clicks, double-clicks and movements by the amount"},
    {"keyMedia", "Media", {752, 124, 64, 26}, CodeMenu::Media, 300, true,
     "Opens the media menu: tracks, volume, player, browser and power keys"},
    {"keyMore", "More", {820, 124, 64, 26}, CodeMenu::More, 150, true,
     "Opens the more menu: old F13 to F15, international keys, keypad comma and equal, bare break and "
     "extended prefixes, and Type Text"},
};

// Only LED1 names its menu as its pop-up menu, so only it opens on a right-click.
inline constexpr CodeButton kLedButtons[] = {
    {"keyLED1", "LED1", {}, CodeMenu::Led1, 50, true, "Opens the LED1 menu: LED1 off, on or flashing"},
    {"keyLED2", "LED2", {}, CodeMenu::Led2, 50, false, "Opens the LED2 menu: LED2 off, on or flashing"},
    {"keyLED3", "LED3", {}, CodeMenu::Led3, 50, false, "Opens the LED3 menu: LED3 off, on or flashing"},
};
// clang-format on

// The menu's name ("menuMouse") and its items, separators included.
std::string_view MenuName(CodeMenu menu);
std::span<const codes::CodeMenuItem> MenuItems(CodeMenu menu);

// Whether what the item enters follows the amount: the double clicks and the movements.
bool UsesAmount(const codes::CodeMenuItem& item);
// The item's caption with the amount in place of "<value>".
std::string MenuItemCaption(const codes::CodeMenuItem& item, int amount);
// What choosing the item enters at this amount ("Enters X+ 50 (90 32)"); Type Text says what it does.
std::string MenuItemHint(const codes::CodeMenuItem& item, int amount);
std::string DelayButtonHint(int amount);

} // namespace keyloom::editor
