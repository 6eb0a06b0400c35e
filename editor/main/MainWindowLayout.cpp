/*
 * Computes pixel places for the main window's tool bar, keypad panels, hint line and LEDs, along
 * with some hints and accessible names. Nothing here keeps state: results follow from the
 * arguments, the constants and the tool bar table. Keypad buttons are placed relative to their
 * panel, while PlacementFor places the panels themselves and decides which of them show.
 */
#include "editor/main/MainWindowLayout.h"

namespace keyloom::editor {

namespace {

constexpr int kToolBarLeft = 4;
constexpr int kToolBarPitch = 70;
constexpr int kToolBarGap = 4;
constexpr int kToolBarArrowWidth = 16;
constexpr int kToolBarButtonTop = 3;
constexpr int kToolBarButtonHeight = 56;

// Keypad panels: four columns of six keys each.
constexpr int kKeyWidth = 52;
constexpr int kKeyHeight = 24;
constexpr int kKeyGap = 4;
constexpr int kPanelPadding = 6;
// Each key is counted with a gap after it, so the last gap comes off again: 12 + 4 x 56 - 4 = 232.
// The height works the same way: 12 + 6 x 28 - 4 = 176.
constexpr int kPanelWidth = 2 * kPanelPadding + kPanelColumns * (kKeyWidth + kKeyGap) - kKeyGap;
constexpr int kPanelRows = kButtonsPerPanel / kPanelColumns;
constexpr int kPanelHeight = 2 * kPanelPadding + kPanelRows * (kKeyHeight + kKeyGap) - kKeyGap;
constexpr int kPanelTop = 6;
constexpr int kPanel1X24 = 88;
constexpr int kPanel1X48 = 18;
constexpr int kPanel2X = kPanel1X48 + kPanelWidth + 10;
constexpr int kHintHeight = 18;
constexpr int kLed1X24 = 557;
constexpr int kLed1X48 = 522;
constexpr int kLedStep = 35;
constexpr int kLedHeight = 22;

constexpr std::string_view kNoUnsavedChanges = "No unsaved changes";

} // namespace

// Walks the table from the left, adding up widths, so a place depends on the entries before it. An
// entry without a name is a gap; its index, like one past the end, gives an empty place.
ControlPlace ToolBarButtonPlace(std::size_t index) {
    int x = kToolBarLeft;
    for (std::size_t i = 0; i < std::size(kToolBarButtons); ++i) {
        const ToolBarButton& button = kToolBarButtons[i];
        if (button.name.empty()) {
            if (i == index) return {};
            x += kToolBarGap;
            continue;
        }
        // The Key Labels button is wider by its arrow, 86 instead of 70, which moves the buttons
        // after it.
        const int pitch =
            kToolBarPitch + (button.command == &EditorController::KeyLabels ? kToolBarArrowWidth : 0);
        if (i == index) return {x, kToolBarButtonTop, pitch - 1, kToolBarButtonHeight};
        x += pitch;
    }
    return {};
}

std::string ToolBarHint(const ToolBarButton& button) {
    std::string hint(button.caption);
    if (!button.shortcut.empty()) hint += " (" + std::string(button.shortcut) + ")";
    return hint;
}

std::string LabelsButtonHint() {
    return "Key Labels: open a label template; its arrow also prints labels for this definition (" +
           std::string(kPrintLabelsItem.shortcut) + ")";
}

ControlPlace KeypadButtonPlace(int buttonNumber) {
    // Buttons count from 1 and start over on the second panel: button 30 gives 29 % 24 = 5, so row
    // 1, column 1, at x 62 and y 34, just like button 6.
    const int onPanel = (buttonNumber - 1) % kButtonsPerPanel;
    const int row = onPanel / kPanelColumns;
    const int column = onPanel % kPanelColumns;
    return {kPanelPadding + column * (kKeyWidth + kKeyGap), kPanelPadding + row * (kKeyHeight + kKeyGap),
            kKeyWidth, kKeyHeight};
}

ControlPlace KeypadPanelSize() {
    return {0, 0, kPanelWidth, kPanelHeight};
}

std::string KeypadButtonAccessibleName(int buttonNumber) {
    // The name follows the 48-key numbering whatever model is shown.
    return "Key " + std::to_string(KeyOfButton(48, buttonNumber) + 1);
}

std::string ModelButtonAccessibleName(const ModelButton& button) {
    return std::to_string(button.numberOfKeys) + " keys";
}

KeypadPlacement PlacementFor(int numberOfKeys) {
    // Any count other than 48 gets the single-panel arrangement.
    const bool large = numberOfKeys == 48;
    KeypadPlacement placement;
    placement.panels = {ControlPlace{large ? kPanel1X48 : kPanel1X24, kPanelTop, kPanelWidth, kPanelHeight},
                        ControlPlace{kPanel2X, kPanelTop, kPanelWidth, kPanelHeight}};
    placement.panelShown = {true, large};
    const int left = placement.panels[0].x;
    // The right edge is that of the last panel shown, so the hint line spans both panels on the
    // large model.
    const int right = placement.panels[large ? 1 : 0].right();
    // As wide as the keypad from its first pixel to its last.
    placement.hint = {left, kPanelTop + kPanelHeight + 2, right - 1 - left, kHintHeight};
    const int led1 = large ? kLed1X48 : kLed1X24;
    for (std::size_t i = 0; i < placement.leds.size(); ++i) {
        // LEDs are 33 wide at steps of 35, leaving 2 pixels between them. Without the second panel
        // only the first is shown.
        placement.leds[i] = {led1 + static_cast<int>(i) * kLedStep, kPanelTop, kLedStep - 2, kLedHeight};
        placement.ledShown[i] = i == 0 || large;
    }
    placement.modelLatched = {!large, large};
    return placement;
}

std::string ModifiedAccessibleName(std::string_view modifiedText) {
    // An empty label would tell a screen reader nothing, so the unmodified state gets words of its
    // own.
    return std::string(modifiedText.empty() ? kNoUnsavedChanges : modifiedText);
}

} // namespace keyloom::editor
