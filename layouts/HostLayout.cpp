/*
 * Answers which character or dead key a host layout types at a key position, and finds the layout
 * that best explains a set of typed characters. A lookup goes from scan code to position index,
 * from there through the layout's row number to a row shared in the generated tables, and ends in
 * a Symbol. The lists of layouts, dead keys and keys are built on first use and not changed
 * afterwards, so pointers and spans into them stay valid while the program runs.
 */
#include "layouts/HostLayout.h"

#include "layouts/LayoutData.h"

#include <algorithm>

namespace keyloom::layouts {

namespace {

const data::Tables& Tables() {
    return data::GeneratedTables();
}

// Position indexes by scan code, the E0 keys in the upper half; -1 where no layout types.
constexpr int kNoPosition = -1;
// Extended keys are stored with bit 0x80 set: extended 0x1D is at 0x9D, plain 0x1D at 0x1D.
int PositionIndex(KeyPosition key) {
    static const std::array<std::int16_t, 256> index = [] {
        std::array<std::int16_t, 256> table;
        // Zero is a valid position, so empty entries need a value of their own.
        table.fill(kNoPosition);
        const auto positions = Tables().positions;
        for (std::size_t i = 0; i < positions.size(); ++i)
            table[positions[i].scanCode | (positions[i].extended ? 0x80 : 0)] = static_cast<std::int16_t>(i);
        return table;
    }();
    // Without this check a plain code of 0x9D would read the entry of extended 0x1D.
    if (key.scanCode >= 0x80) return kNoPosition;
    return index[key.scanCode | (key.extended ? 0x80 : 0)];
}

const std::vector<DeadKey>& DeadKeys() {
    static const std::vector<DeadKey> keys = [] {
        std::vector<DeadKey> all;
        for (const data::DeadKeyRow& row : Tables().deadKeys)
            all.emplace_back(row);
        return all;
    }();
    return keys;
}

// Symbols from kDeadKeyBase up to, but not including, kDeadKeyLimit are dead key numbers:
// kDeadKeyBase + 2 is the third dead key. A number past the table gives an empty symbol.
Symbol SymbolOf(char16_t symbol) {
    if (symbol >= data::kDeadKeyBase && symbol < data::kDeadKeyLimit) {
        const std::size_t n = symbol - data::kDeadKeyBase;
        return n < DeadKeys().size() ? Symbol{0, &DeadKeys()[n]} : Symbol{};
    }
    return {symbol, nullptr};
}

std::span<const data::Composition> CompositionsOf(const data::DeadKeyRow& row) {
    return Tables().compositions.subspan(row.firstComposition, row.compositionCount);
}

} // namespace

std::string_view DeadKey::name() const {
    return row_->name;
}

char32_t DeadKey::legend() const {
    return row_->legend;
}

// Gives 0 when the dead key does not combine with the base.
char32_t DeadKey::Compose(char32_t base) const {
    for (const data::Composition& c : CompositionsOf(*row_))
        if (c.base == base) return c.result;
    return 0;
}

std::vector<char32_t> DeadKey::BasesFor(char32_t result) const {
    std::vector<char32_t> bases;
    for (const data::Composition& c : CompositionsOf(*row_))
        if (c.result == result) bases.push_back(c.base);
    // The table is in character order, so space comes first anyway.
    return bases;
}

std::string_view HostLayout::name() const {
    return row_->name;
}

std::string_view HostLayout::description() const {
    return row_->description;
}

bool HostLayout::common() const {
    return row_->common;
}

bool HostLayout::altGr() const {
    return row_->altGr;
}

std::string_view HostLayout::windowsAltGrNote() const {
    return row_->windowsAltGr;
}

std::string_view HostLayout::windowsDeadKeyNote() const {
    return row_->windowsDeadKeys;
}

// A position that no layout types gives an empty symbol. Caps Lock either swaps the shifted and
// unshifted levels of the row or replaces single symbols through a separate table; with neither,
// the row's own symbol holds.
Symbol HostLayout::At(KeyPosition key, Level level, bool capsLock) const {
    const int position = PositionIndex(key);
    if (position == kNoPosition) return {};
    const std::uint16_t rowIndex = row_->rows[position];
    const data::Row& row = Tables().rows[rowIndex];
    int at = static_cast<int>(level);
    if (capsLock) {
        const std::uint8_t swaps =
            HasAltGr(level) ? data::rowflag::CapsShiftsAltGr : data::rowflag::CapsShifts;
        if (row.flags & swaps) {
            // Flipping the lowest bit swaps level 0 with 1 and 2 with 3, so the numeric order of
            // Level matters here.
            at ^= 1;
        } else {
            const auto changed = Tables().capsLocked;
            // The binary search needs capsLocked sorted by row, then level. It stops at the first
            // entry not below the key, which may belong to another row or level, hence the
            // comparison after it.
            const auto found = std::lower_bound(changed.begin(), changed.end(), std::pair{rowIndex, at},
                                                [](const data::CapsLockRow& c, const std::pair<int, int>& k) {
                                                    return std::pair<int, int>{c.row, c.level} < k;
                                                });
            if (found != changed.end() && found->row == rowIndex && found->level == at)
                return SymbolOf(found->symbol);
        }
    }
    return SymbolOf(row.symbols[at]);
}

bool HostLayout::AltGrMissingOnWindows(KeyPosition key) const {
    const int position = PositionIndex(key);
    if (position == kNoPosition) return false;
    return (Tables().rows[row_->rows[position]].flags & data::rowflag::AltGrNotOnWindows) != 0;
}

std::span<const HostLayout> Layouts() {
    static const std::vector<HostLayout> layouts = [] {
        std::vector<HostLayout> all;
        for (const data::LayoutRow& row : Tables().layouts)
            all.emplace_back(row);
        return all;
    }();
    return layouts;
}

// The name must match exactly; the pointer is into the shared list, or null when no layout has
// that name.
const HostLayout* FindLayout(std::string_view name) {
    const auto all = Layouts();
    const auto found = std::find_if(all.begin(), all.end(),
                                    [name](const HostLayout& layout) { return layout.name() == name; });
    return found == all.end() ? nullptr : &*found;
}

const HostLayout& DefaultLayout() {
    // Relies on the tables holding kDefaultLayoutName, since the result is dereferenced at once.
    static const HostLayout& us = *FindLayout(kDefaultLayoutName);
    return us;
}

const HostLayout& LayoutOrDefault(std::string_view name) {
    const HostLayout* layout = FindLayout(name);
    return layout ? *layout : DefaultLayout();
}

std::span<const KeyPosition> TypingKeys() {
    static const std::vector<KeyPosition> keys = [] {
        std::vector<KeyPosition> all;
        for (const data::PositionRow& row : Tables().positions)
            all.push_back({row.scanCode, row.extended});
        return all;
    }();
    return keys;
}

// Counts for each layout how many keys give the stated character at the plain level, and takes the
// highest count if it is high enough. Returns null when no layout fits.
const HostLayout* LayoutTyping(std::span<const KeyCharacter> keys, const HostLayout* preferred) {
    const auto agreeing = [keys](const HostLayout& layout) {
        int count = 0;
        for (const KeyCharacter& key : keys) {
            // A dead key is compared by its legend. Keys with character 0 are counted neither here
            // nor in compared.
            const Symbol plain = layout.At(key.key, Level::Plain);
            if (key.character != 0 && key.character == (plain.dead ? plain.dead->legend() : plain.character))
                ++count;
        }
        return count;
    };
    const auto compared = static_cast<int>(
        std::count_if(keys.begin(), keys.end(), [](const KeyCharacter& key) { return key.character != 0; }));
    const HostLayout* best = nullptr;
    int bestCount = 0;
    for (const HostLayout& layout : Layouts()) {
        const int count = agreeing(layout);
        const bool variant = layout.name().find('(') != std::string_view::npos;
        // On equal counts the earlier layout stays, except that a name without a parenthesis
        // replaces one with it. A layout with no match at all is not chosen.
        if (count > bestCount ||
            (count == bestCount && best && !variant && best->name().find('(') != std::string_view::npos)) {
            best = &layout;
            bestCount = count;
        }
    }
    // At least nine tenths must agree, worked out in whole numbers: of 47 compared keys, 43 pass
    // (430 against 423) and 42 do not (420).
    if (!best || compared == 0 || bestCount * 10 < compared * 9) return nullptr;
    // The preferred layout wins only when it agrees as often as the best one.
    if (preferred && agreeing(*preferred) == bestCount) return preferred;
    return best;
}

std::string_view TablesSource() {
    return Tables().source;
}

} // namespace keyloom::layouts
