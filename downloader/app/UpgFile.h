#pragma once

#include "downloader/app/FileKind.h"
#include "downloader/app/FirmwareImage.h"

#include <filesystem>
#include <iosfwd>

namespace keyloom::downloader {

// Results of ReadUpgFile.
enum UpgResult {
    kUpgValid = 0,
    kUpgMissing = 1,        // the file does not exist
    kUpgNoChecksum = 2,     // cannot be opened, or no checksum line
    kUpgTruncated = 3,      // ends before the end record
    kUpgRecordChecksum = 4, // a record's checksum is wrong (or a record holds a non-hex digit)
    kUpgRecordType = 5,     // a record type other than 0 and 1
    kUpgInvalidImage = -1,  // data outside 0x2000..0xFBBF, or wrong image checksum or marker
};

// Reads a .upg firmware file into the image (title line, "Checksum = 0x" line, Intel HEX records)
// and checks it. On kUpgValid the image's size and versionByte are set.
int ReadUpgFile(const std::filesystem::path& path, FirmwareImage& image, const ProgressFn& progress);
// The same over a stream already open (the path's existence checks aside).
int ReadUpgStream(std::istream& in, FirmwareImage& image, const ProgressFn& progress);

// The meaning of a result, for messages: "the file ends before the end record".
const char* UpgResultText(int result);

// The sum, modulo 65536, of the permuted bytes from address 0 to size - 1.
std::uint16_t FirmwareChecksum(const FirmwareImage& image);
// Where the version byte and the marker "KI" lie for an image of this size.
int VersionAddress(int imageSize);

} // namespace keyloom::downloader
