// keyloom preview and keyloom layouts.
#include "codes/TypedText.h"
#include "definition/CkdFile.h"
#include "tests/cli/RunCli.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;
using namespace keyloom;

namespace {

using keyloom::clitest::RunCli;

// Gives each test an empty folder of its own and the helpers around RunCli: Typed makes key codes
// from text, WriteCkd stores them in a definition file, and Lines picks rows out of the
// tab-separated output by how they start.
class PreviewCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder's, so different tests running at the same time do
        // not delete each other's files.
        dir = fs::temp_directory_path() /
              ("keyloom-preview-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown can leave the folder behind, and its files must not
        // reach this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A definition whose key 3, Level 1 holds the codes.
    std::string WriteCkd(const std::vector<std::uint8_t>& codes, std::string layout = {}) {
        definition::KeypadDefinition def;
        def.Clear();
        def.SetModel(24);
        def.Host_Keyboard_Layout = std::move(layout);
        // keys counts from 0 and the level from 1, so this is what the command line calls --key 3
        // --level 1.
        def.keys[2].SetCodes(1, codes);
        const std::string path = (dir / "pad.ckd").string();
        definition::WriteDefinition(def, path);
        return path;
    }

    static std::vector<std::uint8_t> Typed(std::u32string_view text, const layouts::HostLayout& layout) {
        std::vector<std::uint8_t> bytes;
        for (const auto& code : codes::CodesForText(text, codes::modifier::None, layout).codes)
            bytes.insert(bytes.end(), code.begin(), code.end());
        return bytes;
    }

    // The default empty prefix matches every line. getline drops the line ends, and a newline at
    // the very end of the text adds no empty last line.
    static std::vector<std::string> Lines(const std::string& text, std::string_view starting = {}) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with(starting)) lines.push_back(line);
        return lines;
    }

    fs::path dir;
};

// A phrase typed for a German computer comes out on one as it was typed, and as something else on a
// US one; the US layout types what it always has.
TEST_F(PreviewCommand, PrintsWhatTheComputersLayoutMakesOfTypedText) {
    const std::u32string phrase = U"Gr\u00fc\u00dfe, Yvonne! \u20ac5 @home";
    const std::string ckd = WriteCkd(Typed(phrase, *layouts::FindLayout("de")), "de");
    auto r = RunCli({"preview", ckd, "--key", "3", "--level", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out, "layout"), std::vector<std::string>{"layout\tde\tGerman"});
    EXPECT_EQ(Lines(r.out, "text"), std::vector<std::string>{"text\tGr\u00fc\u00dfe, Yvonne! \u20ac5 @home"});
    EXPECT_EQ(Lines(r.out, "warning\t\u20ac and @ need AltGr").size(), 1u) << r.out;

    // Same file, but --layout wins over the de it names. On a US keyboard the key for ü is [, the
    // one for ß is -, Y and Z trade places, and the AltGr keys for € and @ give no text, leaving 5
    // and home.
    r = RunCli({"preview", ckd, "--key=3", "--level=1", "--layout=us"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out, "text"), std::vector<std::string>{"text\tGr[-e, Zvonne! 5 home"});

    // H and ! each come as Shift down (12), the key (33, 16) and Shift up (F0 12), while i is the
    // bare 43 between them.
    EXPECT_EQ(Typed(U"Hi!", layouts::DefaultLayout()),
              (std::vector<std::uint8_t>{0x12, 0x33, 0xF0, 0x12, 0x43, 0x12, 0x16, 0xF0, 0x12}));
}

// The whole output for a small macro: events with their times from the pacing and the delay, text from
// the file escaped, the warnings last.
TEST_F(PreviewCommand, PrintsTheTimelineAndWarnings) {
    // Shift down, A, Shift up, a delay (E2 01 32), Enter, Shift down, B. Each event but the delay
    // takes 2 ms, so the delay starts at 6, Enter falls at 6 + 200 = 206 and the end at 212. The
    // second 12 has no F0 12 after it, hence the warning about L Shift; 1C is the A key here but Q
    // on a French keyboard.
    const std::string ckd = WriteCkd({0x12, 0x1C, 0xF0, 0x12, 0xE2, 0x01, 0x32, 0x5A, 0x12, 0x32});
    const auto r = RunCli({"preview", ckd, "--key", "3", "--level", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "layout\tus\tEnglish (US)\n"
              "text\tA\\x0AB\n"
              "time\t212 ms\n"
              "0\tdown\tL Shift\n"
              "2\tpress\ta\tA\n"
              "4\tup\tL Shift\n"
              "6\tdelay\t200 ms\n"
              "206\tpress\tEnter\t\\x0A\n"
              "208\tdown\tL Shift\n"
              "210\tpress\tb\tB\n"
              "warning\tStill held down when the macro ends: L Shift. The computer keeps it held until "
              "the keypad sends its release.\n"
              "warning\tOn French it types \"Q\\nB\".\n");
}

// Each case must fail with status 1, exactly one line on the error stream and nothing on standard
// output. A layout name from the command line is escaped there too.
TEST_F(PreviewCommand, ReportsWhatItCannotPreview) {
    // The file is for a 24-key model, yet key 49 is refused against the 48 that the message gives.
    const std::string ckd = WriteCkd({0x1C});
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"preview", ckd, "--key", "3", "--level", "1", "--layout", "klingon"},
         "keyloom: unknown layout 'klingon' (see 'keyloom layouts')\n"},
        {{"preview", ckd, "--key", "3", "--level", "1", "--layout", "de\x1b"},
         "keyloom: unknown layout 'de\\x1B' (see 'keyloom layouts')\n"},
        {{"preview", ckd, "--key", "49", "--level", "1"},
         "keyloom: --key must be a key number from 1 to 48\n"},
        {{"preview", ckd, "--key", "1"}, "keyloom: preview needs --key K and --level L\n"},
        {{"preview", (dir / "none.ckd").string(), "--key", "1", "--level", "1"},
         "keyloom: cannot find " + (dir / "none.ckd").string() + "\n"},
        {{"layouts", "extra"}, "keyloom: layouts takes no arguments (see 'keyloom layouts --help')\n"},
    };
    for (const auto& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.reason;
        EXPECT_EQ(r.err, c.reason);
        EXPECT_EQ(r.out, "");
    }
}

// A layout the file names that keyloom does not know (a newer program's, or a hand edit) is said, escaped,
// and the US layout stands in; a level the keypad gets empty previews as nothing.
TEST_F(PreviewCommand, WarnsOfAFilesUnknownLayoutAndOfALevelSentEmpty) {
    const fs::path ckd = dir / "odd.ckd";
    // KEY0 is key 1, as the sections count from 0. The code 1C is usable, but here it is written
    // in capitals and not in lowercase hex, which empties the level. Neither problem fails the
    // command: the status stays 0 and both become warnings.
    fixtures::WriteTextFile(ckd,
                            "[GLOBAL_PARAMETERS]\r\nNumber_Of_Keys=24\r\nHost_Keyboard_Layout=mars\x1b[2J\r\n"
                            "[KEY0]\r\nLevel_1_Codes=1C\r\n");
    const auto r = RunCli({"preview", ckd.string(), "--key", "1", "--level", "1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Lines(r.out, "layout"), std::vector<std::string>{"layout\tus\tEnglish (US)"});
    EXPECT_EQ(Lines(r.out, "text"), std::vector<std::string>{"text\t"});
    EXPECT_EQ(
        Lines(r.out, "warning"),
        (std::vector<std::string>{
            "warning\tThe file names the layout mars\\x1B[2J, which keyloom does not know: shown for us.",
            "warning\tKey 1, Level 1 is sent empty: it holds a code the keypad cannot take (00, a code above "
            "E4, or text that is not lowercase hex)."}));
}

// Every level of every example previews whole, each kind of example as what it is for.
TEST_F(PreviewCommand, PreviewsEveryLevelOfTheExamples) {
    const fs::path examples = fs::path(KEYLOOM_TEST_DATA) / "../../resources/Examples/Macro_Files";
    // The two default files hold F13 until the keypad key is let go, which the preview puts at 2
    // ms, together with F13 coming up.
    const struct {
        const char* file;
        int keys;
        std::string key1; // the events of key 1, Level 1
    } cases[] = {
        {"DefaultRK24.ckd", 24, "0\tdown\tF13\n2\treleased\tkeypad key\n2\tup\tF13\n"},
        {"DefaultRK48.ckd", 48, "0\tdown\tF13\n2\treleased\tkeypad key\n2\tup\tF13\n"},
        {"MultiMediaKeys.ckd", 24, "0\tmedia\tPrevious\n"},
        {"MouseClicks.ckd", 24, "0\tclick\tL Click\n"},
    };
    for (const auto& c : cases) {
        const std::string file = (examples / c.file).string();
        for (int key = 1; key <= c.keys; ++key)
            for (const char* level : {"1", "2"}) {
                const auto r = RunCli({"preview", file, "--key", std::to_string(key), "--level", level});
                ASSERT_EQ(r.status, 0) << c.file << " key " << key << ": " << r.err;
                EXPECT_EQ(Lines(r.out, "warning\tStill held").size(), 0u) << c.file << " key " << key;
                EXPECT_EQ(r.out.find("\tstop\t"), std::string::npos) << c.file << " key " << key;
                // level is a char pointer, so one side is a std::string to compare the text and
                // not the addresses.
                if (key == 1 && level == std::string("1")) {
                    // The + 1 steps past the newline matched before time, so the next one found
                    // ends the time line and the events start right after it.
                    const std::size_t events = r.out.find('\n', r.out.find("\ntime\t") + 1) + 1;
                    EXPECT_EQ(r.out.substr(events, c.key1.size()), c.key1) << c.file << "\n" << r.out;
                }
            }
    }
}

// The listing has one line for each known layout, with the US one first; the five others are
// looked up without regard to their place.
TEST_F(PreviewCommand, LayoutsListsEachByItsXkbNameAndDescription) {
    const auto r = RunCli({"layouts"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    EXPECT_EQ(lines.size(), layouts::Layouts().size());
    EXPECT_EQ(lines.front(), "us\tEnglish (US)");
    for (const char* line : {"de\tGerman", "fr\tFrench", "gb\tEnglish (UK)", "ch(fr)\tFrench (Switzerland)",
                             "de(mac)\tGerman (Macintosh)"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_NE(RunCli({"layouts", "--help"}).out.find("xkeyboard-config name"), std::string::npos);
    EXPECT_NE(RunCli({"preview", "--help"}).out.find("--layout NAME"), std::string::npos);
}

} // namespace
