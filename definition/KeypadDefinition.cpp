/*
 * Works on key records whose codes end at the first zero byte, with each level's room worked out
 * from what the other holds. Any level but 2 means Level 1. The position functions turn a key
 * index into row and column and back.
 */
#include "definition/KeypadDefinition.h"

#include <algorithm>

namespace keyloom::definition {

namespace {
constexpr int kRows = 6;
int ColumnsOf(int numberOfKeys) {
    return ModelWithKeys(numberOfKeys) == Model::Rk48 ? 8 : 4;
}
} // namespace

std::span<std::uint8_t> KeyRecord::Codes(int level) {
    if (level == 2) return Level_2_Codes;
    return Level_1_Codes;
}

std::span<const std::uint8_t> KeyRecord::Codes(int level) const {
    if (level == 2) return Level_2_Codes;
    return Level_1_Codes;
}

int KeyRecord::Length(int level) const {
    const auto codes = Codes(level);
    return static_cast<int>(std::find(codes.begin(), codes.end(), 0) - codes.begin());
}

int KeyRecord::Room(int level) const {
    // Once SetCodes has filled Level 1, byte 111 is non-zero only past 111 codes: 112 codes leave
    // Level 2 no room, 111 leave it 111.
    if (level == 2) return Level_1_Codes[kSharedLevelMaxBytes] == 0 ? kSharedLevelMaxBytes : 0;
    return Length(2) > 0 ? kSharedLevelMaxBytes : kLevel1MaxBytes;
}

void KeyRecord::SetCodes(int level, std::span<const std::uint8_t> bytes) {
    const auto codes = Codes(level);
    // Bytes past the end must be zero too: Room looks at byte 111 and equality compares whole
    // buffers.
    std::fill(codes.begin(), codes.end(), 0);
    // A zero would end the level early and leave bytes behind it; the level ends there instead.
    const auto count = std::min(bytes.size(), codes.size() - 1);
    const auto end = std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count), 0);
    std::copy(bytes.begin(), end, codes.begin());
}

void KeypadDefinition::Clear() {
    globals = GlobalParameters{};
    keys.fill(KeyRecord{});
}

int KeypadDefinition::CountKeysOfType(std::int32_t type) const {
    return static_cast<int>(std::count_if(keys.begin(), keys.end(),
                                          [type](const KeyRecord& key) { return key.KeyType == type; }));
}

KeyPosition PositionOfKey(int numberOfKeys, int keyIndex) {
    const int columns = ColumnsOf(numberOfKeys);
    // Index 10 is row 1, column 2 with 48 keys, and row 2, column 2 with 24.
    return {keyIndex / columns, keyIndex % columns};
}

int KeyAtPosition(int numberOfKeys, int row, int column) {
    const int columns = ColumnsOf(numberOfKeys);
    // Without the column test, column 8 of 48 keys would give the next row's first key.
    if (row < 0 || row >= kRows || column < 0 || column >= columns) return -1;
    return columns * row + column;
}

} // namespace keyloom::definition
