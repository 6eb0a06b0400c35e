/*
 * Checks how firmware text is read into an image and which result code each kind of damage gives.
 * Small helpers write a valid file's text, change one thing in it and pass it through an in-memory
 * stream to the reader, so the code returned can be tied to that change. The later tests look at
 * the image and the progress text as well, and use real paths for what a stream cannot show: a
 * missing file, a folder, a pipe and an oversized file.
 */
#include "downloader/app/UpgFile.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace keyloom;
using downloader::FirmwareImage;

namespace {

struct Read {
    downloader::UpgResult result;
    std::string progress;
    FirmwareImage image;
};

Read ReadText(const std::string& text) {
    Read r;
    std::istringstream in(text);
    r.result = downloader::ReadUpgStream(in, r.image, [&](std::string_view t) { r.progress += t; });
    return r;
}

// Built on the first call and shared from then on. It is const, so a case that needs a changed
// image copies it first.
const FirmwareImage& Small() {
    static const FirmwareImage image = fixtures::MakeFirmware(FirmwareImage::kSmallSize, 0x17);
    return image;
}

std::string SmallText(const fixtures::UpgOptions& options = {}) {
    return fixtures::UpgText(Small(), options);
}

// Changes the first match only. A missing match fails the test instead of quietly passing on an
// unedited file; the if is needed because EXPECT_NE does not return and replace would throw on
// npos.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The text with its first data record replaced.
std::string WithFirstRecord(const std::string& record) {
    std::string text = SmallText();
    // A record begins with a colon at the start of a line, so the search includes the line feed
    // and the + 1 steps over it. The end is found by the carriage return, so the text must have CR
    // LF line ends.
    const auto start = text.find("\n:") + 1;
    const auto end = text.find('\r', start);
    return text.substr(0, start) + record + text.substr(end);
}

struct BrokenFile {
    const char* name;
    std::string text;
    downloader::UpgResult result;
};

class UpgResults : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(UpgResults, ReadGivesItsResultCode) {
    EXPECT_EQ(ReadText(GetParam().text).result, GetParam().result);
}

// Two bytes, to straddle the limits: at 0x1FFF the first one lies just below the allowed range,
// and at 0xFBBF the second one lands on 0xFBC0, just past it. With a count of 0 the address alone
// has to be refused.
const std::uint8_t kTwo[] = {0x12, 0x34};

// A record's bytes must add up to 0 modulo 256. For 02 20 00 00 12 34 the sum is 0x68, so the
// right checksum is 98 and the 4D used here fails; the end record sums to 01, so FF is right and
// FE fails.
INSTANTIATE_TEST_SUITE_P(
    Files, UpgResults,
    ::
        testing::
            Values(
                BrokenFile{"Valid", SmallText(), downloader::UpgResult::Valid},
                BrokenFile{"LowercaseHexAndLineFeeds",
                           [] {
                               std::string text = SmallText({.lineEnd = "\n"});
                               // This also lowers the C of Checksum, which the Replace below puts
                               // back, so that the keyword stays valid while the hex digits are in
                               // lower case.
                               for (char& c : text)
                                   if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
                               return Replace(text, "checksum = 0x", "Checksum = 0x");
                           }(),
                           downloader::UpgResult::Valid},
                BrokenFile{"NoChecksumLine", Replace(SmallText(), "Checksum = 0x", "Sum = 0x"),
                           downloader::UpgResult::NoChecksum},
                BrokenFile{"EmptyFile", "", downloader::UpgResult::NoChecksum},
                BrokenFile{"NoEndRecord", Replace(SmallText(), ":00000001FF", ""),
                           downloader::UpgResult::Truncated},
                BrokenFile{"EndsInsideARecord", SmallText().substr(0, 200), downloader::UpgResult::Truncated},
                BrokenFile{"RecordChecksumWrong", WithFirstRecord(":0220000012344D"),
                           downloader::UpgResult::RecordChecksum},
                BrokenFile{"EndRecordChecksumWrong", Replace(SmallText(), ":00000001FF", ":00000001FE"),
                           downloader::UpgResult::RecordChecksum},
                BrokenFile{"NonHexDigitInRecord", WithFirstRecord(":02200000123G4C"),
                           downloader::UpgResult::RecordChecksum},
                BrokenFile{"SegmentRecord", WithFirstRecord(fixtures::HexRecord(2, 0, kTwo, 2)),
                           downloader::UpgResult::RecordType},
                BrokenFile{"DataBelow2000", WithFirstRecord(fixtures::HexRecord(0, 0x1FFF, kTwo, 2)),
                           downloader::UpgResult::InvalidImage},
                BrokenFile{"DataPastFBBF", WithFirstRecord(fixtures::HexRecord(0, 0xFBBF, kTwo, 2)),
                           downloader::UpgResult::InvalidImage},
                BrokenFile{"EmptyRecordAtFBC0", WithFirstRecord(fixtures::HexRecord(0, 0xFBC0, kTwo, 0)),
                           downloader::UpgResult::InvalidImage},
                BrokenFile{"ImageChecksumWrong", SmallText({.checksumDelta = 1}),
                           downloader::UpgResult::InvalidImage},
                BrokenFile{
                    "MarkerWrong",
                    [] {
                        FirmwareImage image = Small();
                        // Image bytes are held bit-reversed, as in the file, so 'J' (0x4A) goes in
                        // as 0x52. The text is written after this change, so its checksum line is
                        // made from the altered image and only the marker is wrong.
                        image.bytes[0x4001] = downloader::FirmwarePermute('J');
                        return fixtures::UpgText(image);
                    }(),
                    downloader::UpgResult::InvalidImage}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(UpgFile, ValidFileGivesImageSizeAndVersion) {
    for (int size : {FirmwareImage::kSmallSize, FirmwareImage::kLargeSize}) {
        const FirmwareImage written = fixtures::MakeFirmware(size, 0x21, 7);
        Read r = ReadText(fixtures::UpgText(written, {.title = "RK48 v2.1"}));
        ASSERT_EQ(r.result, downloader::UpgResult::Valid) << size;
        EXPECT_EQ(r.image.size, size);
        EXPECT_EQ(r.image.versionByte, 0x21);
        // The whole arrays are compared, so bytes that no record covers must come out equal too.
        EXPECT_EQ(r.image.bytes, written.bytes) << "bytes stay as the file stores them";
        EXPECT_EQ(r.progress, "\r\nRK48 v2.1\r\n");
    }
}

TEST(UpgFile, AnyByteFromFA00OnMakesTheLargeSize) {
    FirmwareImage image = fixtures::MakeFirmware(FirmwareImage::kSmallSize, 0x10);
    image.size = FirmwareImage::kLargeSize;
    image.bytes[0xFBBF] = 0x00;
    // The marker of a large image lies at 0x3000, so this one has none: the size decides before that.
    Read r = ReadText(fixtures::UpgText(image));
    EXPECT_EQ(r.image.size, FirmwareImage::kLargeSize);
    EXPECT_EQ(r.result, downloader::UpgResult::InvalidImage);
}

TEST(UpgFile, MissingChecksumLineIsReported) {
    Read r = ReadText("title only\r\n:00000001FF\r\n");
    EXPECT_EQ(r.result, downloader::UpgResult::NoChecksum);
    EXPECT_EQ(r.progress, "\r\ntitle only\r\n\r\nError reading file checksum");
}

TEST(UpgFile, MissingFileFolderAndPipe) {
    FirmwareImage image;
    auto ignore = [](std::string_view) {};
    const fs::path dir = fs::temp_directory_path();
    EXPECT_EQ(downloader::ReadUpgFile(dir / "keyloom-no-such-file.upg", image, ignore),
              downloader::UpgResult::Missing);
    // A folder and a pipe do exist, so they are not Missing; they give the same result as a file
    // without a checksum line.
    EXPECT_EQ(downloader::ReadUpgFile(dir, image, ignore), downloader::UpgResult::NoChecksum);
    // A named pipe with no writer would block a read for good.
    const fs::path pipe = dir / ("keyloom-pipe-" + std::to_string(::getpid()) + ".upg");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(downloader::ReadUpgFile(pipe, image, ignore), downloader::UpgResult::NoChecksum);
    fs::remove(pipe);
}

// A file far larger than any firmware is not read, and is called too large rather than unreadable.
TEST(UpgFile, FileLargerThanAnyFirmwareIsCalledTooLarge) {
    fixtures::TempFolder folder;
    const fs::path huge = folder / "huge.upg";
    fixtures::WriteTextFile(huge, SmallText());
    // One byte over the limit: 16 * 1048576 + 1 = 16777217. The file still begins with valid
    // firmware text, so its size alone can cause the refusal.
    fs::resize_file(huge, (16u << 20) + 1);
    FirmwareImage image;
    std::string progress;
    EXPECT_EQ(downloader::ReadUpgFile(huge, image, [&](std::string_view text) { progress += text; }),
              downloader::UpgResult::TooLarge);
    EXPECT_EQ(progress, "\r\nThe file is larger than 16 MB: it is no firmware file");
    EXPECT_EQ(std::string(downloader::UpgResultText(downloader::UpgResult::TooLarge)),
              "the file is larger than 16 MB, which no firmware file is");
}

TEST(UpgFile, PermutationReversesTheBitsAndIsItsOwnInverse) {
    EXPECT_EQ(downloader::FirmwarePermute(0x01), 0x80);
    EXPECT_EQ(downloader::FirmwarePermute(0x4B), 0xD2); // 'K'
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        EXPECT_EQ(downloader::FirmwarePermute(downloader::FirmwarePermute(byte)), byte);
    }
}

} // namespace
