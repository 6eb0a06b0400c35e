#pragma once

#include "definition/KeypadDefinition.h"

#include <array>
#include <functional>
#include <string_view>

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

// What the dialog's controls show (or, given to Apply, what they show now).
struct PropertiesShown {
    int rollover = kRolloverMin;            // spinRollover
    int charPacingMs = kPacingMin;          // spinCharPacing
    std::array<int, 3> ledItems{};          // item index of listboxLed1..3; -1 when no item is selected
    int deviceButton = kMultimediaKeyboard; // tag of the radio button shown selected
    bool led2And3Enabled = true;            // gboxLED2 and gboxLED3
};

// The state and rules of PropertiesDialog for one showing: the loading and changed flags and the chosen
// device type. The form owns the controls and reports their events here.
class PropertiesModel {
public:
    // Starts a showing: sets the loading flag, clears the changed flag, hands the values to show to
    // fill (whose control changes are not counted) and clears the loading flag.
    void Show(const definition::GlobalParameters& globals, int numberOfKeys,
              const std::function<void(const PropertiesShown&)>& fill);

    void MarkChanged();
    // tag: the clicked radio button's device type.
    void SelectDeviceType(int tag);
    // The form selects rbKbm itself before calling this.
    void ChooseKeyboardMouse();

    // When anything changed, stores the values the controls show now and returns true: the caller then
    // sets the editor's modified flag. Otherwise stores nothing and returns false.
    bool Apply(const PropertiesShown& current, definition::GlobalParameters& globals) const;

    bool loading() const { return loading_; }
    bool changed() const { return changed_; }
    int chosenDeviceType() const { return chosenDeviceType_; }

private:
    void ChooseDeviceType(int tag);

    bool loading_ = false;
    bool changed_ = false;
    int chosenDeviceType_ = 0;
    std::array<int, 3> loadedLeds_{};
};

} // namespace keyloom::editor::tools
