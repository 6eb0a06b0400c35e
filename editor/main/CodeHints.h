#pragma once

#include "definition/KeypadDefinition.h"
#include "editor/main/MacroView.h"

#include <cstdint>
#include <span>
#include <string>

namespace keyloom::editor {

// What a control that enters codes enters, by name and code text: "Enters a (1c)".
std::string EntryHint(std::span<const std::uint8_t> bytes);
// The same for the key number of an on-screen key or menu item; a modifier key names its press and the
// release it enters where the modifier is down.
std::string KeyNumberHint(int keyNumber);
// What a keypad key's button shows on the level: its type's letter, its description or first codes,
// and the name a screen reader gives it.
KeypadKeyFace KeypadKeyFaceOf(const definition::KeypadDefinition& definition, int keyIndex, int level);
// A keypad key's tooltip: its number, type and description, and the first codes of both levels by name.
std::string KeypadKeyHint(const definition::KeypadDefinition& definition, int keyIndex);

} // namespace keyloom::editor
