#pragma once

#include "downloader/app/FileKind.h"
#include "downloader/app/FirmwareImage.h"

#include <filesystem>
#include <iosfwd>

namespace keyloom::downloader {

// Results of ReadUpgFile.
// The numbers are the ones the downloader shows.
enum class UpgResult : int {
    Valid = 0,
    Missing = 1,        // the file does not exist
    NoChecksum = 2,     // cannot be opened, or no checksum line
    Truncated = 3,      // ends before the end record
    RecordChecksum = 4, // a record's checksum is wrong (or a record holds a non-hex digit)
    RecordType = 5,     // a record type other than 0 and 1
    InvalidImage = -1,  // data outside 0x2000..0xFBBF, or wrong image checksum or marker
    TooLarge = 6,       // larger than 16 MB, far beyond any firmware file; not read
};

// Reads a .upg firmware file into the image (title line, "Checksum = 0x" line, Intel HEX records)
// and checks it. On UpgResult::Valid the image's size and versionByte are set. The title line as read
// goes to titleLine when given, else to progress like the other texts.
UpgResult ReadUpgFile(const std::filesystem::path& path, FirmwareImage& image, const ProgressFn& progress,
                      const ProgressFn& titleLine = {});
// The same over a stream already open (the path's existence checks aside).
UpgResult ReadUpgStream(std::istream& in, FirmwareImage& image, const ProgressFn& progress,
                        const ProgressFn& titleLine = {});

// The meaning of a result, for messages: "the file ends before the end record".
const char* UpgResultText(UpgResult result);

// The sum, modulo 65536, of the permuted bytes from address 0 to size - 1.
std::uint16_t FirmwareChecksum(const FirmwareImage& image);
// Where the version byte and the marker "KI" lie for an image of this size.
int VersionAddress(int imageSize);

} // namespace keyloom::downloader
