/*
 * Builds firmware images from a seed and writes them out as upgrade file text, so tests need no
 * real firmware. MakeFirmware fills an image, UpgText turns it into a title, a checksum line and
 * hex records through HexRecord, and WriteTextFile puts the result on disk. The same size, version
 * and seed give the same bytes, and UpgOptions can spoil the checksum or change the layout.
 */
#include "tests/downloader/support/UpgWriter.h"

#include "downloader/app/UpgFile.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace keyloom::fixtures {

using downloader::FirmwareImage;
using downloader::FirmwarePermute;

FirmwareImage MakeFirmware(int size, std::uint8_t version, std::uint32_t seed) {
    FirmwareImage image;
    image.Erase();
    image.size = size;
    std::uint32_t state = seed * 2654435761u + 12345u;
    // The generator does not advance over a skipped block. With a start of 0x2000 (block 16), the
    // first gap is block 18, 0x2400 to 0x25FF.
    for (int a = FirmwareImage::kFirstAddress; a < size; ++a) {
        // Every fifth block stays erased, as images with gaps have it.
        if ((a / 512) % 5 == 3) continue;
        state = state * 1664525u + 1013904223u;
        image.bytes[a] = static_cast<std::uint8_t>(state >> 24);
    }
    if (size == FirmwareImage::kLargeSize) image.bytes[FirmwareImage::kSmallSize] = 0x00;
    const int at = downloader::VersionAddress(size);
    // Written after the fill so that random data cannot cover them; bytes holds the permuted
    // version, versionByte the plain one.
    image.bytes[at] = FirmwarePermute(version);
    image.bytes[at + 1] = FirmwarePermute('K');
    image.bytes[at + 2] = FirmwarePermute('I');
    image.versionByte = version;
    return image;
}

std::string HexRecord(int type, int address, const std::uint8_t* data, int count) {
    char head[16];
    std::snprintf(head, sizeof head, ":%02X%04X%02X", count, address & 0xFFFF, type);
    std::string line = head;
    unsigned sum = count + (address >> 8 & 0xFF) + (address & 0xFF) + type;
    for (int i = 0; i < count; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", data[i]);
        line += hex;
        sum += data[i];
    }
    char check[3];
    // The check byte brings the record's sum to 0 modulo 256: the end record sums to 1 and gets
    // FF. The outer remainder turns 256 into 00, which would otherwise need three digits.
    std::snprintf(check, sizeof check, "%02X", (256 - sum % 256) % 256);
    return line + check;
}

std::string UpgText(const FirmwareImage& image, const UpgOptions& options) {
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "Checksum = 0x%04X",
                  (downloader::FirmwareChecksum(image) + options.checksumDelta) & 0xFFFF);
    std::string text = options.title + options.lineEnd + checksum + options.lineEnd;
    for (int a = FirmwareImage::kFirstAddress; a < image.size; a += options.recordLength) {
        const int count = std::min(options.recordLength, image.size - a);
        bool erased = true;
        for (int i = 0; i < count; ++i)
            erased = erased && image.bytes[a + i] == 0xFF;
        // A record with even one other byte is written whole, its 0xFF bytes included.
        if (!erased) text += HexRecord(0, a, &image.bytes[a], count) + options.lineEnd;
    }
    return text + HexRecord(1, 0, nullptr, 0) + options.lineEnd;
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

} // namespace keyloom::fixtures
