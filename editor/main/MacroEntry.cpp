/*
 * Turns on-screen keys, host typing, delays, mouse actions and whole texts into code bytes and
 * inserts them at the grid's selection. Every entry ends in InsertCodes, while Backspace erases
 * through KeyOptions. A host Shift, Ctrl or Win press is not entered at once: it waits in
 * heldBack_ until another entry or its own release needs it, and typedDown_ remembers which of
 * these keys the grid has seen go down. InsertCodes itself first enters what is held back, so a
 * modifier lands before the codes it applies to.
 */
#include "editor/main/MacroEntry.h"

#include "codes/HostKeyTable.h"
#include "codes/KeyCharacter.h"
#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/TypedText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace keyloom::editor {

namespace {

// Key numbers with a part of their own in host typing.
enum : int {
    kBackspaceKey = 14,
    kTabKey = 15,
    kLeftCtrlKey = 29,
    kLeftShiftKey = 42,
    kLeftAltKey = 56,
    kLeftWinKey = 101,
    kRightWinKey = 102,
    kMenuKey = 103,
    kPrintScreenKey = 160,
    kFirstMouseButton = 163,
    kLastMouseButton = 167,
};

// These keys take the delayed path through heldBack_ and typedDown_. Left Alt is absent because
// GridKeyDown drops it.
bool IsHostModifier(int keyNumber) {
    return keyNumber == kLeftShiftKey || keyNumber == kLeftCtrlKey || keyNumber == kLeftWinKey ||
           keyNumber == kRightWinKey;
}

} // namespace

bool IsGridNavigationKey(int keyNumber) {
    return std::find(kGridNavigationKeys.begin(), kGridNavigationKeys.end(), keyNumber) !=
           kGridNavigationKeys.end();
}

// Goes from the toolkit's key to the virtual key and on to the key number. A key without a number
// does not move the selection.
bool MovesGridSelection(int toolkitKey) {
    const auto keyNumber = codes::KeyNumberForHostKey(codes::VirtualKeyOfToolkitKey(toolkitKey));
    return keyNumber && IsGridNavigationKey(*keyNumber);
}

// Every amount passes through here before it is narrowed to a byte, so a value out of range
// becomes the nearer bound.
int EntryAmount(int amount) {
    return std::clamp(amount, kMinAmount, kMaxAmount);
}

std::array<std::uint8_t, 3> DelayBytes(int amount) {
    return {codes::kSpecialPrefix, codes::kDelayCommand, static_cast<std::uint8_t>(EntryAmount(amount))};
}

// The code is narrowed without a check; EnterMouseMove tests it before calling.
std::array<std::uint8_t, 2> MouseMoveBytes(int code, int amount) {
    return {static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(EntryAmount(amount))};
}

// The tag is the button's key number plus kDoubleClickOffset. The result is the button's bytes, a
// delay and the same bytes again.
std::vector<std::uint8_t> DoubleClickBytes(int tag, int amount) {
    const codes::KeyBytes click = codes::BytesForKeyNumber(tag - codes::kDoubleClickOffset);
    std::vector<std::uint8_t> bytes(click.span().begin(), click.span().end());
    const auto delay = DelayBytes(amount);
    bytes.insert(bytes.end(), delay.begin(), delay.end());
    bytes.insert(bytes.end(), click.span().begin(), click.span().end());
    return bytes;
}

bool TypingCanEnter(int keyNumber) {
    // Alt and the navigation keys enter nothing when typed, and Backspace erases.
    if (keyNumber <= 0 || keyNumber == kLeftAltKey || keyNumber == kBackspaceKey ||
        IsGridNavigationKey(keyNumber))
        return false;
    // Either table is enough, since host typing can reach a key by its key code or by its
    // character.
    return std::find(codes::HostKeyTable.begin(), codes::HostKeyTable.end(), keyNumber) !=
               codes::HostKeyTable.end() ||
           std::find(codes::HostCharTable.begin(), codes::HostCharTable.end(), keyNumber) !=
               codes::HostCharTable.end();
}

MacroEntry::MacroEntry(MacroDocument& document, MacroView& view, platform::MessageBoxes& boxes,
                       MacroGrid& grid, HeldModifiers& held, KeyOptions& keyOptions)
    : document_(document), view_(view), boxes_(boxes), grid_(grid), held_(held), keyOptions_(keyOptions) {}

// Splices the bytes into the current level before the selected cell. Returns false and leaves
// these bytes out when there are none or the level has no room; modifiers held back may have gone
// in even then.
bool MacroEntry::InsertCodes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return false;
    // A click while a host modifier is held goes after its press.
    EnterHeldBack();
    // Level, cell and position are read only now, because entering the held-back modifiers has
    // changed the codes and moved the selection.
    const int level = document_.CurrentLevel();
    // A selection beyond the codes appends: with three cells in use, selecting cell 10 gives cell
    // 3, the end. The decoder then turns the cell into a byte offset, as one cell may span several
    // bytes.
    const int cell = std::min(grid_.SelectedCell(), grid_.CellCount());
    const auto position = static_cast<std::size_t>(grid_.Decoder().PositionOfCell(cell));

    definition::KeyRecord& key = document_.SelectedRecord();
    if (!key.CanAdd(level, static_cast<int>(bytes.size()))) {
        boxes_.ShowMessage(std::string(kRoomMessage));
        return false;
    }
    const auto old = key.Codes(level);
    const auto length = static_cast<std::size_t>(key.Length(level));
    // The new codes are put together apart and stored in one go. For old bytes A B C, position 1
    // and new bytes X Y the result is A X Y B C. The room check above has to come first, as the
    // copying does not test the buffer's end.
    std::array<std::uint8_t, definition::kLevel1BufferSize> level_bytes{};
    auto out = std::copy_n(old.begin(), position, level_bytes.begin());
    out = std::copy(bytes.begin(), bytes.end(), out);
    out = std::copy(old.begin() + static_cast<std::ptrdiff_t>(position),
                    old.begin() + static_cast<std::ptrdiff_t>(length), out);
    key.SetCodes(level, std::span<const std::uint8_t>(level_bytes.begin(), out));

    // Moves on by one cell however many bytes went in, so the next entry follows this one.
    MoveSelectionOn();
    document_.SetModified();
    grid_.Refresh();
    grid_.ModifierDisplay();
    view_.ReturnFocus(level);
    return true;
}

void MacroEntry::MoveSelectionOn() {
    const int level = document_.CurrentLevel();
    const int next = view_.Selection(level).Index() + 1;
    // On the grid's last cell the selection stays where it is.
    if (next < kGridRows * kGridColumns) view_.SetSelection(level, GridSelection::OfCell(next));
}

bool MacroEntry::EnterKey(int tag) {
    // Only the low byte of the tag is the key number.
    const int keyNumber = tag & 0xFF;
    const codes::KeyBytes bytes = codes::BytesForKeyNumber(keyNumber);
    if (bytes.count == 0) return false;
    // The warning does not stop the entry: the button's codes go in whatever the device type is.
    if (keyNumber >= kFirstMouseButton && keyNumber <= kLastMouseButton &&
        document_.Definition().globals.USB_Device_Type != definition::kMultimediaKeyboardMouse)
        boxes_.Warn(std::string(kMouseDeviceTypeWarning));
    return InsertCodes(bytes.span());
}

// Enters the modifier's press or its release, whichever the codes at the selection call for. A
// number that is no modifier enters nothing.
bool MacroEntry::ToggleModifier(int keyNumber) {
    const codes::ModifierKey* modifier = codes::FindModifierKeyByNumber(keyNumber);
    if (modifier == nullptr) return false;
    EnterHeldBack();
    // The flags are taken afresh from the codes, since the selection may have moved since they
    // were last set.
    held_.SetFrom(grid_.Decoder().ModifiersAtCell(grid_.SelectedOrLastCell()));
    const bool press = !held_.IsHeld(keyNumber);
    held_.Set(keyNumber, press);
    if (press) return EnterKey(keyNumber);
    // An extended key's release starts with the extended prefix, then the break prefix and the
    // code; other keys need only the last two.
    if (modifier->extended) {
        const std::array<std::uint8_t, 3> release{codes::kExtendedPrefix, codes::kBreakPrefix,
                                                  modifier->code};
        return InsertCodes(release);
    }
    const std::array<std::uint8_t, 2> release{codes::kBreakPrefix, modifier->code};
    return InsertCodes(release);
}

// A keyCode of 0 means that only a character is known, which is then looked up in place of the
// key.
void MacroEntry::GridKeyDown(int keyCode, char32_t character, bool altHeld) {
    const auto found = keyCode != 0 ? codes::KeyNumberForHostKey(keyCode) : std::nullopt;
    if (found && IsHostModifier(*found)) {
        // The host repeats a held key: only its first press counts.
        if (std::find(typedDown_.begin(), typedDown_.end(), *found) != typedDown_.end()) return;
        typedDown_.push_back(*found);
        // Nothing is entered yet. For Shift and then A, the A brings in Shift's press before
        // itself; Shift alone enters its press on release.
        heldBack_.push_back(*found);
        return;
    }
    // Alt enters nothing, and it may begin a key of the window's.
    if (found && *found == kLeftAltKey) return;
    EnterHeldBack();
    // With Alt down the key itself enters nothing, though modifiers held back have gone in just
    // above.
    if (altHeld) return;
    if (keyCode == 0) {
        if (character == 0) return;
        if (const auto keyNumber = codes::KeyNumberForHostChar(character)) EnterKey(*keyNumber);
        return;
    }
    if (!found) return;
    const int keyNumber = *found;
    if (keyNumber == kBackspaceKey) {
        Backspace();
        return;
    }
    // The grid moves its own selection; Tab, Menu and Print Screen are entered on their release.
    if (IsGridNavigationKey(keyNumber) || keyNumber == kTabKey || keyNumber == kMenuKey ||
        keyNumber == kPrintScreenKey)
        return;
    EnterKey(keyNumber);
}

void MacroEntry::GridKeyUp(int keyCode) {
    const auto found = codes::KeyNumberForHostKey(keyCode);
    if (!found) return;
    const int keyNumber = *found;
    if (IsHostModifier(keyNumber)) {
        const auto typed = std::find(typedDown_.begin(), typedDown_.end(), keyNumber);
        // A release without a recorded press enters nothing, for instance when the key went down
        // before the grid had the focus or after TakeFocusKey cleared the list.
        if (typed == typedDown_.end()) return;
        typedDown_.erase(typed);
        // A modifier pressed alone is still waiting, so its press goes in first. ToggleModifier
        // then reads the codes again and enters the release if it finds the modifier down.
        EnterHeldBack();
        held_.Set(keyNumber, false);
        ToggleModifier(keyNumber);
    } else if (keyNumber == kMenuKey || keyNumber == kPrintScreenKey) {
        EnterKey(keyNumber);
    } else if (IsGridNavigationKey(keyNumber)) {
        grid_.ModifierDisplay();
    }
}

// Tab is entered here, on the form's key release, because GridKeyDown passes over it.
void MacroEntry::FormKeyUp(int keyCode) {
    if (keyCode == kHostTabKey) EnterKey(kTabKey);
}

// Forgets the modifiers without entering them. With typedDown_ empty as well, GridKeyUp ignores
// their coming releases.
void MacroEntry::TakeFocusKey() {
    heldBack_.clear();
    typedDown_.clear();
}

void MacroEntry::GridFocusLost() {
    // Only modifiers still waiting are forgotten. One whose press was entered stays in typedDown_,
    // so its release can still be entered.
    for (const int keyNumber : std::exchange(heldBack_, {}))
        typedDown_.erase(std::remove(typedDown_.begin(), typedDown_.end(), keyNumber), typedDown_.end());
}

void MacroEntry::EnterHeldBack() {
    if (heldBack_.empty()) return;
    // The list is emptied before the loop because EnterKey leads through InsertCodes back to this
    // method; that inner call finds nothing and returns, where a full list would recurse without
    // end.
    for (const int keyNumber : std::exchange(heldBack_, {})) {
        // Already down where the codes go, from a click on the on-screen key: its release pairs with it.
        if (held_.IsHeld(keyNumber)) continue;
        held_.Set(keyNumber, true);
        EnterKey(keyNumber);
    }
}

// Selects the cell before the current one and erases it. On the first cell there is nothing to
// take back.
void MacroEntry::Backspace() {
    const int level = document_.CurrentLevel();
    const GridSelection selection = view_.Selection(level);
    if (selection.Index() == 0) return;
    view_.SetSelection(level, GridSelection::OfCell(selection.Index() - 1));
    keyOptions_.EraseSelected(level);
}

codes::ModifierState MacroEntry::ModifiersAtInsertion() const {
    // The modifiers that count are those after the cell before the insertion point. With three
    // cells and selection 5, cell is 3 and cell 2, the last one, is asked.
    const int cell = std::min(grid_.SelectedCell(), grid_.CellCount());
    return grid_.Decoder().ModifiersAtCell(cell - 1);
}

// A trial run that changes nothing: the bytes needed, the room left (0 at the least) and the
// characters the layout cannot type.
TypeTextCheck MacroEntry::CheckTypeText(std::u32string_view text) const {
    const auto& layout = layouts::LayoutOrDefault(document_.Definition().Host_Keyboard_Layout);
    const codes::TypedText typed = codes::CodesForText(text, ModifiersAtInsertion(), layout);
    const definition::KeyRecord& key = document_.SelectedRecord();
    const int level = document_.CurrentLevel();
    return {typed.byteCount, std::max(key.Room(level) - key.Length(level), 0), typed.untypable};
}

// Checks the whole text before entering any of it: first that each character can be typed, then
// that all bytes fit. Either refusal warns and leaves the level as it was.
bool MacroEntry::TypeText(std::u32string_view text) {
    const auto& layout = layouts::LayoutOrDefault(document_.Definition().Host_Keyboard_Layout);
    const codes::TypedText typed = codes::CodesForText(text, ModifiersAtInsertion(), layout);
    if (!typed.untypable.empty()) {
        std::string message = UntypableText(layout);
        for (std::size_t i = 0; i < typed.untypable.size(); ++i)
            message += (i ? " " : "") + CharacterName(typed.untypable[i]);
        boxes_.Warn(message + ".\r" + std::string(kNothingEntered));
        return false;
    }
    if (typed.codes.empty()) return false;
    const int level = document_.CurrentLevel();
    const definition::KeyRecord& key = document_.SelectedRecord();
    if (!key.CanAdd(level, typed.byteCount)) {
        const int left = std::max(key.Room(level) - key.Length(level), 0);
        boxes_.Warn("The text needs " + std::to_string(typed.byteCount) +
                    " bytes, but this level has room for " + std::to_string(left) + " more.\r" +
                    std::string(kNothingEntered));
        return false;
    }
    const EditStep step(document_);
    // Codes go in one by one because InsertCodes moves the selection a single cell per call. If
    // one is refused, those before it stay.
    for (const auto& code : typed.codes)
        if (!InsertCodes(code)) return false;
    return true;
}

// An empty phrase counts as done. TypeText reports only success or failure, so after a refusal the
// text is checked again to find the characters to point out.
TypeTextOkResult MacroEntry::TypeTextOk(std::u32string_view phrase) {
    if (phrase.empty() || TypeText(phrase)) return {};
    return {false, FirstUntypableSpan(phrase, CheckTypeText(phrase))};
}

std::string MacroEntry::DelayText(int amount) {
    return "Delay = " + std::to_string(amount * codes::kDelayUnitMs) + " ms";
}

std::string MacroEntry::MouseDeltaText(int amount) {
    return "Mouse Delta = " + std::to_string(amount);
}

void MacroEntry::TrackBarChange(double value) {
    // Whole steps only: 7.9 becomes 7. NaN and infinity survive trunc and fall back to
    // kInitialAmount. Clamping happens while the value is still a double, because converting one
    // that an int cannot hold is undefined.
    const double whole = std::trunc(value);
    amount_ = std::isfinite(whole)
                  ? static_cast<int>(std::clamp(whole, double{kMinAmount}, double{kMaxAmount}))
                  : kInitialAmount;
    view_.ShowAmount(DelayText(amount_), MouseDeltaText(amount_));
    grid_.FocusCurrentGrid();
}

bool MacroEntry::EnterDelay() {
    return InsertCodes(DelayBytes(amount_));
}

bool MacroEntry::EnterMouseButton(int tag) {
    // Tags below the offset are single buttons and go in as ordinary keys.
    if (tag < codes::kDoubleClickOffset) return EnterKey(tag);
    // A double click is three entries; one the room refuses ends it, the ones before it stay.
    const int button = tag - codes::kDoubleClickOffset;
    const EditStep step(document_);
    return EnterKey(button) && EnterDelay() && EnterKey(button);
}

bool MacroEntry::EnterMouseMove(int code) {
    // The second test catches codes wider than a byte: 256 plus a movement code would narrow to
    // that movement code and pass the first.
    if (!codes::IsMovementCode(static_cast<std::uint8_t>(code)) || code != static_cast<std::uint8_t>(code))
        return false;
    return InsertCodes(MouseMoveBytes(code, amount_));
}

} // namespace keyloom::editor
