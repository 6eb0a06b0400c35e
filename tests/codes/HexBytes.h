/*
 * Reads hex numbers separated by white space into bytes, stopping at the first token that is not
 * hex; empty text gives an empty vector.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string_view>
#include <vector>

// "12 1c f0" as bytes.
inline std::vector<std::uint8_t> HexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    std::istringstream in{std::string(text)};
    unsigned value = 0;
    while (in >> std::hex >> value)
        bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}
