/*
 * Runs the file commands of the command line, bin, decode and check, and compares exit status,
 * output, error text and the files left behind. CliTest gives each test an empty folder and
 * WriteCkd puts a small definition there as pad.ckd, which RunCli then gets by path. The expected
 * image goes to pad.bin beside it unless -o names another place. Failing commands are also checked
 * for a one-line reason and for leaving their input unchanged.
 */
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/SafeFile.h"
#include "tests/cli/RunCli.h"
#include "tests/downloader/support/UpgWriter.h"
#include "tests/support/ModelessFileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace keyloom;

namespace {

using keyloom::clitest::RunCli;

// Owns one folder per test, made before it and deleted after it, so the files of one test are not
// seen by another.
class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps tests apart that run at the same time in separate
        // processes.
        dir = fs::temp_directory_path() /
              ("keyloom-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left the folder behind; old images there would spoil
        // the checks that a file does not exist.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Writes pad.ckd and returns its path. The array counts from 0, so keys[1] is what the command
    // line calls --key 2. Without codes that level stays empty.
    std::string WriteCkd(int keys, const std::vector<std::uint8_t>& key2Level1 = {}) {
        definition::KeypadDefinition def;
        def.Clear();
        def.SetModel(keys);
        def.keys[1].SetCodes(1, key2Level1);
        auto path = (dir / "pad.ckd").string();
        definition::WriteDefinition(def, path);
        return path;
    }

    fs::path dir;
};

TEST_F(CliTest, BinWritesTheEditorsImageBesideTheDefinition) {
    auto ckd = WriteCkd(24);
    auto r = RunCli({"bin", ckd});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes;
    ASSERT_TRUE(definition::ReadWholeFile(dir / "pad.bin", bytes));
    EXPECT_EQ(bytes.size(), 208u);
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0xE5);
}

// Onto an existing image where modes cannot be set (the keypad's FAT drive), the image is written.
TEST_F(CliTest, BinReplacesAnImageWhereModesCannotBeSet) {
    // The first run, with modes working, makes the image that the second has to replace.
    auto ckd = WriteCkd(24);
    ASSERT_EQ(RunCli({"bin", ckd}).status, 0);
    testkit::ModelessFileSystem fat;
    auto r = RunCli({"bin", ckd});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(dir / "pad.bin"), 208u);
    // Shows that setting a mode was tried and refused; without this the test could pass without
    // meeting the case it is for.
    EXPECT_GT(fat.refused(), 0);
}

// The 48-key image is 192 bytes longer than the 24-key one of 208, which is 8 bytes for each of
// the 24 further keys. With -o, nothing may appear at the default path.
TEST_F(CliTest, BinTakesTheKeyCountFromTheFileAndAnOutputPath) {
    auto ckd = WriteCkd(48);
    auto out = (dir / "other.bin").string();
    auto r = RunCli({"bin", ckd, "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(out), 400u);
    EXPECT_FALSE(fs::exists(dir / "pad.bin"));
}

// The key count follows the editor's Open, and the help says so for every case of the table.
TEST_F(CliTest, BinKeyCountIsTheEditorsAndTheHelpSaysIt) {
    // A count that is neither 24 nor 48 falls to 24 (35 does), no count at all means 48, and the
    // model line alone gives 24.
    const struct {
        const char* globals;
        int keys;
    } cases[] = {
        {"Number_Of_Keys=48\r\n", 48},       {"Number_Of_Keys=24\r\n", 24},
        {"Number_Of_Keys=35\r\n", 24},       {"", 48},
        {"Model_Number=Keyloom913\r\n", 24},
    };
    for (const auto& c : cases) {
        const fs::path ckd = dir / "keys.ckd";
        fixtures::WriteTextFile(ckd, std::string("[GLOBAL_PARAMETERS]\r\n") + c.globals + "[KEY0]\r\n");
        const auto r = RunCli({"bin", ckd.string()});
        ASSERT_EQ(r.status, 0) << r.err;
        // The opening parenthesis anchors the number, so that a longer one ending in the same
        // digits does not match.
        EXPECT_NE(r.out.find("(" + std::to_string(c.keys) + " keys"), std::string::npos)
            << c.globals << r.out;
    }
    const std::string help = RunCli({"bin", "--help"}).out;
    for (const char* rule :
         {"48 when the file says Number_Of_Keys=48 or does not say it", "Keyloom913", "else 24"})
        EXPECT_NE(help.find(rule), std::string::npos) << rule << "\n" << help;
}

// The code table's own names come out as they are: the backslash key is "\", not the escaped "\\".
TEST_F(CliTest, DecodeListsCellsAndLength) {
    // Six bytes make five lines: f0 and the byte after it form one release cell, while the length
    // counts bytes. The same 1c prints as A between shift down and shift up, and as a after it.
    auto ckd = WriteCkd(24, {0x12, 0x1C, 0xF0, 0x12, 0x1C, 0x5D});
    auto r = RunCli({"decode", ckd, "--key", "2", "--level", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12\tL Shift Dn\n1c\tA\nf0 12\tL Shift Up\n1c\ta\n5d\t\\\nlength 6\n");
}

// Also covers the --key=1 spelling, beside the two separate arguments used above.
TEST_F(CliTest, DecodeOfAnEmptyLevelPrintsLengthZero) {
    auto ckd = WriteCkd(24);
    auto r = RunCli({"decode", ckd, "--key=1", "--level=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "length 0\n");
}

TEST_F(CliTest, BadInputEndsWithOneLineReason) {
    auto ckd = WriteCkd(24);
    const std::string missing = (dir / "missing.ckd").string();
    // Uses the definition file as a folder, which fails for root too, where a missing write
    // permission would not.
    const std::string unwritable = (dir / "pad.ckd" / "x.bin").string(); // parent is a file
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"bin", missing}, "cannot find"},
        {{"bin", ckd, "-o", unwritable}, "cannot write " + unwritable + ": Not a directory"},
        {{"bin"}, "needs one .ckd file"},
        {{"decode", ckd, "--key", "49", "--level", "1"}, "--key must be"},
        {{"decode", ckd, "--key", "1", "--level", "3"}, "--level must be"},
        {{"decode", ckd, "--key", "1"}, "needs --key K and --level L"},
        {{"decode", missing, "--key", "1", "--level", "1"}, "cannot find"},
        {{"frobnicate"}, "unknown command"},
        {{"bin", ckd, "--bogus"}, "unknown option"},
    };
    for (const auto& c : cases) {
        auto r = RunCli(c.args);
        EXPECT_NE(r.status, 0) << c.args[0];
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        // One newline means one line: no usage text or second message may follow the reason.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Files that would load as a blank definition, and outputs that would overwrite the definition, are
// refused; nothing is written and the file stays as it was.
TEST_F(CliTest, RefusesWhatIsNoDefinitionAndNeverWritesOverIt) {
    const std::string good = WriteCkd(24);
    // A definition with the ending .bin: its default output path is the file itself.
    fs::copy_file(good, dir / "def.bin");
    // Returns the path so that the table below can create its files in place. EXPECT is needed
    // here, since ASSERT returns without a value and would not compile in a lambda that returns a
    // string.
    const auto write = [&](const char* name, const std::string& bytes) {
        const fs::path path = dir / name;
        EXPECT_TRUE(definition::WriteFileAtomically(path, bytes));
        return path.string();
    };
    // Bytes from 0 to 250 in a fixed order: binary content that is the same in every run.
    std::string noise(4096, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>(i * 7919 % 251);
    // Opening a pipe for reading waits for a writer, and there is none. A command that does not
    // look at the file type first would hang here.
    const std::string fifo = (dir / "pipe.ckd").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::vector<std::string> args;
        std::string reason;
        std::string file; // must stay as it was
    } cases[] = {
        {{"bin", write("noise.ckd", noise)}, "is not a definition file", "noise.ckd"},
        {{"bin", write("empty.ckd", "")}, "is not a definition file", "empty.ckd"},
        {{"decode", write("notes.ckd", "Shopping\n[KEYS]\nmilk=2\n"), "--key", "1", "--level", "1"},
         "is not a definition file",
         "notes.ckd"},
        {{"bin", write("huge.ckd", "[KEY0]\n" + std::string((16u << 20) + 1, '\n'))},
         "too large",
         "huge.ckd"},
        {{"bin", (dir / "def.bin").string()}, "will not write the image over its own definition", "def.bin"},
        {{"bin", good, "-o", good}, "will not write the image over its own definition", "pad.ckd"},
        {{"bin", good, "-o", (dir / "." / "pad.ckd").string()}, "over its own definition", "pad.ckd"},
        {{"decode", fifo, "--key", "1", "--level", "1"}, "is not a file", ""},
        {{"check", (dir / "pipe.upg").string()}, "cannot be opened", ""},
    };
    // The table holds just the path of this pipe, so creating it here, before the loop, is early
    // enough.
    ASSERT_EQ(::mkfifo((dir / "pipe.upg").c_str(), 0600), 0);
    for (const auto& c : cases) {
        std::string before;
        if (!c.file.empty()) {
            ASSERT_TRUE(definition::ReadWholeFile(dir / c.file, before));
        }
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args[1];
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args[1] << ": " << r.err;
        // The pipes have no content to compare, and reading one would block the test.
        if (c.file.empty()) continue;
        std::string after;
        EXPECT_TRUE(definition::ReadWholeFile(dir / c.file, after));
        EXPECT_EQ(after, before) << c.file;
        // No image may lie beside the refused file. def.bin is left out because there the image
        // path is the definition, which does exist.
        EXPECT_FALSE(fs::exists(definition::BinPathFor(dir / c.file)) && c.file != "def.bin") << c.file;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    // Searching backwards from position 0 can match at the start only, so this tests a prefix.
    EXPECT_EQ(RunCli({"--version"}).out.rfind("keyloom ", 0), 0u);
    auto help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("decode"), std::string::npos);
    auto binHelp = RunCli({"bin", "--help"});
    EXPECT_EQ(binHelp.status, 0);
    EXPECT_NE(binHelp.out.find("-o, --output"), std::string::npos);
}

} // namespace
