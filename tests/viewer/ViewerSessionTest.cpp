/*
 * Drives a ViewerSession with key, mouse and menu calls and checks what reaches the view and the
 * desktop. The session writes lines and status texts into a FakeView and reads its options back
 * from it, while a RecordingDesktop serves as both of its other collaborators and keeps the save
 * dialog's request and the errors. The session cannot change the options, so a test sets
 * view.options itself around the matching session call. View and desktop are held by the test and
 * have to outlive the session.
 */
#include "viewer/ViewerSession.h"
#include "tests/viewer/RecordingDesktop.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace keyloom::viewer {
namespace {

namespace fs = std::filesystem;

// Keeps what the session shows in public members, so tests can read it back and can change options
// or text between calls.
class FakeView : public ViewerView {
public:
    ViewerOptions options;
    ViewerLines lines;
    std::array<std::string, kStatusPanels> status;
    std::vector<bool> modesShown; // true: All Codes
    int listFocused = 0;
    std::string text; // the Text Only box, already in the system's encoding

    ViewerOptions Options() const override { return options; }
    void AppendLine(std::string_view line) override { lines.Append(line); }
    void ShowStatus(const std::array<std::string_view, kStatusPanels>& texts) override {
        // The texts are copied into owned strings because the characters behind a string_view need
        // not outlive the call.
        std::copy(texts.begin(), texts.end(), status.begin());
    }
    void ShowDisplayMode(bool allCodes) override { modesShown.push_back(allCodes); }
    void FocusList() override { ++listFocused; }
    void ClearList() override { lines.Clear(); }
    void ClearText() override { text.clear(); }
    const ViewerLines& ListLines() const override { return lines; }
    std::string TextInSystemEncoding() const override { return text; }

    // Copies the list into owned strings, so it compares directly with a vector and is not
    // affected by later appends.
    std::vector<std::string> Lines() const {
        std::vector<std::string> result;
        for (std::size_t i = 0; i < lines.size(); ++i)
            result.emplace_back(lines[i]);
        return result;
    }
};

// Google Test puts this name into the test's own name, so it has to be unique within the suite and
// free of spaces; hence the underscores in the case tables.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// A key as X11 delivers it: key code (Linux input code + 8), keysym, toolkit key.
constexpr HostKeyInput kA{38, 0x61, 0x41};
// Input code 58 plus 8 gives key code 66, and 0xFFE5 is the X11 keysym of Caps Lock.
constexpr HostKeyInput kCapsLock{66, 0xFFE5, codes::toolkit::kCapsLock};

struct KeyStep {
    bool down;
    bool autoRepeat;
};

constexpr KeyStep kPress{true, false};
constexpr KeyStep kRelease{false, false};
constexpr KeyStep kRepeatedPress{true, true};
// Comes while the key is physically still down, so it must not produce a break line.
constexpr KeyStep kRepeatRelease{false, true};

// The leading blanks keep the columns aligned: 41 starts at the same position here and in the
// break line, which has f0 in front.
const char* const kMake = " 1c              41     a";
const char* const kBreak = "f0 1c            41";

struct HeldKeyCase {
    const char* name;
    std::vector<KeyStep> steps;
    std::vector<std::string> lines;
};

class HeldKeyTest : public ::testing::TestWithParam<HeldKeyCase> {};

// A keyboard repeats a held key by its make code and breaks once, however the window system repeats.
TEST_P(HeldKeyTest, ShowsRepeatedMakesAndOneBreak) {
    FakeView view;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    // Key returns true for each step, including the flagged releases that add no line.
    for (const KeyStep& step : GetParam().steps)
        EXPECT_TRUE(session.Key(kA, step.down, step.autoRepeat));
    EXPECT_EQ(view.Lines(), GetParam().lines);
}

// In flagged_pairs six steps give four lines: the first press and two repeated presses each add a
// make, the two flagged releases add nothing, and the last, unflagged release adds the break.
const HeldKeyCase kHeldKeyCases[] = {
    {"typed", {kPress, kRelease}, {kMake, kBreak}},
    {"typed_twice", {kPress, kRelease, kPress, kRelease}, {kMake, kBreak, kMake, kBreak}},
    // X11 without detectable auto-repeat: flagged release and press pairs.
    {"flagged_pairs",
     {kPress, kRepeatRelease, kRepeatedPress, kRepeatRelease, kRepeatedPress, kRelease},
     {kMake, kMake, kMake, kBreak}},
    // Detectable auto-repeat: the presses alone, unflagged.
    {"presses_alone", {kPress, kPress, kPress, kRelease}, {kMake, kMake, kMake, kBreak}},
    {"flagged_presses_alone",
     {kPress, kRepeatedPress, kRepeatedPress, kRelease},
     {kMake, kMake, kMake, kBreak}},
};

INSTANTIATE_TEST_SUITE_P(Steps, HeldKeyTest, ::testing::ValuesIn(kHeldKeyCases), CaseName<HeldKeyCase>);

struct TypedKey {
    std::string code; // KeyboardEvent.code, for the browser's test
    HostKeyInput input;
    std::string press, release;
};

// The keys of tests/data/typed-keys.txt, which the browser test of Scanscope's page types too.
std::vector<TypedKey> ReadTypedKeys() {
    // If the file cannot be opened, the loop below ends at once and the table comes back empty;
    // the size check in the test that uses it then fails.
    std::ifstream file(std::string(KEYLOOM_TEST_DATA) + "/typed-keys.txt");
    std::vector<TypedKey> keys;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        // Splits at each bar and keeps empty fields, so "a||b" gives "a", "" and "b". For the last
        // field bar is npos and the length wraps to a huge number, which substr cuts off at the
        // end of the line.
        for (std::size_t at = 0;;) {
            const std::size_t bar = line.find('|', at);
            fields.push_back(line.substr(at, bar - at));
            if (bar == std::string::npos) break;
            at = bar + 1;
        }
        // A malformed row fails the test but does not stop the reading, so one run reports all
        // such rows.
        if (fields.size() != 7) {
            ADD_FAILURE() << "not seven fields: " << line;
            continue;
        }
        constexpr std::uint32_t kX11Offset = 8;
        // The table holds the Linux input code in decimal, so 30 becomes X11 key code 38 as in kA;
        // the keysym and toolkit key are hexadecimal. stoul throws if a field does not start with
        // a number.
        keys.push_back({fields[0],
                        {static_cast<std::uint32_t>(std::stoul(fields[2])) + kX11Offset,
                         static_cast<std::uint32_t>(std::stoul(fields[3], nullptr, 16)),
                         static_cast<int>(std::stoul(fields[4], nullptr, 16))},
                        fields[5],
                        fields[6]});
    }
    return keys;
}

std::string TrimEnd(std::string text) {
    // For a text of blanks only, find_last_not_of returns npos, and npos + 1 wraps to 0, so the
    // whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Typed one after another, as the desktop gives them: each key shows its lines.
TEST(ViewerSession, TypedKeysTableShowsItsLines) {
    const std::vector<TypedKey> keys = ReadTypedKeys();
    ASSERT_GT(keys.size(), 30u);
    FakeView view;
    testkit::RecordingDesktop desktop;
    // One session takes the whole table, so the order of rows counts: a lock turned on by one row
    // still holds for the next.
    ViewerSession session(view, desktop, desktop);
    for (const TypedKey& key : keys) {
        const std::size_t before = view.lines.size();
        session.Key(key.input, true, false);
        session.Key(key.input, false, false);
        std::vector<std::string> lines = view.Lines();
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(before));
        // Only the shown lines are trimmed, so a table row must not end its expected texts with
        // blanks.
        for (std::string& line : lines)
            line = TrimEnd(line);
        EXPECT_EQ(lines, (std::vector<std::string>{key.press, key.release})) << key.code;
    }
}

TEST(ViewerSession, HeldLockKeyTogglesOnce) {
    for (const bool flagged : {false, true}) {
        FakeView view;
        testkit::RecordingDesktop desktop;
        ViewerSession session(view, desktop, desktop);
        session.Key(kCapsLock, true, false);
        // Without the flag, the session can tell this repeat only by the key still being held.
        // Counting it as a second press would turn Caps Lock off again, and the line for A would
        // end in a small letter.
        session.Key(kCapsLock, true, flagged);
        session.Key(kCapsLock, false, false);
        session.Key(kA, true, false);
        EXPECT_EQ(view.status[3], "Caps") << "flagged " << flagged;
        EXPECT_EQ(view.Lines().back(), " 1c              41     A");
    }
}

TEST(ViewerSession, KeyboardLostForgetsHeldKeys) {
    FakeView view;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    session.Key(kA, true, false);
    // No break line is made for the key that was down at this moment, which is why two makes are
    // expected and nothing between them.
    session.KeyboardLost();
    session.Key(kA, true, false); // pressed anew, not a repeat
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{kMake, kMake}));
}

TEST(ViewerSession, TextOnlyLetsKeysAndClicksThrough) {
    FakeView view;
    view.options.allCodes = false;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    // False means the session did not take the key, so the text box can still receive it.
    EXPECT_FALSE(session.Key(kA, true, false));
    EXPECT_FALSE(session.Key(kA, false, false));
    session.MouseButton(MouseAction::Press, kHostLeftButton, kHostLeftButton, false);
    session.Wheel(0, 120);
    EXPECT_TRUE(view.lines.empty());
}

struct MouseCase {
    const char* name;
    MouseAction action;
    bool secondPress;
    bool mouseClicks;
    const char* line; // nullptr: none
};

class MouseTest : public ::testing::TestWithParam<MouseCase> {};

TEST_P(MouseTest, MakesItsLine) {
    const MouseCase& c = GetParam();
    FakeView view;
    view.options.mouseClicks = c.mouseClicks;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    // The mask names the buttons still down after the event, so it is empty for a release of the
    // only button.
    const unsigned held = c.action == MouseAction::Release ? 0u : unsigned{kHostLeftButton};
    session.MouseButton(c.action, kHostLeftButton, held, c.secondPress);
    EXPECT_EQ(view.Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
}

// Each case gets a new session, so the second press is left out because of its secondPress flag
// alone, not because of an earlier click.
const MouseCase kMouseCases[] = {
    {"press", MouseAction::Press, false, true, " (e0 61)         --     L Button Down"},
    {"release", MouseAction::Release, false, true, " (e0 f0 61)      --     L Button Up"},
    {"double_click", MouseAction::DoubleClick, true, true, " (e0 61 x2)      --     L Button Dbl-click"},
    // The press that precedes the double click event of the same press.
    {"second_press_of_double_click", MouseAction::Press, true, true, nullptr},
    {"clicks_off", MouseAction::Press, false, false, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Buttons, MouseTest, ::testing::ValuesIn(kMouseCases), CaseName<MouseCase>);

TEST(ViewerSession, KeyColumnChoiceAddsItsSeparator) {
    FakeView view;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    session.ShowDecimal();
    // ShowDecimal adds the separator and focuses the list, but the number format comes from this
    // option when a key arrives: 0x41 is then shown as 65.
    view.options.decimal = true;
    session.Key(kA, true, false);
    session.ShowHexadecimal();
    view.options.decimal = false;
    session.Key(kA, true, false);
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{std::string(kDecSeparator), " 1c              65     a",
                                                      std::string(kHexSeparator), kMake}));
    EXPECT_EQ(view.listFocused, 2);
}

TEST(ViewerSession, DisplayModesAndClearActOnTheShownControl) {
    FakeView view;
    testkit::RecordingDesktop desktop;
    ViewerSession session(view, desktop, desktop);
    // A press flagged as a repeat with no press before it still adds its make line, the one line
    // counted below.
    session.Key(kA, true, true);
    view.text = "typed";
    view.options.allCodes = false;
    session.ShowTextOnly();
    EXPECT_EQ(view.status[0], "");
    // Clear picks its target by the allCodes option: here the text box is emptied and the list
    // keeps its line, and after the switch back the list is emptied.
    session.Clear();
    EXPECT_EQ(view.text, "");
    EXPECT_EQ(view.lines.size(), 1u);
    view.options.allCodes = true;
    session.ShowAllCodes();
    session.Clear();
    EXPECT_TRUE(view.lines.empty());
    EXPECT_EQ(view.modesShown, (std::vector<bool>{false, true}));
}

// Gives each test its own temporary folder and a started session. Nothing is created under "docs"
// here, so whatever appears there comes from the session.
class SaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name and process number keep tests that run in parallel out of each other's
        // folders; a leftover from an earlier process with the same number is removed first.
        folder = fs::path(::testing::TempDir()) /
                 (std::string("viewer_session_") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                  std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "docs");
        session.Start(folder / "docs");
    }
    void TearDown() override { fs::remove_all(folder); }
    static std::string Read(const fs::path& file) {
        // Binary mode keeps CR and LF as they are on disk. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder;
    FakeView view;
    testkit::RecordingDesktop desktop;
    // Declared last because it is built from references to view and desktop, and members are
    // destroyed in reverse order, so the session goes first.
    ViewerSession session{view, desktop, desktop};
};

TEST_F(SaveTest, DialogStartsInTheKorvellFolder) {
    // With no file chosen, Save must end quietly: the folder exists and the dialog was asked, but
    // no error is reported.
    desktop.answer.reset();
    session.Save();
    // Stops the test here if no dialog was requested, since the lines below dereference the
    // request.
    ASSERT_TRUE(desktop.asked);
    EXPECT_EQ(desktop.asked->initialFolder, folder / "docs" / "Korvell");
    EXPECT_TRUE(fs::is_directory(folder / "docs" / "Korvell"));
    EXPECT_EQ(desktop.asked->title, "Save Scanscope Data As");
    EXPECT_EQ(desktop.asked->filter, "Text files (*.txt)|*.txt|Log files (*.log)|*.log|All files (*.*)|*.*");
    EXPECT_EQ(desktop.asked->defaultExtension, "txt");
    EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(SaveTest, WritesTheShownControlWithCrLf) {
    session.Key(kA, true, false);
    session.Key(kA, false, false);
    // The byte E9 alone is not valid UTF-8. The text is already in the system's encoding, so the
    // byte has to reach the file unchanged.
    view.text = "one\ntwo\n\xE9";
    struct Case {
        bool allCodes;
        const char* expected;
    };
    for (const Case& c : {Case{true, " 1c              41     a\r\nf0 1c            41\r\n"},
                          Case{false, "one\r\ntwo\r\n\xE9\r\n"}}) {
        view.options.allCodes = c.allCodes;
        // Both rounds save to the same name, so the second also shows that an existing file is
        // replaced and not appended to.
        desktop.answer = folder / "keys.txt";
        session.Save();
        EXPECT_EQ(Read(folder / "keys.txt"), c.expected) << "All Codes " << c.allCodes;
    }
    EXPECT_TRUE(desktop.errors.empty());
}

TEST_F(SaveTest, FailureIsReportedWithItsReason) {
    session.Key(kA, true, false);
    // The parent folder is never created, so the file cannot be opened for writing.
    const fs::path target = folder / "missing" / "keys.txt";
    desktop.answer = target;
    session.Save();
    ASSERT_EQ(desktop.errors.size(), 1u);
    const std::string start = "Cannot create file \"" + target.string() + "\". ";
    // rfind with position 0 matches only at the very start, which makes this a prefix test. The
    // reason after it depends on the system, so only its presence is checked.
    EXPECT_EQ(desktop.errors[0].rfind(start, 0), 0u) << desktop.errors[0];
    EXPECT_GT(desktop.errors[0].size(), start.size()) << "the reason";
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
} // namespace keyloom::viewer
