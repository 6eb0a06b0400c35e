/*
 * Reads a .upg firmware file (a title line, a checksum line, then Intel HEX records) into a
 * FirmwareImage and checks it. ReadUpgFile loads the file into memory and hands it to
 * ReadUpgStream, which drives one UpgReader over it: title, checksum and records must be read in
 * that order, since each step starts where the last one stopped. Size, checksum, marker and
 * version are then worked out from the filled image. The first failure ends the reading with its
 * UpgResult, and the image is usable only after Valid.
 */
#include "downloader/app/UpgFile.h"

#include "definition/SafeFile.h"

#include <istream>
#include <sstream>
#include <string>

namespace keyloom::downloader {

namespace {

constexpr int kDataRecord = 0;
constexpr int kEndRecord = 1;
constexpr std::size_t kTitleLimit = 127;

bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int HexValue(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

class UpgReader {
public:
    explicit UpgReader(std::istream& in) : in_(in) {}

    // Up to 127 characters, through the line end when it comes first; false at the end of the file.
    bool ReadTitle(std::string& line) {
        line.clear();
        int c;
        while (line.size() < kTitleLimit && (c = in_.get()) != EOF) {
            line.push_back(static_cast<char>(c));
            if (c == '\n') break;
        }
        return !line.empty();
    }

    // " Checksum = 0x%04X": blanks match any run of white space, up to four hex digits.
    bool ReadChecksumLine(unsigned& value) {
        SkipBlanks();
        if (!Expect("Checksum")) return false;
        SkipBlanks();
        if (!Expect("=")) return false;
        SkipBlanks();
        if (!Expect("0x")) return false;
        SkipBlanks();
        value = 0;
        int digits = 0;
        // One to four digits are accepted, so "0x1A2" gives 0x1A2; a fifth digit stays in the
        // stream, where SkipToRecordStart passes over it.
        while (digits < 4) {
            const int v = HexValue(in_.peek());
            if (v < 0) break;
            in_.get();
            value = value * 16 + static_cast<unsigned>(v);
            ++digits;
        }
        return digits > 0;
    }

    // Passes over line ends and other text between records, so a record need not begin a line.
    bool SkipToRecordStart() {
        int c;
        while ((c = in_.get()) != EOF) {
            if (c == ':') return true;
        }
        return false;
    }

    // Two hex characters; Truncated at the end of the file, RecordChecksum for a non-hex digit.
    UpgResult ReadByte(std::uint8_t& out) {
        int value = 0;
        for (int i = 0; i < 2; ++i) {
            const int c = in_.get();
            if (c == EOF) return UpgResult::Truncated;
            const int v = HexValue(c);
            if (v < 0) return UpgResult::RecordChecksum;
            value = value * 16 + v;
        }
        out = static_cast<std::uint8_t>(value);
        return UpgResult::Valid;
    }

private:
    void SkipBlanks() {
        while (IsBlank(in_.peek()))
            in_.get();
    }
    bool Expect(std::string_view text) {
        for (char ch : text) {
            if (in_.peek() != static_cast<unsigned char>(ch)) return false;
            in_.get();
        }
        return true;
    }

    std::istream& in_;
};

// Reads the records up to the end record into the image.
UpgResult ReadRecords(UpgReader& reader, FirmwareImage& image) {
    // A data record is stored before its checksum is known, so the image may hold wrong or partial
    // bytes when the result is not Valid. Addresses that no record fills keep what the caller put
    // there.
    for (;;) {
        if (!reader.SkipToRecordStart()) return UpgResult::Truncated;
        std::uint8_t head[4];
        for (auto& b : head) {
            if (UpgResult r = reader.ReadByte(b); r != UpgResult::Valid) return r;
        }
        const int count = head[0];
        const int address = head[1] << 8 | head[2];
        const int type = head[3];
        unsigned sum = head[0] + head[1] + head[2] + head[3];
        if (type != kDataRecord && type != kEndRecord) return UpgResult::RecordType;
        // Checked before a byte is stored, as the loop below indexes the array with address + i.
        // An end record stores nothing, so its address is not checked.
        if (type == kDataRecord &&
            (address < FirmwareImage::kFirstAddress || address >= FirmwareImage::kCapacity ||
             address + count > FirmwareImage::kCapacity)) {
            return UpgResult::InvalidImage;
        }
        // The checksum byte is read with the data: count + 1 bytes in all.
        for (int i = 0; i <= count; ++i) {
            std::uint8_t b = 0;
            if (UpgResult r = reader.ReadByte(b); r != UpgResult::Valid) return r;
            if (type == kDataRecord && i < count) image.bytes[address + i] = b;
            sum += b;
        }
        // The checksum byte brings the record's sum to a multiple of 256: the end record
        // :00000001FF adds up to 1 + 255 = 256, which leaves 0.
        if (sum % 256 != 0) return UpgResult::RecordChecksum;
        if (type == kEndRecord) return UpgResult::Valid;
    }
}

// One byte other than 0xFF from kSmallSize up makes the image large. This relies on Erase having
// filled the array with 0xFF before the records were read.
int ImageSize(const FirmwareImage& image) {
    for (int a = FirmwareImage::kSmallSize; a < FirmwareImage::kCapacity; ++a) {
        if (image.bytes[a] != 0xFF) return FirmwareImage::kLargeSize;
    }
    return FirmwareImage::kSmallSize;
}

} // namespace

// Sums the permuted bytes, not the stored ones, from address 0 to image.size, which must be set
// before, and keeps the low 16 bits. Bytes that no record filled count too, an erased 0xFF as 255.
std::uint16_t FirmwareChecksum(const FirmwareImage& image) {
    unsigned sum = 0;
    for (int a = 0; a < image.size; ++a)
        sum += FirmwarePermute(image.bytes[a]);
    return static_cast<std::uint16_t>(sum);
}

const char* UpgResultText(UpgResult result) {
    switch (result) {
    case UpgResult::Valid:
        return "valid";
    case UpgResult::Missing:
        return "the file does not exist";
    case UpgResult::NoChecksum:
        return "the file cannot be opened or has no checksum line";
    case UpgResult::Truncated:
        return "the file ends before the end record";
    case UpgResult::RecordChecksum:
        return "a record's checksum is wrong";
    case UpgResult::RecordType:
        return "a record has a type other than 0 and 1";
    case UpgResult::InvalidImage:
        return "data outside 0x2000 to 0xFBBF, or a wrong image checksum or marker";
    case UpgResult::TooLarge:
        return "the file is larger than 16 MB, which no firmware file is";
    }
    return "unknown result";
}

// The version byte sits right before the two marker bytes: a small image has its marker at 0x4000
// and 0x4001, a large one at 0x3000 and 0x3001.
int VersionAddress(int imageSize) {
    return imageSize == FirmwareImage::kSmallSize ? 0x3FFF : 0x2FFF;
}

UpgResult ReadUpgStream(std::istream& in, FirmwareImage& image, const ProgressFn& progress,
                        const ProgressFn& titleLine) {
    image.Erase();
    UpgReader reader(in);
    std::string title;
    if (reader.ReadTitle(title)) {
        // The box shows text; a zero byte would end it there.
        title.resize(title.find('\0') == std::string::npos ? title.size() : title.find('\0'));
        progress("\r\n");
        (titleLine ? titleLine : progress)(title);
    }
    unsigned expected = 0;
    if (!reader.ReadChecksumLine(expected)) {
        progress("\r\nError reading file checksum");
        return UpgResult::NoChecksum;
    }
    if (UpgResult r = ReadRecords(reader, image); r != UpgResult::Valid) return r;

    // The size comes first, because the version address and the range of the checksum both depend
    // on it.
    image.size = ImageSize(image);
    const int at = VersionAddress(image.size);
    // Stored bytes have their bits reversed: 'K' (0x4B) stands in the file as 0xD2, and 'I' (0x49)
    // as 0x92.
    if (FirmwareChecksum(image) != expected || FirmwarePermute(image.bytes[at + 1]) != 'K' ||
        FirmwarePermute(image.bytes[at + 2]) != 'I') {
        return UpgResult::InvalidImage;
    }
    image.versionByte = FirmwarePermute(image.bytes[at]);
    return UpgResult::Valid;
}

UpgResult ReadUpgFile(const std::filesystem::path& path, FirmwareImage& image, const ProgressFn& progress,
                      const ProgressFn& titleLine) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return UpgResult::Missing;
    // Regular files only, read without waiting: a named pipe would block the program for good.
    std::string bytes;
    switch (definition::ReadFile(path, bytes, LargestFileOf(FileKind::Upg))) {
    case definition::ReadStatus::Read:
        break;
    case definition::ReadStatus::TooLarge:
        progress("\r\nThe file is larger than 16 MB: it is no firmware file");
        return UpgResult::TooLarge;
    case definition::ReadStatus::Unreadable:
        // Shares its result with a missing checksum line, and UpgResultText words it for both;
        // here the image has not been touched yet.
        return UpgResult::NoChecksum;
    }
    std::istringstream in(std::move(bytes));
    return ReadUpgStream(in, image, progress, titleLine);
}

} // namespace keyloom::downloader
