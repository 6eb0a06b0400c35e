#pragma once

#include "codes/ModifierState.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::codes {

// One decoded code of a level.
struct MacroCell {
    std::int32_t byteCount = 0;               // 1, 2 or 3
    ModifierState modifiers = modifier::None; // after this code
    std::array<std::uint8_t, 8> bytes{};      // the first byteCount hold the code
    std::string name;                         // "L Shift Up", "Dly 200ms", "a"
    std::string codeText;                     // "f0 12", "e2 01 32", "1c"
};

// Where the grid shows a cell: 8 columns, filled row by row.
inline constexpr int kGridColumns = 8;
struct GridPlace {
    int row;
    int column;
};
constexpr GridPlace GridPlaceOfCell(int cell) {
    return {cell / kGridColumns, cell % kGridColumns};
}

// The cells of the level decoded last. A level with at least one byte has a list, which behaves as if it
// ended with an end cell (no bytes, no modifiers, empty texts) that is not counted; an empty level has
// none. The queries answer for positions past the last cell as that end cell does.
class MacroDecoder {
public:
    // Decodes the level in the buffer up to its first zero byte, or to the end of the buffer when it holds
    // none. Returns the number of bytes decoded; 0 when the level is empty or when a byte that is no code
    // stops the decoding (the cells before it stay).
    int Decode(std::span<const std::uint8_t> levelBuffer);
    // Leaves no list.
    void Free();

    // The byte position at which cell n starts; past the last cell, the end of the decoded bytes.
    int PositionOfCell(int n) const;
    // The modifiers after cell n; none past the last cell, below 0, or without a list.
    ModifierState ModifiersAtCell(int n) const;
    int CellCount() const { return static_cast<int>(cells_.size()); }
    bool HasList() const { return hasList_; }
    // The decoded cells, without the end cell.
    const std::vector<MacroCell>& Cells() const { return cells_; }
    // What the grid shows for cell i: its code text with Reveal Codes on, else its name; empty past the
    // last cell.
    std::string_view CellText(int i, bool revealCodes) const;

private:
    std::vector<MacroCell> cells_;
    ModifierState running_ = modifier::None;
    bool hasList_ = false;
};

} // namespace keyloom::codes
