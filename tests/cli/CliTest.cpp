#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/SafeFile.h"
#include "tests/cli/RunCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace keyloom;

namespace {

using keyloom::clitest::RunCli;

class CliTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("keyloom-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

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

TEST_F(CliTest, BinTakesTheKeyCountFromTheFileAndAnOutputPath) {
    auto ckd = WriteCkd(48);
    auto out = (dir / "other.bin").string();
    auto r = RunCli({"bin", ckd, "-o", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(fs::file_size(out), 400u);
    EXPECT_FALSE(fs::exists(dir / "pad.bin"));
}

TEST_F(CliTest, DecodeListsCellsAndLength) {
    auto ckd = WriteCkd(24, {0x12, 0x1C, 0xF0, 0x12, 0x1C});
    auto r = RunCli({"decode", ckd, "--key", "2", "--level", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "12\tL Shift Dn\n1c\tA\nf0 12\tL Shift Up\n1c\ta\nlength 5\n");
}

TEST_F(CliTest, DecodeOfAnEmptyLevelPrintsLengthZero) {
    auto ckd = WriteCkd(24);
    auto r = RunCli({"decode", ckd, "--key=1", "--level=2"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "length 0\n");
}

TEST_F(CliTest, BadInputEndsWithOneLineReason) {
    auto ckd = WriteCkd(24);
    const std::string missing = (dir / "missing.ckd").string();
    const std::string unwritable = (dir / "pad.ckd" / "x.bin").string(); // parent is a file
    struct Case {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"bin", missing}, "cannot find"},
        {{"bin", ckd, "-o", unwritable}, "cannot write"},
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
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(CliTest, HelpAndVersion) {
    EXPECT_EQ(RunCli({"--version"}).out.rfind("keyloom ", 0), 0u);
    auto help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("decode"), std::string::npos);
    auto binHelp = RunCli({"bin", "--help"});
    EXPECT_EQ(binHelp.status, 0);
    EXPECT_NE(binHelp.out.find("-o, --output"), std::string::npos);
}

} // namespace
