// What the downloader's texts become on a terminal: shown when they happen, safe to print, and in
// words that fit a terminal.
#include "cli/TerminalView.h"
#include "tests/cli/RunCli.h"
#include "tests/downloader/support/Keyferry.h"
#include "tests/downloader/support/UpgWriter.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace keyloom;
using clitest::RunCli;

namespace {

// A view on string streams, with no command run around it. The order of the members matters: io
// refers to the streams and view is built from io, so each must come after what it uses.
struct Terminal {
    std::ostringstream out, err;
    std::istringstream in;
    cli::Streams io{out, err, in, true, false};
    cli::TerminalView view{io, false};
};

TEST(TerminalView, ShowsEachLineWhenItHappens) {
    Terminal t;
    // The leading line break is how the window's text starts a new line. Here the line comes out
    // at once with its newline after it, so nothing waits for the next text.
    t.view.AppendProgress("\r\nDownloading 24 keys.");
    EXPECT_EQ(t.out.str(), "Downloading 24 keys.\n");
    t.view.AppendProgress("\r\n...Download start");
    t.view.AppendProgress("\r\n...Downloading keys.");
    EXPECT_EQ(t.out.str(), "Downloading 24 keys.\n...Download start\n...Downloading keys.\n");
    // This text also ends in a line break, and neither that nor Finish adds an empty line.
    t.view.AppendProgress("\r\nSUCCESS! Download Complete.\r\n");
    t.view.Finish();
    EXPECT_EQ(t.out.str(),
              "Downloading 24 keys.\n...Download start\n...Downloading keys.\nSUCCESS! Download Complete.\n");
}

// The model follows on the Keypad box's line, as `devices` prints it, whatever the command.
TEST(TerminalView, KeypadModeStaysOnItsDevicesLine) {
    for (const char* command : {"devices", "erase", "bootloader", "reboot"}) {
        const auto r = RunCli({command, "--simulate", "prg:model=RK48", "--fast"});
        EXPECT_NE(r.out.find("DEVICE found: Korvell RKxx/LTxxx (PRG/TMode) (Model RK48).\n"),
                  std::string::npos)
            << command << "\n"
            << r.out;
    }
    // The same kind of line built by hand: the appended model joins it, and the progress text
    // starts on the next one.
    Terminal t;
    t.view.SetKeypadText("BOOTLOADER found: Korvell RKxx/LTxxx");
    t.view.AppendKeypadText(" (Model RK48).");
    t.view.AppendProgress("\r\nDownloading Firmware.");
    EXPECT_EQ(t.out.str(), "BOOTLOADER found: Korvell RKxx/LTxxx (Model RK48).\nDownloading Firmware.\n");
}

// After a download the window sets the bar to 10 of 10; the old position never shows against it.
TEST(TerminalView, BarNeverShowsAPositionPastItsMaximum) {
    Terminal t;
    t.view.SetProgressMaximum(50);
    for (int i = 0; i < 49; ++i)
        t.view.StepProgress();
    // The position is still 49 here, so drawing it now would show 49/10 until the next call sets
    // it to 10. The bar goes to the error stream, and everything written there is searched, not
    // just the last state.
    t.view.SetProgressMaximum(10);
    t.view.SetProgressPosition(10);
    const std::string bar = t.err.str();
    EXPECT_NE(bar.find("49/50"), std::string::npos);
    EXPECT_EQ(bar.find("49/10"), std::string::npos);
    EXPECT_NE(bar.find("10/10"), std::string::npos);
}

TEST(TerminalView, ControlCharactersFromFilesAreShownEscaped) {
    // Escaped are control characters, bytes that are not valid UTF-8, and characters that turn the
    // text's direction or break a line. A backslash is doubled so that a file's own text \x1B
    // cannot pass for an escaped byte. Some literals are split after a hex escape because the next
    // character is a hex digit too: \x9B31 would be read as one escape.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"\x1B]0;owned\x07title", "\\x1B]0;owned\\x07title"},
        {"\x1B[2Jclear", "\\x1B[2Jclear"},
        {"tab\there", "tab\\x09here"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"}, // characters stay
        {"c1 \xC2\x9B"
         "31m",
         "c1 \\xC2\\x9B31m"}, // C1 CSI
        {"latin1 \xE9t\xE9", "latin1 \\xE9t\\xE9"},
        {"del\x7F back\\slash", "del\\x7F back\\\\slash"},
        {"bidi \xE2\x80\xAE"
         "fdp.exe",
         "bidi \\xE2\\x80\\xAEfdp.exe"}, // right-to-left override
        {"\xE2\x81\xA6isolate\xE2\x81\xA9", "\\xE2\\x81\\xA6isolate\\xE2\\x81\\xA9"},
        {"mark\xE2\x80\x8F \xD8\x9C", "mark\\xE2\\x80\\x8F \\xD8\\x9C"},
        {"para\xE2\x80\xA9", "para\\xE2\\x80\\xA9"},
        {"zero width \xE2\x80\x8B\xE2\x80\x8D", "zero width \xE2\x80\x8B\xE2\x80\x8D"}, // stay
    };
    for (const auto& c : cases) {
        // A new view for each case, so out holds that text alone.
        Terminal t;
        t.view.AppendProgress("\r\n" + c.text);
        EXPECT_EQ(t.out.str(), c.shown + "\n") << c.shown;
    }
}

// The title line is the file's: its controls are escaped, and so is a carriage return inside it, which
// would otherwise start a line of its own that looks like the tool's.
TEST(TerminalView, FirmwareTitleCannotReachTheTerminal) {
    const struct {
        const char* title;
        const char* shown;
    } titles[] = {
        {"Firmware\x1B]2;pwned\x07\x1B[2J", "Firmware\\x1B]2;pwned\\x07\\x1B[2J"},
        {"Firmware\rResult: 9 (forged)", "Firmware\\x0DResult: 9 (forged)"},
        {"Firmware\r\rResult: 9 (forged)\r", "Firmware\\x0D\\x0DResult: 9 (forged)\\x0D"},
    };
    fixtures::TempFolder folder;
    // One image serves all the titles, so only the title differs between the files.
    const auto image = fixtures::MakeFirmware(downloader::FirmwareImage::kSmallSize, 0x31);
    const auto path = folder / "evil.upg";
    for (const auto& t : titles) {
        fixtures::WriteTextFile(path, fixtures::UpgText(image, {.title = t.title}));
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"check", path.string()},
              std::vector<std::string>{"download", path.string(), "--simulate", "bootloader", "--fast"}}) {
            const auto r = RunCli(args);
            EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << args[0];
            EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << args[0];
            EXPECT_NE(r.out.find(t.shown), std::string::npos) << r.out;
            // The newline put in front lets the search also find a forged line at the very start
            // of the output.
            EXPECT_EQ(("\n" + r.out).find("\nResult: 9"), std::string::npos) << r.out;
        }
    }
}

// A file's name reaches the terminal as any other text from outside: escaped, in every line that
// names it, whichever the command.
TEST(TerminalView, FileNamesAreShownEscaped) {
    const struct {
        std::string raw;
        std::string shown;
    } names[] = {
        {"a\x1B[2Jx", "a\\x1B[2Jx"},
        {"invoice\xE2\x80\xAE"
         "fdp",
         "invoice\\xE2\\x80\\xAE"
         "fdp"},
        {"c1\xC2\x9B"
         "31m",
         "c1\\xC2\\x9B"
         "31m"},
        {"two\nlines", "two\\x0Alines"},
        {"latin1\xE9", "latin1\\xE9"},
    };
    fixtures::TempFolder folder;
    for (const auto& name : names) {
        const std::string stem = (folder / name.raw).string();
        // Only the .ckd file is written. The .upg and .none.ckd names and the folder in the -o
        // path are not created, so those runs name the file while reporting a failure.
        fixtures::WriteTextFile(stem + ".ckd", fixtures::CkdText(24, 2, 2));
        const std::vector<std::vector<std::string>> runs = {
            {"bin", stem + ".ckd"},
            {"bin", stem + ".ckd", "-o", stem + "/none.bin"},
            {"check", stem + ".upg"},
            {"decode", stem + ".none.ckd", "--key", "1", "--level", "1"},
            {"download", stem + ".none.ckd", "--simulate", "rk24", "--fast"},
            {"download", stem + ".upg", "--simulate", "bootloader", "--fast"},
        };
        for (const auto& args : runs) {
            const auto r = RunCli(args);
            // The name may come out on either stream, so both are searched.
            const std::string text = r.out + r.err;
            // The byte check below lets newlines and everything from 0x20 up pass, so this is what
            // catches a raw name such as two\nlines or latin1\xE9.
            EXPECT_EQ(text.find(name.raw), std::string::npos) << args[0] << ": " << text;
            EXPECT_NE(text.find(name.shown), std::string::npos) << args[0] << ": " << text;
            // The cast keeps bytes such as C2 from turning negative, where char is signed, and
            // failing the comparison.
            for (const char c : text)
                EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << args[0] << ": " << text;
        }
    }
}

// The window's texts name its buttons; on a terminal they say what to do there.
TEST(TerminalView, TextsSayWhatToDoInsteadOfNamingButtons) {
    const std::vector<std::vector<std::string>> runs = {
        {"erase", "--simulate", "rk24:vid=0x1234,pid=0x5678"},
        {"reboot", "--simulate", "rk48", "--fast"},
        {"download", "x.bin", "--simulate", "rk48"},
        {"download", "x.ckd", "--mode", "prg", "--simulate", "rk48", "--fast"},
        {"download", "x.ckd", "--simulate", "bootloader"},
    };
    fixtures::TempFolder folder;
    fixtures::WriteTextFile(folder / "x.bin", std::string("\xE4\x01\x0C\xE5", 4));
    fixtures::WriteTextFile(folder / "x.ckd", fixtures::CkdText(24, 2, 2));
    for (std::vector<std::string> args : runs) {
        // Names starting with x. are the files just written and become full paths; other second
        // words, such as --simulate, stay as they are.
        if (args[1].starts_with("x.")) args[1] = (folder / args[1]).string();
        // The exit status is left unchecked: what counts is the wording, whether a run works or is
        // refused.
        const auto r = RunCli(args);
        for (const std::string& text : {r.out, r.err}) {
            for (const char* word : {"click", "Click", "button"})
                EXPECT_EQ(text.find(word), std::string::npos) << args[0] << " says " << word << ":\n" << text;
        }
    }
}

} // namespace
