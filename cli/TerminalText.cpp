/*
 * Makes text printable in one forward pass: PrintableCharacter measures the character at the
 * current byte, and TerminalText either copies it whole or escapes that single byte and tries
 * again at the next.
 */
#include "cli/TerminalText.h"

namespace keyloom::cli {

namespace {

// Characters that reorder or break the line they stand in: a name could show as another one.
bool IsLayoutControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x2028 && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

// Length of the well-formed UTF-8 character at text[i] that is no control character; 0 otherwise.
std::size_t PrintableCharacter(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return c >= 0x20 && c != 0x7F ? 1 : 0;
    // C0 and C1 could only begin overlong two-byte forms, so two-byte leads start at C2; 80 to BF
    // only continue a character.
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > text.size()) return 0;
    char32_t code = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    const bool overlong = (n == 3 && code < 0x800) || (n == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1 = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1 || code > 0x10FFFF || IsLayoutControl(code)) return 0;
    return n;
}

} // namespace

std::string TerminalText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // Doubled, so that a backslash in the text cannot be taken for the start of an escape
        // written below.
        if (text[i] == '\\') {
            out += "\\\\";
            ++i;
        } else if (const std::size_t n = PrintableCharacter(text, i); n > 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto c = static_cast<unsigned char>(text[i++]);
            // One byte is consumed at a time: U+202E, the bytes E2 80 AE, comes out as
            // \xE2\x80\xAE.
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 0x0F]};
        }
    }
    return out;
}

} // namespace keyloom::cli
