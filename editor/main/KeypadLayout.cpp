/*
 * Converts between a key's index and the button that shows it; for valid numbers of the same model
 * the two functions undo each other, and neither checks its range.
 */
#include "editor/main/KeypadLayout.h"

namespace keyloom::editor {

namespace {
constexpr int kRowLength48 = 2 * kPanelColumns;
}

int ButtonOfKey(int numberOfKeys, int keyIndex) {
    if (numberOfKeys != 48) return keyIndex + 1;
    const int row = keyIndex / kRowLength48;
    const int column = keyIndex % kRowLength48;
    if (column < kPanelColumns) return kPanelColumns * row + column + 1;
    // For 48 keys, index 13 is row 1, column 5, giving 24 + 4 + 1 + 1 = button 30.
    return kButtonsPerPanel + kPanelColumns * row + (column - kPanelColumns) + 1;
}

int KeyOfButton(int numberOfKeys, int buttonNumber) {
    const int position = buttonNumber - 1;
    if (numberOfKeys != 48) return position;
    const bool rightPanel = position >= kButtonsPerPanel;
    const int onPanel = rightPanel ? position - kButtonsPerPanel : position;
    const int row = onPanel / kPanelColumns;
    const int column = onPanel % kPanelColumns;
    return kRowLength48 * row + (rightPanel ? kPanelColumns : 0) + column;
}

} // namespace keyloom::editor
