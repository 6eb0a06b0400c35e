/*
 * Checks how a path's extension picks the file kind and its size limit, and how a definition file
 * fills the download image. The CkdLoad fixture writes a text to a temporary file, runs
 * ReadCkdFile on it and collects the progress text. Its tests then compare the returned key count,
 * the progress line, the reported problems and single bytes of the image. The image starts from
 * the downloader's own globals, which the last test pins byte by byte.
 */
#include "downloader/app/CkdLoad.h"
#include "downloader/app/FileKind.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace keyloom;
using downloader::FileKind;

namespace {

TEST(FileKind, ExtensionDecidesWithoutRegardToCase) {
    // Only the last extension counts, never one in a folder name. ".bin" is a Bin although
    // std::filesystem sees no extension in a name that only starts with a dot.
    const std::pair<const char*, FileKind> cases[] = {
        {"pad.ckd", FileKind::Ckd},      {"PAD.CKD", FileKind::Ckd},      {"fw.Upg", FileKind::Upg},
        {"/a/b/pad.bin", FileKind::Bin}, {"pad.ckd.txt", FileKind::None}, {"pad", FileKind::None},
        {"dir.ckd/pad", FileKind::None}, {"pad.", FileKind::None},        {".bin", FileKind::Bin},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(downloader::KindOfFile(path), kind) << path;
}

// A file larger than its kind ever loads is refused unread (a web page reads nothing of it), told with
// the limit the loading itself holds to.
TEST(FileKind, LargestFileOfEachKind) {
    // 16u << 20 is 16,777,216 bytes and 64u << 10 is 65,536. The text drops the folder but keeps
    // the name's own case.
    const struct {
        const char* path;
        std::size_t largest;
        const char* told;
    } cases[] = {
        {"pad.CKD", 16u << 20, "pad.CKD is too large for a .CKD file (over 16 MB)"},
        {"dir/pad.bin", 64u << 10, "pad.bin is too large for a .bin file (over 64 KB)"},
        {"fw.upg", 16u << 20, "fw.upg is too large for a .upg file (over 16 MB)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(downloader::LargestFileOf(downloader::KindOfFile(c.path)), c.largest) << c.path;
        EXPECT_EQ(downloader::TooLargeText(c.path), c.told);
    }
    EXPECT_EQ(downloader::LargestFileOf(FileKind::None), 0u);
}

class CkdLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the file name, so different tests running at once do not
        // share a file.
        path = fs::temp_directory_path() /
               ("keyloom-ckdload-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ckd");
    }
    // Removing a file that was never written is no error, which the missing-file test relies on.
    void TearDown() override { fs::remove(path); }

    // Clears the progress because the callback appends to it. The image and the problems go in as
    // the previous read left them.
    int Read(const std::string& text) {
        fixtures::WriteTextFile(path, text);
        progress.clear();
        return downloader::ReadCkdFile(path, image, problems, [&](std::string_view t) { progress += t; });
    }

    fs::path path;
    definition::DownloadImage image = downloader::MakeDownloaderImage();
    std::vector<definition::LevelProblem> problems;
    std::string progress;
};

TEST_F(CkdLoad, ModelLineAndKeyCount) {
    // A key count of 24, 48 or 66 names the model even when Model_Number says otherwise. The count
    // 30 is not taken, so Keyloom913 decides and gives 24 keys. The model name is matched with its
    // case: "keyloom912" is unknown and falls back to 24 keys.
    const struct {
        const char* globals;
        const char* line;
        int keys;
    } cases[] = {
        {"Number_Of_Keys=66", "\r\nCKD File Type: LT500 (loading 66 keys)", 66},
        {"Number_Of_Keys=48", "\r\nCKD File Type: RK48 (loading 48 keys)", 48},
        {"Number_Of_Keys=24\nModel_Number=Keyloom912", "\r\nCKD File Type: RK24 (loading 24 keys)", 24},
        {"Number_Of_Keys=30\nModel_Number=Keyloom913", "\r\nCKD File Type: 913 (loading 24 keys)", 24},
        {"Model_Number=Keyloom912", "\r\nCKD File Type: 912 (loading 35 keys)", 35},
        {"Model_Number=keyloom912", "\r\nCKD File Type: unknown (loading 24 keys)", 24},
        {"", "\r\nCKD File Type: unknown (loading 24 keys)", 24},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(std::string("[GLOBAL_PARAMETERS]\n") + c.globals + "\n"), c.keys) << c.globals;
        EXPECT_EQ(progress, c.line) << c.globals;
    }
}

TEST_F(CkdLoad, FileThatIsNoDefinitionIsRefusedAndLeavesTheImage) {
    const definition::DownloadImage before = image;
    // The length 16 is given because the zero bytes would end the string early.
    for (const std::string& text : {std::string(), std::string("just some notes\n"),
                                    std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)}) {
        std::string refusal;
        fixtures::WriteTextFile(path, text);
        progress.clear();
        EXPECT_EQ(downloader::ReadCkdFile(
                      path, image, problems, [&](std::string_view t) { progress += t; }, &refusal),
                  0);
        // The refusal is the bare sentence; the progress adds "ERROR: " before it and a full stop
        // after it.
        EXPECT_EQ(refusal,
                  path.string() + " is not a definition file (no [GLOBAL_PARAMETERS] or [KEYn] section)");
        EXPECT_EQ(progress, "\r\nERROR: " + refusal + ".");
        EXPECT_EQ(image.keys[0].bytes, before.keys[0].bytes);
        EXPECT_EQ(image.globals.bytes, before.globals.bytes);
    }
}

TEST_F(CkdLoad, ReadsAll66KeysKeepsByte2AndDefaultsLedsToZero) {
    // The file declares 48 keys but describes key 60. The return value follows the declared count,
    // while the image is filled for all 66.
    const int keys = Read("[GLOBAL_PARAMETERS]\nNumber_Of_Keys=48\nCharacter_Pacing=7\n"
                          "[KEY60]\nLevel_1_Codes=1c\nKeyType=1\n");
    EXPECT_EQ(keys, 48);
    const auto& g = image.globals.bytes;
    EXPECT_EQ(g[2], 0x0A) << "byte 2 is the download's to set";
    // The starting value of this byte is 0x80, so the 60 was put there by the read.
    EXPECT_EQ(g[7], 60) << "key 60 is a Level Shift key";
    EXPECT_EQ(g[11], 7);
    EXPECT_EQ(g[13], 0);
    EXPECT_EQ(g[14], 0);
    ASSERT_EQ(image.keys.size(), 66u);
    EXPECT_EQ(image.keys[60].bytes[6], 2);
    EXPECT_EQ(image.keys[60].bytes[7], 0x1C);
    // Key 65 has no section in the file and still carries its own index.
    EXPECT_EQ(image.keys[65].bytes[2], 65);
}

TEST_F(CkdLoad, LevelsSentEmptyAreReported) {
    // The codes are the bytes 1C E5 1C. One unusable code empties the whole level instead of being
    // skipped.
    Read("[GLOBAL_PARAMETERS]\nNumber_Of_Keys=24\n[KEY2]\nLevel_2_Codes=1ce51c\n");
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].keyIndex, 2);
    EXPECT_EQ(problems[0].level, 2);
    EXPECT_EQ(image.keys[2].level2Length(), 0);
}

TEST_F(CkdLoad, MissingFileOrFolderGivesZeroAndNoLine) {
    EXPECT_EQ(downloader::ReadCkdFile(path, image, problems, [&](std::string_view t) { progress += t; }), 0);
    EXPECT_EQ(downloader::ReadCkdFile(fs::temp_directory_path(), image, problems,
                                      [&](std::string_view t) { progress += t; }),
              0);
    // Progress is not cleared between the two calls, so this covers both. A file that is read but
    // is no definition also gives 0, yet writes an ERROR line.
    EXPECT_EQ(progress, "");
}

TEST(DownloaderImage, StartsWithTheDownloadersGlobals) {
    const auto image = downloader::MakeDownloaderImage();
    const std::array<std::uint8_t, 15> start{0xE4, 0x01, 0x0A, 0xE0, 0x70, 0x80, 0x80, 0x80,
                                             0x80, 0x02, 0x0B, 0x02, 0x03, 0x00, 0x00};
    EXPECT_EQ(image.globals.bytes, start);
    EXPECT_EQ(image.keys.size(), 66u);
}

} // namespace
