#pragma once

#include "definition/KeypadDefinition.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor::tools {

inline constexpr int kRolloverMin = 1;
inline constexpr int kRolloverMax = 16;
inline constexpr int kRolloverStep = 1;
// Character pacing is shown in milliseconds, twice the stored value.
inline constexpr int kPacingMin = 0;
inline constexpr int kPacingMax = 20;
inline constexpr int kPacingStep = 2;

// Item order of the three LED list boxes; the stored value is the item index.
inline constexpr std::array<std::string_view, 7> kLedFunctionNames = {
    "Not Used",           "Caps Lock",       "Num Lock",   "Level Indicator",
    "Host/Macro Control", "Power Indicator", "Scroll Lock"};

// The radio buttons' tags are the device types.
using definition::kBasicKeyboard;
using definition::kMultimediaKeyboard;
using definition::kMultimediaKeyboardMouse;

// The dialog's words and its controls' names.
inline constexpr std::string_view kPropertiesName = "TfrmProperties";
inline constexpr std::string_view kPropertiesTitle = "Keypad Properties";
struct NamedText {
    std::string_view name;
    std::string_view text;
};
// A spin box (or another control) under its question, in its group.
struct SpinGroupText {
    NamedText group;
    std::string_view question;
    NamedText spin; // the control, and the name a screen reader says
};
inline constexpr SpinGroupText kRolloverGroup{{"gboxRollover", "Key Rollover"},
                                              "How many keys can be pressed down simultaneously?",
                                              {"spinRollover", "Key Rollover"}};
inline constexpr SpinGroupText kPacingGroup{{"gboxCharPacing", "Character Pacing"},
                                            "Time between characters in miiliseconds:",
                                            {"spinCharPacing", "Character Pacing in milliseconds"}};
// The three LED groups, each with its list of kLedFunctionNames.
struct LedGroupText {
    NamedText group;
    std::string_view listName;
};
inline constexpr std::array<LedGroupText, 3> kLedGroups = {{
    {{"gboxLED1", "LED 1 Mode"}, "listboxLed1"},
    {{"gboxLED2", "LED 2 Mode*"}, "listboxLed2"},
    {{"gboxLED3", "LED 3 Mode*"}, "listboxLed3"},
}};
inline constexpr NamedText kLedNote{"lblLedNote", "*LED2 and LED3 are a RK48 Option"};
inline constexpr NamedText kDeviceTypeGroup{"gboxDevType", "USB Device Type"};
struct DeviceTypeButtonText {
    NamedText button;
    std::string_view accessibleName;
    definition::DeviceType deviceType; // its Tag
};
// The last caption goes on over its own label below it, which chooses it too.
inline constexpr std::array<DeviceTypeButtonText, 3> kDeviceTypeButtons = {{
    {{"rbK1", "Basic Keyboard"}, "Basic Keyboard", definition::kBasicKeyboard},
    {{"rbK2", "Multimedia Keyboard"}, "Multimedia Keyboard", definition::kMultimediaKeyboard},
    {{"rbKbm", "Multimedia Keyboard-"}, "Multimedia Keyboard-Mouse", definition::kMultimediaKeyboardMouse},
}};
inline constexpr NamedText kKeyboardMouseLabel{"lbKbm", "Mouse"};
inline constexpr SpinGroupText kHostLayoutGroup{{"gboxHostLayout", "Computer Keyboard Layout"},
                                                "The keyboard layout of the computer the keypad is used on:",
                                                {"comboHostLayout", "Keyboard layout of the computer"}};

// An item of the layout box: the name the definition stores, and what the box shows.
struct LayoutChoice {
    std::string name;
    std::string text;
    friend bool operator==(const LayoutChoice&, const LayoutChoice&) = default;
};
// Every layout by its description, in alphabetical order. A layout the definition names that the tables
// do not have (a newer program's) comes first under its own name, so that OK keeps it.
std::vector<LayoutChoice> LayoutChoices(std::string_view current);
inline constexpr NamedText kPropertiesOk{"btnOk", "OK"};
inline constexpr NamedText kPropertiesCancel{"btnCancel", "Cancel"};

// What the dialog's controls show (or, given to Apply, what they show now).
struct PropertiesShown {
    int rollover = kRolloverMin;            // spinRollover
    int charPacingMs = kPacingMin;          // spinCharPacing
    std::array<int, 3> ledItems{};          // item index of listboxLed1..3; -1 when no item is selected
    int deviceButton = kMultimediaKeyboard; // tag of the radio button shown selected
    bool led2And3Enabled = true;            // gboxLED2 and gboxLED3
    int hostLayout = 0;                     // item of comboHostLayout, in layoutChoices()
};

// The state and rules of PropertiesDialog for one showing: the loading and changed flags and the chosen
// device type. The form owns the controls and reports their events here.
class PropertiesModel {
public:
    // Starts a showing: sets the loading flag, clears the changed flag, hands the values to show to
    // fill (whose control changes are not counted) and clears the loading flag. hostLayout is the
    // definition's layout name.
    void Show(const definition::GlobalParameters& globals, int numberOfKeys, std::string_view hostLayout,
              const std::function<void(const PropertiesShown&)>& fill);

    void MarkChanged();
    // tag: the clicked radio button's device type.
    void SelectDeviceType(int tag);
    // The form selects rbKbm itself before calling this.
    void ChooseKeyboardMouse();

    // When anything changed, stores the values the controls show now and returns true: the caller then
    // sets the editor's modified flag. Otherwise stores nothing and returns false.
    bool Apply(const PropertiesShown& current, definition::GlobalParameters& globals) const;
    // The chosen layout, when it is another than the one in force (none named is the US layout): stores
    // its name and returns true, and the caller sets the modified flag. Otherwise changes nothing.
    bool ApplyHostLayout(const PropertiesShown& current, std::string& hostLayout) const;
    const std::vector<LayoutChoice>& layoutChoices() const { return layoutChoices_; }

    bool loading() const { return loading_; }
    bool changed() const { return changed_; }
    int chosenDeviceType() const { return chosenDeviceType_; }

private:
    void ChooseDeviceType(int tag);

    bool loading_ = false;
    bool changed_ = false;
    int chosenDeviceType_ = 0;
    std::array<int, 3> loadedLeds_{};
    std::vector<LayoutChoice> layoutChoices_;
};

} // namespace keyloom::editor::tools
