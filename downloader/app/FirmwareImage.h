#pragma once

#include "downloader/link/FirmwareGeometry.h"

#include <array>
#include <cstdint>

namespace keyloom::downloader {

// The firmware as a .upg file gives it: the bytes for the addresses 0x0000 to 0xFBBF, stored as the
// file stores them (the bootloader takes them unchanged).
struct FirmwareImage {
    static constexpr int kCapacity = link::kLargeFirmwareSize;
    static constexpr int kSmallSize = link::kSmallFirmwareSize;
    static constexpr int kLargeSize = link::kLargeFirmwareSize;
    static constexpr int kFirstAddress = link::kFirmwareStart;

    std::array<std::uint8_t, kCapacity> bytes{};
    int size = kSmallSize;
    std::uint8_t versionByte = 0; // high nibble major, low nibble minor version

    void Erase() { bytes.fill(0xFF); }
    int BlockCount() const { return link::FirmwareBlockCount(size); }
};

// The fixed reordering of a byte's bits with which firmware files store their bytes: bit i of the
// stored byte is bit 7 - i of the value. It is its own inverse, so it also turns a value into the
// stored byte.
constexpr std::uint8_t FirmwarePermute(std::uint8_t stored) {
    std::uint8_t value = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (stored & (1u << bit)) value |= static_cast<std::uint8_t>(0x80u >> bit);
    }
    return value;
}

} // namespace keyloom::downloader
