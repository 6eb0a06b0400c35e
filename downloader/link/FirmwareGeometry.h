#pragma once

#include <cstdint>

// The keypads' flash as their bootloaders program it, for the firmware reader, the upgrade procedure,
// the simulated keypads and the command-line tool.
namespace keyloom::link {

inline constexpr int kFlashSize = 0x10000;
inline constexpr int kFirmwareBlockSize = 512;
inline constexpr int kFirmwareChunkSize = 32;     // a block travels in chunks of this many bytes
inline constexpr int kFirmwareStart = 0x2000;     // the bootloader keeps what lies below
inline constexpr int kSmallFirmwareSize = 64000;  // ends at 0xF9FF
inline constexpr int kLargeFirmwareSize = 0xFBC0; // 64448, ends at 0xFBBF

// The blocks programmed for an image of this size, from kFirmwareStart up.
constexpr int FirmwareBlockCount(int imageSize) {
    return (imageSize - kFirmwareStart + kFirmwareBlockSize - 1) / kFirmwareBlockSize;
}

static_assert(FirmwareBlockCount(kSmallFirmwareSize) == 109 && FirmwareBlockCount(kLargeFirmwareSize) == 110);

} // namespace keyloom::link
