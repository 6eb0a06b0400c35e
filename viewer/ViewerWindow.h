#pragma once

#include "viewer/EventFormatter.h"

#include <array>
#include <string>
#include <string_view>

namespace keyloom::viewer {

// Scanscope's window as every front end shows it: its buttons, columns, option panels and help.

struct ViewerButton {
    const char* name;
    const char* caption;
    const char* icon; // the picture's name
};
inline constexpr ViewerButton kClearButton{"btnClear", "Clear", "clear"};
inline constexpr ViewerButton kSaveButton{"btnSave", "Save to File", "save"};
inline constexpr ViewerButton kHelpButton{"btnHelp", "Help", "help"};
inline constexpr ViewerButton kExitButton{"btnExit", "Exit", "exit"};

inline constexpr std::array<const char*, 3> kColumns{"AT Code", "Key", "Comments       /       Virtual Key "};

// What a radio button of the option panels chooses.
enum class ViewerChoice { Hexadecimal, Decimal, AllCodes, TextOnly, MouseClicksOff, MouseClicksOn };

struct ViewerOption {
    const char* name;
    const char* caption;
    ViewerChoice choice;
    bool checkedAtStart;
};
struct ViewerPanel {
    const char* name;
    const char* label;
    const char* labelName;
    std::array<ViewerOption, 2> options;
};
inline constexpr std::array<ViewerPanel, 3> kPanels{{
    {"Panel1",
     "Show Key column as:",
     "lblShowKeyColumn",
     {{{"rbHexadecimal", "Hexadecimal", ViewerChoice::Hexadecimal, true},
       {"rbDecimal", "Decimal", ViewerChoice::Decimal, false}}}},
    {"Panel2",
     "Display Mode:",
     "lblDisplayMode",
     {{{"rbAllCodes", "All Codes", ViewerChoice::AllCodes, true},
       {"rbTextOnly", "Text Only", ViewerChoice::TextOnly, false}}}},
    {"Panel3",
     "Show Mouse Clicks: ",
     "lblShowMouseClicks",
     {{{"rbMouseClicksOff", "Mouse Clicks OFF", ViewerChoice::MouseClicksOff, false},
       {"rbMouseClicksOn", "Mouse Clicks ON", ViewerChoice::MouseClicksOn, true}}}},
}};

// The status bar's panels, as screen readers name them.
inline constexpr std::array<const char*, kStatusPanels> kStatusPanelNames{
    "Shift", "Ctrl", "Alt", "Caps Lock", "Num Lock", "Scroll Lock", "Extended key"};

// The help window: its title, the program's name and version, and its notes.
inline constexpr std::string_view kHelpProgram = "Korvell Scanscope";
inline constexpr std::string_view kHelpVersion = "Version 1.32";
std::string HelpTitle();
std::string HelpText();

} // namespace keyloom::viewer
