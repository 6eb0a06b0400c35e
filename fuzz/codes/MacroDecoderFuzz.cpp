// Decodes arbitrary bytes as a Level 1 and checks what every query answers.
#include "codes/HostKeyTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/MacroDecoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>

namespace {

using namespace keyloom::codes;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Walks the cells in order and sums their byte counts, so each cell must start where the one
// before it ended and hold the bytes found there in level. Cells of 1, 3 and 2 bytes must start at
// 0, 1 and 4.
void CheckQueries(const MacroDecoder& decoder, std::span<const std::uint8_t> level, int result) {
    const int count = decoder.CellCount();
    Check(count == static_cast<int>(decoder.Cells().size()));
    // A cell takes at least one byte, so there cannot be more cells than bytes.
    Check(count <= static_cast<int>(level.size()));
    int position = 0;
    for (int n = 0; n < count; ++n) {
        const MacroCell& cell = decoder.Cells()[static_cast<std::size_t>(n)];
        Check(decoder.PositionOfCell(n) == position);
        Check(cell.byteCount >= 1 && cell.byteCount <= 3);
        Check(std::equal(cell.bytes.begin(), cell.bytes.begin() + cell.byteCount, level.begin() + position));
        Check(decoder.ModifiersAtCell(n) == cell.modifiers);
        Check(decoder.CellText(n, true) == cell.codeText);
        Check(decoder.CellText(n, false) == cell.name);
        const GridPlace place = GridPlaceOfCell(n);
        Check(place.row * kGridColumns + place.column == n);
        position += cell.byteCount;
    }
    Check(position <= static_cast<int>(level.size()));
    // A result other than zero stands for a level decoded to its end: it must equal both the sum
    // of the cells and the level's length.
    Check(result == 0 || (result == position && position == static_cast<int>(level.size())));
    // Outside the list, a negative cell starts at 0 and one past the end starts where the last
    // cell ended.
    for (int n : {-1, count, count + 1, 1000}) {
        Check(decoder.PositionOfCell(n) == (n <= 0 ? 0 : position));
        Check(decoder.ModifiersAtCell(n) == modifier::None);
        Check(decoder.CellText(n, true).empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MacroDecoder decoder;

    // As the editor holds it: a zeroed level buffer with room for the terminating zero.
    std::array<std::uint8_t, 221> buffer{};
    // At most 220 of the 221 bytes are filled, so the search for the zero below succeeds for input
    // of any size.
    std::copy_n(data, std::min<std::size_t>(size, 220), buffer.begin());
    const int result = decoder.Decode(buffer);
    const auto length = static_cast<std::size_t>(std::find(buffer.begin(), buffer.end(), 0) - buffer.begin());
    Check(decoder.HasList() == (length > 0));
    CheckQueries(decoder, std::span(buffer).first(length), result);

    // The bytes as given, no zero after them: nothing past the end may be read.
    const std::span<const std::uint8_t> input(data, size);
    // The decoder is used again without Free, so this decoding has to replace the cells of the
    // first.
    const int rawResult = decoder.Decode(input);
    const auto rawLength = static_cast<std::size_t>(std::find(input.begin(), input.end(), 0) - input.begin());
    CheckQueries(decoder, input.first(rawLength), rawResult);
    decoder.Free();
    Check(!decoder.HasList() && decoder.CellCount() == 0 && decoder.PositionOfCell(1) == 0);

    // The table lookups take any number.
    if (size >= 2) {
        // Two bytes give 0 to 65535; less 0x100 that is -256 to 65279, so the lookups also get
        // negative numbers.
        const int number = data[0] | (data[1] << 8);
        const KeyBytes bytes = BytesForKeyNumber(number - 0x100);
        Check(bytes.count >= 0 && bytes.count <= 2);
        (void)KeyNumberForHostKey(number - 0x100);
        (void)KeyNumberForHostChar(static_cast<char32_t>(number));
    }
    return 0;
}
