/*
 * Follows host input on its way to the viewer. TranslateHostKey turns a native code, keysym and
 * toolkit key into scan code, extended flag and virtual key; HostKeyTranslator adds a memory of
 * presses so that a release matches its press; FillKeyEvent and FillMouseEvent put the result into
 * a ViewerEvent. Tables hold chosen cases, two sweeps over the native codes look for gaps and
 * clashes, and the last test runs the whole path up to the formatted line.
 */
#include "viewer/HostKeyTranslation.h"
#include "viewer/EventFormatter.h"
#include "viewer/TrackedKeyboard.h"
#include "viewer/ViewerTables.h"

#include <gtest/gtest.h>

#include <map>

namespace keyloom::viewer {
namespace {

namespace tk = toolkit;

// X11 key codes are the Linux input codes + 8.
constexpr std::uint32_t X(std::uint32_t evdev) {
    return evdev + 8;
}

struct TranslationCase {
    const char* name;
    // In order: native key code, keysym, toolkit key. A native code of 0 means that the platform
    // gave none, and then the toolkit key decides alone.
    HostKeyInput input;
    HostKey expected;
};

// The native code fixes the position of the key and the toolkit key can change its virtual key:
// code 16 with 'a' stays at scan code 0x10 but becomes 0x41. Keypad 7 keeps 0x47 and turns from
// 0x67 to 0x24 when Num Lock is off. A native code that is present but unknown, such as 5, gives
// an unknown extended key even if the toolkit key is usable; with neither known, the extended flag
// stays clear.
const TranslationCase kCases[] = {
    {"letter_a", {X(30), 'a', 'A'}, {0x1E, false, 0x41}},
    {"letter_takes_the_layout_virtual_key", {X(16), 'a', 'A'}, {0x10, false, 0x41}},
    {"digit_row", {X(2), '1', '1'}, {0x02, false, 0x31}},
    {"oem_key", {X(39), ';', ';'}, {0x27, false, 0xBA}},
    {"enter", {X(28), 0xFF0D, tk::kReturn}, {0x1C, false, 0x0D}},
    {"keypad_enter", {X(96), 0xFF8D, tk::kEnter}, {0x1C, true, 0x0D}},
    {"right_shift", {X(54), 0xFFE2, tk::kShift}, {0x36, false, 0x10}},
    {"right_ctrl", {X(97), 0xFFE4, tk::kControl}, {0x1D, true, 0x11}},
    {"right_alt", {X(100), 0xFE03, tk::kAltGr}, {0x38, true, 0x12}},
    {"num_lock", {X(69), 0xFF7F, tk::kNumLock}, {0x45, true, 0x90}},
    {"pause", {X(119), 0xFF13, tk::kPause}, {0x45, false, 0x13}},
    {"ctrl_pause_is_break", {X(119), 0xFF6B, 0}, {0x46, true, 0x03}},
    {"print_screen", {X(99), 0xFF61, tk::kPrint}, {0x37, true, 0x2C}},
    {"alt_print_screen_is_sys_req", {X(99), 0xFF15, tk::kSysReq}, {0x54, false, 0x2C}},
    {"keypad_7_num_lock_on", {X(71), 0xFFB7, '7'}, {0x47, false, 0x67}},
    {"keypad_7_num_lock_off", {X(71), 0xFF95, tk::kHome}, {0x47, false, 0x24}},
    {"keypad_5_num_lock_off", {X(76), 0xFF9D, 0x0100000b}, {0x4C, false, 0x0C}},
    {"keypad_point_num_lock_on", {X(83), 0xFFAE, '.'}, {0x53, false, 0x6E}},
    {"keypad_point_num_lock_off", {X(83), 0xFF9F, tk::kDelete}, {0x53, false, 0x2E}},
    {"keypad_slash", {X(98), 0xFFAF, '/'}, {0x35, true, 0x6F}},
    {"home", {X(102), 0xFF50, tk::kHome}, {0x47, true, 0x24}},
    {"left_windows", {X(125), 0xFFEB, tk::kSuperL}, {0x5B, true, 0x5B}},
    {"volume_up", {X(115), 0x1008FF13, tk::kVolumeUp}, {0x30, true, 0xAF}},
    {"f12", {X(88), 0xFFC9, tk::kF1 + 11}, {0x58, false, 0x7B}},
    {"f13", {X(183), 0xFFCA, tk::kF1 + 12}, {0x64, false, 0x7C}},
    {"f24", {X(194), 0xFFD5, tk::kF1 + 23}, {0x76, false, 0x87}},
    {"unknown_native_code_is_an_unknown_extended_key", {X(240), 0, 0}, {0x00, true, 0x00}},
    {"code_below_the_offset", {5, 0, 'A'}, {0x00, true, 0x00}},
    {"no_native_code_uses_toolkit_key", {0, 0, tk::kLeft}, {0x4B, true, 0x25}},
    {"no_native_code_media_key", {0, 0, tk::kVolumeUp}, {0x30, true, 0xAF}},
    {"no_native_code_sys_req", {0, 0, tk::kSysReq}, {0x54, false, 0x2C}},
    {"no_native_code_plain_shift_is_left", {0, 0, tk::kShift}, {0x2A, false, 0x10}},
    {"nothing_known", {0, 0, 0x01000999}, {0x00, false, 0x00}},
};

// Lets GoogleTest name the failing row instead of dumping the bytes of the struct.
void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << c.name;
}

class TranslateHostKeyTest : public testing::TestWithParam<TranslationCase> {};

TEST_P(TranslateHostKeyTest, GivesScanCodeFlagAndVirtualKey) {
    const TranslationCase& c = GetParam();
    const HostKey key = TranslateHostKey(c.input);
    // The fields are compared one by one so that a failure tells which of them is off.
    EXPECT_EQ(key.scanCode, c.expected.scanCode);
    EXPECT_EQ(key.extended, c.expected.extended);
    EXPECT_EQ(key.virtualKey, c.expected.virtualKey);
}

INSTANTIATE_TEST_SUITE_P(Keys, TranslateHostKeyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TranslationCase>& p) { return p.param.name; });

// A plain key indexes its table directly, so its scan code must lie within the table, and an empty
// name there means no key. Extended rows carry their scan code themselves and have to be searched.
bool HasTableRow(const HostKey& key) {
    if (!key.extended) return !ViewerScanTable[key.scanCode].atText.empty();
    for (const ViewerExtendedRow& row : ViewerExtendedTable) {
        if (row.scanCode == key.scanCode) return true;
    }
    return false;
}

// A slip in the translation table sends a key to an empty row or a wrong one; every key the table
// knows must land on a named row of the viewer's tables (Sleep alone has none) and have a virtual key
// (Power alone has none).
TEST(TranslateHostKeyTable, EveryKnownKeyLandsOnATableRow) {
    int known = 0;
    // Covers native codes 8 to 255. Keysym and toolkit key are 0, so the result rests on the
    // native code alone.
    for (std::uint32_t native = X(0); native <= X(247); ++native) {
        const HostKey key = TranslateHostKey({native, 0, 0});
        // The result for a code the translation does not know; such codes are neither counted nor
        // checked.
        if (key == HostKey{0x00, true, 0x00}) continue;
        ++known;
        if (key == HostKey{0x5F, true, 0x5F}) continue; // Sleep
        EXPECT_TRUE(HasTableRow(key)) << "native code " << native;
        // The key at 0x5E still needs its table row; just the check of the virtual key is waived
        // for it.
        if (key.scanCode != 0x5E) {
            EXPECT_NE(key.virtualKey, 0) << "native code " << native;
        }
    }
    // Without this the test would pass with nothing checked if the translation knew no code at
    // all.
    EXPECT_GT(known, 100);
}

TEST(TranslateHostKeyTable, NoTwoKeysShareScanCodeAndFlag) {
    std::map<std::pair<int, bool>, std::uint32_t> seen;
    for (std::uint32_t native = X(0); native <= X(247); ++native) {
        const HostKey key = TranslateHostKey({native, 0, 0});
        // Unknown codes share scan code 0 and would otherwise be reported as clashes.
        if (key.scanCode == 0) continue;
        // emplace leaves an existing entry as it is, so on a clash the message can name the first
        // native code as well as the current one.
        const auto [it, fresh] = seen.emplace(std::pair{key.scanCode, key.extended}, native);
        // Zenkaku/Hankaku and F24 share 0x76 on every PC keyboard.
        if (key.scanCode != 0x76) {
            EXPECT_TRUE(fresh) << "native codes " << it->second << " and " << native;
        }
    }
}

// The keysym can change while a key is held: Ctrl+Pause is pressed as Break, but once Ctrl is up
// the same key reports Pause. The translator gives the release the result of the press, then
// forgets it, so the next release is translated afresh.
TEST(HostKeyTranslator, ReleaseReadsAsItsPress) {
    HostKeyTranslator translator;
    const HostKey breakKey{0x46, true, 0x03};
    const HostKey pause{0x45, false, 0x13};
    EXPECT_EQ(translator.Translate({X(119), 0xFF6B, 0}, true), breakKey);
    EXPECT_EQ(translator.Translate({X(119), 0xFF13, tk::kPause}, false), breakKey); // Ctrl already up
    EXPECT_EQ(translator.Translate({X(119), 0xFF13, tk::kPause}, false), pause);    // no press remembered

    translator.Translate({X(99), 0xFF15, tk::kSysReq}, true);
    // Forgets the held SysReq press, so the release that follows reads as the plain Print Screen
    // it reports.
    translator.Reset();
    EXPECT_EQ(translator.Translate({X(99), 0xFF61, tk::kPrint}, false), (HostKey{0x37, true, 0x2C}));
    EXPECT_EQ(translator.Translate({0, 0, tk::kLeft}, true), (HostKey{0x4B, true, 0x25}));
}

// Return and the arrow keys exist both plain and extended under one virtual key, and this lookup
// gives back no flag. 0 stands for no scan code.
TEST(ScanCodeForVirtualKey, PrefersTheKeyWithoutTheExtendedFlag) {
    EXPECT_EQ(ScanCodeForVirtualKey(0x41), 0x1E);
    EXPECT_EQ(ScanCodeForVirtualKey(0x25), 0x4B); // VK_LEFT: the keypad 4 position
    EXPECT_EQ(ScanCodeForVirtualKey(0x0D), 0x1C);
    EXPECT_EQ(ScanCodeForVirtualKey(0x6F), 0x35); // VK_DIVIDE exists only as an extended key
    EXPECT_EQ(ScanCodeForVirtualKey(0x00), 0x00);
    EXPECT_EQ(ScanCodeForVirtualKey(0xE8), 0x00);
}

TEST(FillKeyEvent, RepeatedReleasesAreDroppedAndAltMakesSystemKeys) {
    ViewerEvent event;
    const HostKey a{0x1E, false, 0x41};
    // The fourth argument says that the key was already up. Such a release is refused and must
    // leave the event untouched, hence the message still 0.
    EXPECT_FALSE(FillKeyEvent(event, a, false, true, false));
    EXPECT_EQ(event.message, 0u);

    ASSERT_TRUE(FillKeyEvent(event, a, true, true, false));
    EXPECT_EQ(event.message, kKeyDown);
    EXPECT_TRUE(event.keyDown);
    EXPECT_EQ(event.scanCode, 0x1E);
    EXPECT_EQ(event.virtualKey, 0x41);

    ASSERT_TRUE(FillKeyEvent(event, a, false, false, true));
    EXPECT_EQ(event.message, kSysKeyUp);
    EXPECT_FALSE(event.keyDown);

    // 0x79 is F10, which Windows reports as a system key even when Alt, the last argument, is not
    // down.
    ASSERT_TRUE(FillKeyEvent(event, {0x44, false, 0x79}, true, false, false));
    EXPECT_EQ(event.message, kSysKeyDown);
}

struct MouseFillCase {
    const char* name;
    MouseAction action;
    unsigned button;
    // The buttons held once the event has happened, whereas button is the one that changed.
    unsigned buttons;
    int wheelDelta;
    bool filled;
    std::uint32_t message;
    std::uint16_t flags;
    // Expected in wheelDelta: the wheel distance, or 1 for the back and 2 for the forward button.
    std::int16_t highWord;
};

// The forward release still has 2 in the high word although no button is held, since that number
// comes from the button that changed. A turn of -100000 must be clamped to -32768; cutting it to
// 16 bits would give 31072, a turn the other way. Rows that are not filled expect zeros.
const MouseFillCase kMouseFillCases[] = {
    {"left_press", MouseAction::Press, kHostLeftButton, kHostLeftButton, 0, true, kLeftButtonDown, 0x01, 0},
    {"left_release", MouseAction::Release, kHostLeftButton, 0, 0, true, kLeftButtonUp, 0x00, 0},
    {"right_double", MouseAction::DoubleClick, kHostRightButton, kHostRightButton, 0, true,
     kRightButtonDblClick, 0x02, 0},
    {"middle_press", MouseAction::Press, kHostMiddleButton, kHostMiddleButton, 0, true, kMiddleButtonDown,
     0x10, 0},
    {"back_press", MouseAction::Press, kHostBackButton, kHostBackButton, 0, true, kXButtonDown, 0x20, 1},
    {"forward_with_back_held", MouseAction::Press, kHostForwardButton, kHostBackButton | kHostForwardButton,
     0, true, kXButtonDown, 0x60, 2},
    {"forward_release", MouseAction::Release, kHostForwardButton, 0, 0, true, kXButtonUp, 0x00, 2},
    {"wheel_forward", MouseAction::Wheel, 0, 0, 120, true, kMouseWheel, 0x00, 120},
    {"wheel_clamped", MouseAction::Wheel, 0, 0, -100000, true, kMouseWheel, 0x00, -32768},
    {"wheel_without_vertical_turn", MouseAction::Wheel, 0, 0, 0, false, 0, 0, 0},
    {"extra_button", MouseAction::Press, 0x20, 0x20, 0, false, 0, 0, 0},
};

void PrintTo(const MouseFillCase& c, std::ostream* os) {
    *os << c.name;
}

class FillMouseEventTest : public testing::TestWithParam<MouseFillCase> {};

TEST_P(FillMouseEventTest, GivesMessageAndFlags) {
    const MouseFillCase& c = GetParam();
    ViewerEvent event;
    // Starts at a value other than 0 so that a change made by FillMouseEvent would show.
    event.previousButtons = 0x40;
    EXPECT_EQ(FillMouseEvent(event, c.action, c.button, c.buttons, c.wheelDelta), c.filled);
    EXPECT_EQ(event.message, c.message);
    EXPECT_EQ(event.virtualKey, c.flags);
    EXPECT_EQ(event.wheelDelta, c.highWord);
    EXPECT_EQ(event.previousButtons, 0x40); // only the formatter moves it on
}

INSTANTIATE_TEST_SUITE_P(Events, FillMouseEventTest, testing::ValuesIn(kMouseFillCases),
                         [](const testing::TestParamInfo<MouseFillCase>& p) { return p.param.name; });

// From the host's event to the line the user reads.
TEST(HostKeyToLine, TypedKeysShowTheirSet2Codes) {
    struct Case {
        HostKeyInput input;
        bool down;
        const char* line;
    };
    const Case cases[] = {
        {{X(30), 'a', 'A'}, true, " 1c              41     a"},
        {{X(30), 'a', 'A'}, false, "f0 1c            41"},
        {{X(96), 0xFF8D, tk::kEnter}, true, " e0 5a           0d     Enter (kp)  VK_RETURN"},
        {{X(96), 0xFF8D, tk::kEnter}, false, "e0 f0 5a         0d"},
        {{X(240), 0, 0}, true, " e0 ??           00     ?"},
    };
    // One keyboard serves all cases, so the state it tracks carries over from a press to the
    // release after it.
    TrackedKeyboard keyboard;
    for (const Case& c : cases) {
        const HostKey key = TranslateHostKey(c.input);
        keyboard.Observe(key, c.down, false);
        ViewerEvent event;
        // The fourth argument stays false, so the releases in the list are not dropped as repeats.
        ASSERT_TRUE(FillKeyEvent(event, key, c.down, false, false));
        EXPECT_EQ(FormatKeyEvent(event, false, keyboard).line, c.line);
    }
}

} // namespace
} // namespace keyloom::viewer
