/*
 * Changes a keypad key as a whole: sets its type, copies and pastes a level, and erases codes. The
 * edits go to the document's selected record, mark the document modified and then refresh the
 * grid. Erasing a single cell takes its byte positions from the grid's decoder and applies them to
 * the record, so the grid must match the record before the call.
 */
#include "editor/main/KeyOptions.h"

#include <algorithm>
#include <vector>

namespace keyloom::editor {

int WholeCodesWithin(std::span<const std::uint8_t> bytes, int room) {
    // Without a zero the search ends at the end of the span, so the length is then all of the
    // bytes.
    const auto zero = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const int length = static_cast<int>(zero - bytes.begin());
    if (length <= room) return length;
    codes::MacroDecoder decoder;
    decoder.Decode(bytes);
    for (int i = 0; i < decoder.CellCount(); ++i) {
        const int start = decoder.PositionOfCell(i);
        // A code starting exactly at room, or beyond it, means that the codes before it fit whole.
        // A negative room stops here at the first code too, and the final max turns it into 0.
        if (start >= room) break;
        // With room for 5 bytes, a two-byte code at position 4 would end at 6, so the cut is made
        // at 4 and one byte stays free.
        if (start + decoder.Cells()[static_cast<std::size_t>(i)].byteCount > room) return start;
    }
    // Past the decoded codes (a byte that is no code) the bytes are kept as they are.
    return std::max(room, 0);
}

KeyOptions::KeyOptions(MacroDocument& document, MacroView& view, platform::MessageBoxes& boxes,
                       MacroGrid& grid, HeldModifiers& held)
    : document_(document), view_(view), boxes_(boxes), grid_(grid), held_(held) {}

int KeyOptions::KeysOfType(std::int32_t keyType) const {
    const definition::KeypadDefinition& definition = document_.Definition();
    // The clamp keeps the end of the count inside the keys array whatever number the definition
    // holds. Keys beyond the model's count do not use up the limit.
    const int keyCount = std::clamp(definition.Number_Of_Keys, 0, definition::kMaxKeys);
    return static_cast<int>(
        std::count_if(definition.keys.begin(), definition.keys.begin() + keyCount,
                      [keyType](const definition::KeyRecord& key) { return key.KeyType == keyType; }));
}

KeyMenuState KeyOptions::MenuState() const {
    const definition::KeyRecord& key = document_.SelectedRecord();
    const bool normal = key.KeyType != definition::kLevelShift && key.KeyType != definition::kLevelToggle;
    return {.copyEnabled = key.Length(document_.CurrentLevel()) > 0,
            .pasteEnabled = !CopyBufferEmpty(),
            .shiftEnabled = normal,
            .toggleEnabled = normal,
            .currentType = key.KeyType};
}

void KeyOptions::SetKeyType(int keyType) {
    definition::KeyRecord& key = document_.SelectedRecord();
    if (keyType == definition::kNormalKey) {
        key.KeyType = definition::kNormalKey;
    } else if ((keyType == definition::kLevelShift || keyType == definition::kLevelToggle) &&
               key.KeyType != keyType) {
        const int limit =
            keyType == definition::kLevelShift ? definition::kMaxShiftKeys : definition::kMaxToggleKeys;
        // The selected key is not of this type yet, so the count covers other keys only, and a
        // count equal to the limit leaves no place for this one.
        if (KeysOfType(keyType) >= limit) {
            boxes_.Warn(std::string(keyType == definition::kLevelShift ? kTwoShiftKeysMessage
                                                                       : kTwoToggleKeysMessage));
            // A refused key ends up normal whatever it was before: a toggle key refused as a shift
            // key does not stay a toggle key.
            key.KeyType = definition::kNormalKey;
        } else {
            key.KeyType = keyType;
        }
    }
    document_.SetModified();
    grid_.Refresh();
    grid_.FocusCurrentGrid();
}

void KeyOptions::CopyKeyMacro() {
    // Clearing first puts zeros behind a copy shorter than the last one. An empty level also
    // leaves the first byte zero, which is what CopyBufferEmpty tests.
    copyBuffer_.fill(0);
    const auto level = document_.SelectedRecord().Codes(document_.CurrentLevel());
    std::copy_n(level.begin(), std::min(level.size(), copyBuffer_.size()), copyBuffer_.begin());
}

void KeyOptions::PasteKeyMacro() {
    const int level = document_.CurrentLevel();
    definition::KeyRecord& key = document_.SelectedRecord();
    const int room = key.Room(level);
    if (level == 2 && room == 0) {
        boxes_.Warn(std::string(kNoRoomForLevel2Message));
        return;
    }
    // The paste replaces the level's codes instead of adding to them, so the whole of the level's
    // room counts, and a longer copy is cut between two codes.
    const int count = WholeCodesWithin(copyBuffer_, room);
    key.SetCodes(level, std::span<const std::uint8_t>(copyBuffer_.data(), static_cast<std::size_t>(count)));
    if (count > 0) document_.SetModified();
    grid_.Refresh();
    grid_.SelectionToEnd();
    grid_.ModifierDisplay();
    view_.ReturnFocus(level);
}

void KeyOptions::EraseAll(int level) {
    // Only the level being worked on can be erased; asking for the other one gets the same warning
    // as an empty level.
    if (level == document_.CurrentLevel() && grid_.ShownLength() > 0) {
        document_.SelectedRecord().SetCodes(level, {});
        document_.SetModified();
        grid_.Refresh();
        grid_.ModifierDisplay();
        view_.SetSelection(level, {0, 0});
    } else {
        boxes_.Warn(std::string(kNothingToEraseMessage));
    }
    view_.ReturnFocus(level);
}

void KeyOptions::EraseSelected(int level) {
    const int n = view_.Selection(level).Index();
    // The index is checked before any position is looked up; in an empty grid every index from 0
    // up is refused here.
    if (level != document_.CurrentLevel() || n >= grid_.CellCount()) {
        boxes_.Warn(std::string(kNothingToEraseMessage));
        view_.ReturnFocus(level);
        return;
    }
    definition::KeyRecord& key = document_.SelectedRecord();
    const auto codes = key.Codes(level);
    const auto length = static_cast<std::size_t>(key.Length(level));
    const auto start = static_cast<std::size_t>(grid_.Decoder().PositionOfCell(n));
    // For the last cell, n + 1 equals the cell count, so the decoder has to give the end of the
    // codes for that index.
    const auto end = static_cast<std::size_t>(grid_.Decoder().PositionOfCell(n + 1));
    std::vector<std::uint8_t> kept(codes.begin(), codes.begin() + static_cast<std::ptrdiff_t>(start));
    // With start 3, end 5 and length 9, bytes 0 to 2 and 5 to 8 are kept, 7 in all.
    kept.insert(kept.end(), codes.begin() + static_cast<std::ptrdiff_t>(end),
                codes.begin() + static_cast<std::ptrdiff_t>(length));
    key.SetCodes(level, kept);
    document_.SetModified();
    grid_.Refresh();
    grid_.ModifierDisplay();
    // The held flags follow what the level now leaves down after the erased place.
    if (grid_.CellCount() == 0)
        held_.Clear();
    else
        held_.SetFrom(grid_.Decoder().ModifiersAtCell(std::min(n, grid_.CellCount() - 1)));
    view_.ReturnFocus(level);
}

} // namespace keyloom::editor
