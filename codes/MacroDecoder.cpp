/*
 * Turns a level's bytes into a list of cells by reading from the front. Decode hands the remaining
 * bytes to ReadCode, which recognises one code, fills in the cell's texts and returns its length,
 * and Decode moves on by that length until the level ends or a byte begins no code. One running
 * modifier state passes through the codes in order, and a finished cell keeps a copy of it as it
 * stands after that code. The queries work from the stored cells, so they describe the last Decode
 * until Decode or Free is called again.
 */
#include "codes/MacroDecoder.h"

#include "codes/KeyNameTable.h"

#include <algorithm>
#include <charconv>
#include <new>

namespace keyloom::codes {

namespace {

void AppendHex(std::string& text, std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
}

void AppendDecimal(std::string& text, int value) {
    // The longest int, "-2147483648", takes 11 characters, so the conversion always fits. It
    // writes no terminator; result.ptr marks the end.
    char digits[12];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

void SetTexts(MacroCell& cell, std::string_view name, std::string_view codeText) {
    cell.name = name;
    cell.codeText = codeText;
}

// Reads the code at the start of `code` (the rest of the level, which holds no zero) into the cell's texts
// and returns its length, applying its change to `state`; 0 when the bytes there are no code.
int ReadCode(std::span<const std::uint8_t> code, ModifierState& state, MacroCell& cell) {
    const std::uint8_t first = code[0];
    const std::size_t available = code.size();

    if (first == kSpecialPrefix) {
        // A code cut short by the end of the level counts as no code, so decoding stops in front
        // of its prefix.
        if (available < 2) return 0;
        if (code[1] == kDelayCommand) {
            if (available < 3) return 0;
            cell.name = "Dly ";
            AppendDecimal(cell.name, code[2] * kDelayUnitMs);
            cell.name += "ms";
            cell.codeText = "e2 01 ";
            AppendHex(cell.codeText, code[2]);
            return 3;
        }
        if (const LedCommand* led = FindLedCommand(code[1])) SetTexts(cell, led->name, led->codeText);
        return 2; // any other special command has no name
    }

    if (first == kBreakPrefix) {
        if (available >= 2) {
            // Only a modifier's release is read as one cell: f0 12 becomes "L Shift Up", while f0
            // 1c becomes "Break" followed by a separate "a".
            if (const ModifierKey* key = FindModifierKey(code[1], false)) {
                state &= ~key->flag;
                SetTexts(cell, key->releaseName, key->releaseCodeText);
                return 2;
            }
        }
        SetTexts(cell, "Break", "f0"); // the next byte is a code of its own
        return 1;
    }

    if (first == kExtendedPrefix) {
        // An extended release is likewise one cell of three bytes only for a modifier. For other
        // keys e0 stands alone as "Ext", and reading resumes at f0.
        if (available >= 2 && code[1] == kBreakPrefix) {
            if (available >= 3) {
                if (const ModifierKey* key = FindModifierKey(code[2], true)) {
                    state &= ~key->flag;
                    SetTexts(cell, key->releaseName, key->releaseCodeText);
                    return 3;
                }
            }
        } else if (available >= 2) {
            if (const KeyNameEntry* row = FindExtendedKeyNameRow(code[1])) {
                if (const ModifierKey* key = FindModifierKey(code[1], true)) state |= key->flag;
                SetTexts(cell, row->name, row->codeText);
                return 2;
            }
        }
        SetTexts(cell, "Ext", "e0"); // the next byte is read on its own
        return 1;
    }

    if (IsMovementCode(first)) {
        if (available < 2) return 0;
        const KeyNameEntry& row = KeyNameTable[first];
        cell.name = row.name;
        cell.name += ' ';
        // The same byte is shown in decimal in the name and in hex in the code text: 0x0a gives 10
        // and 0a.
        AppendDecimal(cell.name, code[1]);
        cell.codeText = row.codeText;
        cell.codeText += ' ';
        AppendHex(cell.codeText, code[1]);
        return 2;
    }

    if (const KeyNameEntry* row = FindKeyNameRow(first)) {
        // A key's own code never changes its own name.
        SetTexts(cell, DisplayedName(*row, state), row->codeText);
        if (const ModifierKey* key = FindModifierKey(first, false))
            state |= key->flag;
        else if (first == kCapsLockCode)
            state ^= modifier::CapsLock;
        return 1;
    }
    return 0;
}

} // namespace

int MacroDecoder::Decode(std::span<const std::uint8_t> levelBuffer) {
    Free();
    const auto end = std::find(levelBuffer.begin(), levelBuffer.end(), std::uint8_t{0});
    const auto level = levelBuffer.first(static_cast<std::size_t>(end - levelBuffer.begin()));
    if (level.empty()) return 0;
    hasList_ = true;
    try {
        // A code takes at least one byte, so there can't be more cells than bytes, and the list
        // never has to grow inside the loop.
        cells_.reserve(level.size());
        std::size_t position = 0;
        while (position < level.size()) {
            MacroCell& cell = cells_.emplace_back();
            const int length = ReadCode(level.subspan(position), running_, cell);
            if (length == 0) {
                cells_.pop_back(); // it becomes the end cell
                return 0;
            }
            std::copy_n(level.begin() + static_cast<std::ptrdiff_t>(position), length, cell.bytes.begin());
            // The count stays 0 until the texts are complete, which is how the handler below
            // recognises a half-built cell.
            cell.byteCount = length;
            cell.modifiers = running_;
            position += static_cast<std::size_t>(length);
        }
        return static_cast<int>(position);
    } catch (const std::bad_alloc&) {
        if (!cells_.empty() && cells_.back().byteCount == 0) cells_.pop_back(); // the unfinished one
        return 0;                                                               // the others stay
    }
}

void MacroDecoder::Free() {
    cells_.clear();
    running_ = modifier::None;
    hasList_ = false;
}

int MacroDecoder::PositionOfCell(int n) const {
    if (!hasList_ || n <= 0) return 0;
    // Clamping n makes positions past the last cell give the full decoded length. With cells of 2,
    // 1 and 3 bytes, cell 2 starts at 3, and 3 or more gives 6.
    const auto stop = cells_.begin() + std::min<std::ptrdiff_t>(n, CellCount());
    int position = 0;
    for (auto cell = cells_.begin(); cell != stop; ++cell)
        position += cell->byteCount;
    return position;
}

ModifierState MacroDecoder::ModifiersAtCell(int n) const {
    // Past the last cell the end cell answers, and it holds no modifiers.
    if (!hasList_ || n < 0 || n >= CellCount()) return modifier::None;
    return cells_[static_cast<std::size_t>(n)].modifiers;
}

std::string_view MacroDecoder::CellText(int i, bool revealCodes) const {
    if (i < 0 || i >= CellCount()) return {};
    const MacroCell& cell = cells_[static_cast<std::size_t>(i)];
    // The view points into the cell's own string, so it must not be used after the next Decode or
    // Free.
    return revealCodes ? cell.codeText : cell.name;
}

} // namespace keyloom::codes
