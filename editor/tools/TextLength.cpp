/*
 * Measures UTF-8 text in UTF-16 units by decoding one character at a time, and gives up with no
 * result at the first malformed sequence.
 */
#include "editor/tools/TextLength.h"

namespace keyloom::editor::tools {

std::optional<std::size_t> Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int trail = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            trail = 1;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            trail = 2;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            trail = 3;
            code = lead & 0x07;
        } else {
            // A stray continuation byte, or a lead byte that could only begin an overlong form or
            // a value past U+10FFFF.
            return std::nullopt;
        }
        // The subtraction cannot wrap, since i is below the size here.
        if (utf8.size() - i - 1 < static_cast<std::size_t>(trail)) return std::nullopt;
        for (int k = 1; k <= trail; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and code points past U+10FFFF are not UTF-8.
        constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[trail] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            return std::nullopt;
        // E2 82 AC decodes to U+20AC and counts 1; F0 9F 98 80 decodes to U+1F600, which needs a
        // surrogate pair, and counts 2.
        units += code >= 0x10000 ? 2 : 1;
        i += 1 + trail;
    }
    return units;
}

} // namespace keyloom::editor::tools
