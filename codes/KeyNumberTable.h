#pragma once

#include "codes/KeyboardTable.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace keyloom::codes {

// What a key number enters: its prefix byte, if any, and then its code byte. Every control that enters a
// code carries a key number; the names are those controls, so that forms can build their keys from here.
struct KeyNumberEntry {
    std::uint8_t code = 0;   // 0: the number enters nothing
    std::uint8_t prefix = 0; // entered before the code byte when not 0
    std::array<std::string_view, 2> controls{};
};

inline constexpr int kKeyNumberCount = 168;
// The double-click items of the mouse menu carry their button's key number plus this.
inline constexpr int kDoubleClickOffset = 1000;

namespace detail {
constexpr std::array<KeyNumberEntry, kKeyNumberCount> BuildKeyNumberTable() {
    std::array<KeyNumberEntry, kKeyNumberCount> table{};
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber != 0) table[key.keyNumber] = {key.code, key.prefix, {key.control, key.alias}};
    for (const CodeKey& key : kCodeKeys)
        table[key.keyNumber] = {key.code, key.prefix, {key.control, {}}};
    return table;
}
} // namespace detail

// Indexed by key number; 1 to 83 follow the scan code set 1 numbering of the PC keyboard. Built from
// the physical keys and the codes that are no key.
inline constexpr std::array<KeyNumberEntry, kKeyNumberCount> KeyNumberTable = detail::BuildKeyNumberTable();

// The one or two bytes a key number enters, in order.
struct KeyBytes {
    std::array<std::uint8_t, 2> bytes{};
    int count = 0;

    std::span<const std::uint8_t> span() const { return {bytes.data(), static_cast<std::size_t>(count)}; }
};

// Nothing (count 0) for 0, 89 and numbers outside the table.
constexpr KeyBytes BytesForKeyNumber(int keyNumber) {
    if (keyNumber < 0 || keyNumber >= kKeyNumberCount) return {};
    const KeyNumberEntry& entry = KeyNumberTable[static_cast<std::size_t>(keyNumber)];
    if (entry.code == 0) return {};
    if (entry.prefix == 0) return {{entry.code, 0}, 1};
    return {{entry.prefix, entry.code}, 2};
}

// The key number a control carries, by its exact name ("keyEsc" gives 1).
constexpr std::optional<int> KeyNumberForControl(std::string_view control) {
    if (control.empty()) return std::nullopt;
    for (int number = 0; number < kKeyNumberCount; ++number)
        for (std::string_view name : KeyNumberTable[static_cast<std::size_t>(number)].controls)
            if (name == control) return number;
    return std::nullopt;
}

} // namespace keyloom::codes
