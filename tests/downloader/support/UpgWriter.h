#pragma once

#include "downloader/app/FirmwareImage.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace keyloom::fixtures {

// A firmware image as a maker's tool would produce it: stored (permuted) bytes from 0x2000 up to the
// size, with a few erased blocks, the marker "KI" and the version byte at their address.
downloader::FirmwareImage MakeFirmware(int size, std::uint8_t version, std::uint32_t seed = 1);

struct UpgOptions {
    std::string title = "Keyloom RKxx firmware";
    std::string lineEnd = "\r\n";
    int recordLength = 16; // data bytes per record
    int checksumDelta = 0; // added to the right image checksum
};

// The .upg text of the image: title, checksum line, a data record for every run of bytes that holds
// anything but 0xFF, the end record.
std::string UpgText(const downloader::FirmwareImage& image, const UpgOptions& options = {});
// One Intel HEX record with its checksum, e.g. ":0220000012344C".
std::string HexRecord(int type, int address, const std::uint8_t* data, int count);

void WriteTextFile(const std::filesystem::path& path, const std::string& text);

} // namespace keyloom::fixtures
