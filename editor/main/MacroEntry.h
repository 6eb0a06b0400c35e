#pragma once

#include "editor/main/HeldModifiers.h"
#include "editor/main/KeyOptions.h"
#include "editor/main/MacroGrid.h"
#include "editor/main/MacroView.h"
#include "editor/main/TypeTextRules.h"
#include "layouts/HostLayout.h"
#include "platform/services/DesktopServices.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

inline constexpr std::string_view kRoomMessage =
    "Not enough room for this key. You can make room by deleting one or more keys.\r\r"
    "If both levels are used then each level can be up to 111 bytes long.\r"
    "If only Level 1 is used then Level 1 can be up to 220 bytes long.";
inline constexpr std::string_view kMouseDeviceTypeWarning =
    "The Properties panel USB Device Type is \rnot set for Multimedia Keyboard-Mouse.";

// The track bar's amount: a delay of n x 4 ms, or a mouse movement of n.
inline constexpr int kMinAmount = 1;
inline constexpr int kMaxAmount = 125;
inline constexpr int kInitialAmount = 50;

// The amount as the entries take it, cut to kMinAmount..kMaxAmount, and what the delay, movement and
// double-click entries enter at it: the entries and the hints that name what a control enters both take
// their bytes from here. A double click is a click, a delay and the click again.
int EntryAmount(int amount);
std::array<std::uint8_t, 3> DelayBytes(int amount);
std::array<std::uint8_t, 2> MouseMoveBytes(int code, int amount);
std::vector<std::uint8_t> DoubleClickBytes(int tag, int amount);

// Windows virtual-key codes the entry looks at itself.
inline constexpr int kHostTabKey = 0x09;

// The keys that move a grid's selection and enter nothing when typed there, by key number: Home, Up,
// Page Up, Left, Right, End, Down and Page Down.
inline constexpr std::array<int, 8> kGridNavigationKeys = {91, 92, 93, 94, 95, 96, 97, 98};
bool IsGridNavigationKey(int keyNumber);
// The same for a key of the window toolkit (codes::toolkit), as a grid receives it.
bool MovesGridSelection(int toolkitKey);

// Whether typing on the host keyboard can enter the key number; the on-screen keyboard shades the keys
// that must be clicked.
bool TypingCanEnter(int keyNumber);

// Code entry into the current level of the selected key, at the selected grid cell: the on-screen
// keyboard, the modifier toggle, host typing and the delay, mouse, LED and media entries.
class MacroEntry {
public:
    MacroEntry(MacroDocument& document, MacroView& view, platform::MessageBoxes& boxes, MacroGrid& grid,
               HeldModifiers& held, KeyOptions& keyOptions);

    // The insertion step behind every entry. False when the room message refused it.
    bool InsertCodes(std::span<const std::uint8_t> bytes);

    // EnterKey: the key number in the low 8 bits of the sender's tag.
    bool EnterKey(int tag);
    // ToggleModifier: enters the modifier's press when it is up at the selected cell, else its release.
    bool ToggleModifier(int keyNumber);

    // StringGridKeyDown: keyCode is the host's virtual-key code, or 0 with a typed character. While
    // Alt is held only the modifier keys count: Alt combinations are the window's (Undo, Redo). A
    // modifier's press is held back until the next key reaches the grid, which enters it first, or until
    // its release, which enters both: held for a key of the window's (KeyboardNavigation.h), it enters
    // nothing.
    void GridKeyDown(int keyCode, char32_t character, bool altHeld = false);
    // StringGridKeyUp. The release of a modifier pressed elsewhere, or for a key of the window's, enters
    // nothing.
    void GridKeyUp(int keyCode);
    // FormKeyUp: Tab is entered here only, once per press, wherever the focus is.
    void FormKeyUp(int keyCode);
    // A key of the window's was pressed: the modifiers held for it enter nothing, neither now nor when
    // they are released.
    void TakeFocusKey();
    // The grid lost the focus: a modifier press held back enters nothing, since its release goes
    // elsewhere.
    void GridFocusLost();

    // TrackBar1Change; the value is cut to a whole number.
    void TrackBarChange(double value);
    static std::string DelayText(int amount);
    static std::string MouseDeltaText(int amount);

    // keyDelayClick.
    bool EnterDelay();
    // EnterMouseButton: a button, or a double click (tag 1000 + the button's key number).
    bool EnterMouseButton(int tag);
    // EnterMouseMove: the tag is the movement code byte.
    bool EnterMouseMove(int code);
    // "Type Text...": enters the codes that type the phrase on a US keyboard, as one undo step, whatever
    // modifiers are down at the selection. Enters nothing, and says why, when a character has no key or
    // the codes do not fit the room left.
    bool TypeText(std::u32string_view text);
    TypeTextCheck CheckTypeText(std::u32string_view text) const;
    // OK in the Type Text window (TypeTextOkResult).
    TypeTextOkResult TypeTextOk(std::u32string_view phrase);

private:
    void MoveSelectionOn();
    // The modifier presses held back, in the order typed.
    void EnterHeldBack();
    // The modifiers down before the cell where the next codes go.
    codes::ModifierState ModifiersAtInsertion() const;
    void Backspace();

    MacroDocument& document_;
    MacroView& view_;
    platform::MessageBoxes& boxes_;
    MacroGrid& grid_;
    HeldModifiers& held_;
    KeyOptions& keyOptions_;
    int amount_ = kInitialAmount;
    // Host modifier keys pressed in the grid and not yet released, and those of them not yet entered.
    std::vector<int> typedDown_;
    std::vector<int> heldBack_;
};

} // namespace keyloom::editor
