#pragma once

#include "definition/FlashImage.h"
#include "downloader/link/DeviceKind.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace keyloom::protocol {

// The globals record as a device of this kind takes it: 13 bytes with byte 2 = 0x0A for the 91x
// keypads, 15 with 0x0C for the RKxx/LTxxx keypads. Writes byte 2 into the image (it stays so).
// Nothing for a kind that takes no definition by feature reports.
std::optional<std::span<const std::uint8_t>> GlobalsForDevice(definition::DownloadImage& image,
                                                              link::DeviceKind kind);

// The parts of a key record as the stream carries them.
struct KeyParts {
    std::span<const std::uint8_t> head;   // bytes 0 to 5
    std::span<const std::uint8_t> level1; // length byte, then that many bytes of the area
    std::span<const std::uint8_t> level2;
};
KeyParts SplitKey(const definition::DownloadKey& key);

// "\r\n" and the user's words for each level of keys 0 to n - 1 that goes to the keypad empty.
std::string DescribeProblems(const std::vector<definition::LevelProblem>& problems, int n);

} // namespace keyloom::protocol
