#pragma once

namespace keyloom::editor {

// Where a keypad key appears on screen. Buttons are numbered 1 to 48: Key1..Key24 on the first panel,
// Key25..Key48 on the second, each panel four columns wide. The 24-key pad uses the first panel alone;
// the 48-key pad has rows of eight keys, the left four of each row on the first panel.
inline constexpr int kPanelColumns = 4;
inline constexpr int kButtonsPerPanel = 24;

// The button that shows key index (0-based) for the model.
int ButtonOfKey(int numberOfKeys, int keyIndex);
// The key index that button (1-based) shows for the model.
int KeyOfButton(int numberOfKeys, int buttonNumber);

} // namespace keyloom::editor
