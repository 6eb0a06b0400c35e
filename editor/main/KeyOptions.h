#pragma once

#include "editor/main/HeldModifiers.h"
#include "editor/main/MacroGrid.h"
#include "editor/main/MacroView.h"
#include "platform/services/DesktopServices.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace keyloom::editor {

inline constexpr std::string_view kTwoShiftKeysMessage = "Already have two Shift keys!";
inline constexpr std::string_view kTwoToggleKeysMessage = "Already have two Toggle keys!";
inline constexpr std::string_view kNothingToEraseMessage = "Nothing to erase!";
inline constexpr std::string_view kNoRoomForLevel2Message =
    "No room for this key. L1 for this key is using double space which leaves no room for a L2 macro for "
    "this key.";

// The key menu, opened on a keypad key: three items that set the key's type, a separator, and copy and
// paste of the shown level's codes.
inline constexpr std::string_view kKeyMenuName = "menuKeyType";
struct KeyTypeItem {
    std::string_view name;
    std::string_view text;
    definition::KeyType keyType; // the item's Tag: the type it sets
};
inline constexpr std::array<KeyTypeItem, 3> kKeyTypeItems = {{
    {"menuKeyNormal", "Normal key   -- Not a Shift or Toggle key", definition::kNormalKey},
    {"menuKeyShift", "Level Shift     -- Will cause the keypad to switch levels while held down.",
     definition::kLevelShift},
    {"menuKeyToggle", "Level Toggle -- Will cause the keypad to switch levels after key is released.",
     definition::kLevelToggle},
}};
struct KeyMenuItem {
    std::string_view name;
    std::string_view text;
};
inline constexpr KeyMenuItem kCopyKeyMacroItem{"mnuCopyKeyMacro", "Copy key macro data"};
inline constexpr KeyMenuItem kPasteKeyMacroItem{"mnuPasteKeyMacro", "Paste key macro data"};

// Which items of the key menu can be chosen.
struct KeyMenuState {
    bool copyEnabled = false;
    bool pasteEnabled = false;
    bool shiftEnabled = false;  // "Level Shift ..."
    bool toggleEnabled = false; // "Level Toggle ..."
    int currentType = 0;        // the item marked: the key's KeyType

    // Whether the item that sets keyType can be chosen; a normal key can always be made.
    constexpr bool TypeEnabled(int keyType) const {
        return keyType == definition::kLevelShift    ? shiftEnabled
               : keyType == definition::kLevelToggle ? toggleEnabled
                                                     : true;
    }
};

// Work on a keypad key as a whole: its type, copying and pasting a level, and erasing codes.
class KeyOptions {
public:
    KeyOptions(MacroDocument& document, MacroView& view, platform::MessageBoxes& boxes, MacroGrid& grid,
               HeldModifiers& held);

    // The key menu of the selected key (the right-clicked key has been selected first). A Level Shift
    // or Level Toggle key can only be made normal.
    KeyMenuState MenuState() const;
    // menuKeyTypeClick: the item's tag is the key type.
    void SetKeyType(int keyType);
    void CopyKeyMacro();
    void PasteKeyMacro();
    // btnEraseAllL1Click / btnEraseAllL2Click.
    void EraseAll(int level);
    // btnEraseSelectedL1Click / btnEraseSelectedL2Click, and a double click on the level's grid.
    void EraseSelected(int level);

    bool CopyBufferEmpty() const { return copyBuffer_[0] == 0; }

private:
    int KeysOfType(std::int32_t keyType) const;

    MacroDocument& document_;
    MacroView& view_;
    platform::MessageBoxes& boxes_;
    MacroGrid& grid_;
    HeldModifiers& held_;
    // The level copied last, zero-filled behind it; kept for the whole run.
    std::array<std::uint8_t, definition::kLevel1BufferSize> copyBuffer_{};
};

// How many of the bytes (up to the first zero) fit into room without splitting a code: a paste that is
// cut never leaves half a code at the end of the level.
int WholeCodesWithin(std::span<const std::uint8_t> bytes, int room);

} // namespace keyloom::editor
