/*
 * Converts text between UTF-8, Windows-1252 and single code points, and tells whether a byte
 * string fits one of the encodings. DecodeOne is the one strict decoder behind every function here
 * that meets UTF-8 beyond ASCII: it answers 0 for a malformed byte, and the caller then either
 * gives up or puts a replacement and moves on by one byte. kHighControls serves both directions,
 * indexed by byte one way and searched by character the other. No state is kept between calls.
 */
#include "definition/TextCodec.h"

#include <array>
#include <cstdint>

namespace keyloom::definition {

namespace {

// Characters of the bytes 0x80 to 0x9F; the undefined bytes keep their own value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Length of the well-formed sequence at pos, with its character in cp; 0 when malformed.
std::size_t DecodeOne(std::string_view s, std::size_t pos, char32_t& cp) {
    // pos must be below s.size(), as this read is unchecked; each loop that calls here tests it
    // first.
    const auto b0 = static_cast<unsigned char>(s[pos]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t length;
    char32_t min;
    // 0xC0 and 0xC1 could only begin overlong forms, and bytes above 0xF4 only values past
    // U+10FFFF, so they fall through to 0 together with stray continuation bytes.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, min = 0x80, cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, min = 0x800, cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, min = 0x10000, cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is malformed; without this test the loop below
    // would read past the end.
    if (s.size() - pos < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(s[pos + i]);
        if ((b & 0xC0) != 0x80) return 0;
        // For E2 82 AC, cp goes from 0x02 to 0x82 to 0x20AC, the euro sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    // The lead byte alone does not rule out everything: E0 80 80 gets this far with cp 0, below
    // its minimum of 0x800. On a return of 0, cp may hold a partial value and must not be used.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

// Gives -1 for a character without a byte. U+20AC is found at index 0 and gives 0x80; U+0081 is
// found at index 1 and gives 0x81; U+0080 is not in the table and gives -1.
int Windows1252ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Hands each well-formed character to emit (with its bytes); a malformed byte becomes '?'.
template <typename Emit> std::string Recode(std::string_view text, Emit emit) {
    std::string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeOne(text, pos, cp);
        if (length == 0) {
            out += '?';
            ++pos;
            continue;
        }
        emit(out, cp, text.substr(pos, length));
        pos += length;
    }
    return out;
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    // Replaced before the length is chosen, so the branches below see only values that UTF-8 can
    // hold.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = 0xFFFD;
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    char32_t cp;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const std::size_t length = DecodeOne(bytes, pos, cp);
        if (length == 0) return false;
        pos += length;
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            out += static_cast<char32_t>(text[pos++]);
            continue;
        }
        const std::size_t length = DecodeOne(text, pos, cp);
        out += length == 0 ? U'\uFFFD' : cp;
        pos += length == 0 ? 1 : length;
    }
    return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    // The extra quarter is only a first guess: a byte from 0x80 up takes two or three bytes in
    // UTF-8, and the string grows when needed.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : char32_t{b});
    }
    return out;
}

bool FitsWindows1252(std::string_view text) {
    char32_t cp;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = DecodeOne(text, pos, cp);
        // Malformed text does not fit either, so true means that Utf8ToWindows1252 will replace
        // nothing. The length is tested first because cp counts only when it is not 0.
        if (length == 0 || Windows1252ByteOf(cp) < 0) return false;
        pos += length;
    }
    return true;
}

std::string Utf8ToWindows1252(std::string_view text) {
    return Recode(text, [](std::string& out, char32_t cp, std::string_view) {
        const int byte = Windows1252ByteOf(cp);
        out += byte < 0 ? '?' : static_cast<char>(byte);
    });
}

std::string ToValidUtf8(std::string_view text) {
    // Copies the original bytes instead of encoding cp again, which keeps well-formed text
    // identical.
    return Recode(text, [](std::string& out, char32_t, std::string_view bytes) { out.append(bytes); });
}

} // namespace keyloom::definition
