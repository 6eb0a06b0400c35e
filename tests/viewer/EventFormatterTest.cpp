/*
 * Checks the text the viewer shows for key and mouse events by comparing whole lines, blanks
 * included, with literal strings. Table rows fill a fresh ViewerEvent, hand it to FormatKeyEvent
 * or FormatMouseEvent and then look at the event again, because both functions also write to it:
 * scan code and modifier flags for keys, the previous button mask for mouse buttons. FakeKeyboard
 * takes the place of the host, so each test sets the key states and the scan code lookup itself.
 * The status panels have tests of their own.
 */
#include "viewer/EventFormatter.h"

#include <gtest/gtest.h>

#include <map>

namespace keyloom::viewer {
namespace {

class FakeKeyboard : public HostKeyboard {
public:
    KeyStates states;
    std::map<std::uint16_t, std::uint8_t> scanCodes;

    KeyStates ReadKeyStates() const override { return states; }
    // A virtual key missing from the map gives 0, which the formatter must take as "the host knows
    // no scan code".
    std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey) const override {
        const auto it = scanCodes.find(virtualKey);
        return it == scanCodes.end() ? 0 : it->second;
    }
};

constexpr KeyStates kNone{};
constexpr KeyStates kShift{.shiftDown = true};
constexpr KeyStates kCaps{.capsLockOn = true};
constexpr KeyStates kShiftCaps{.shiftDown = true, .capsLockOn = true};

struct KeyCase {
    const char* name;
    std::uint8_t scanCode;
    bool extended;
    bool down;
    std::uint16_t virtualKey;
    KeyStates states;
    // Selects how the virtual key column is printed: 0x41 appears as "41" when false and as "65"
    // when true.
    bool decimal;
    const char* line; // nullptr: no line
    // What the event must hold after formatting, since the formatter may replace the scan code:
    // 0x00 with virtual key 0x41 becomes 0x1E, and the media key's 0x7A becomes 0x30.
    std::uint8_t scanCodeAfter;
};

const KeyCase kKeyCases[] = {
    {"a_down", 0x1E, false, true, 0x41, kNone, false, " 1c              41     a", 0x1E},
    {"a_down_shift", 0x1E, false, true, 0x41, kShift, false, " 1c              41     A", 0x1E},
    {"a_down_caps", 0x1E, false, true, 0x41, kCaps, false, " 1c              41     A", 0x1E},
    {"a_down_shift_and_caps", 0x1E, false, true, 0x41, kShiftCaps, false, " 1c              41     a", 0x1E},
    {"a_up", 0x1E, false, false, 0x41, kNone, false, "f0 1c            41", 0x1E},
    {"a_down_decimal", 0x1E, false, true, 0x41, kNone, true, " 1c              65     a", 0x1E},
    {"a_up_decimal", 0x1E, false, false, 0x41, kNone, true, "f0 1c            65   ", 0x1E},
    {"digit_with_caps", 0x02, false, true, 0x31, kCaps, false, " 16              31     !", 0x02},
    {"quote_shifted", 0x28, false, true, 0xDE, kShift, false, " 52              de     \"", 0x28},
    {"named_key_ignores_shift", 0x01, false, true, 0x1B, kShift, false,
     " 76              1b     Esc         VK_ESCAPE", 0x01},
    {"kp_enter_down", 0x1C, true, true, 0x0D, kNone, false, " e0 5a           0d     Enter (kp)  VK_RETURN",
     0x1C},
    {"kp_enter_up", 0x1C, true, false, 0x0D, kNone, false, "e0 f0 5a         0d", 0x1C},
    {"kp_enter_down_decimal", 0x1C, true, true, 0x0D, kNone, true,
     " e0 5a           13     Enter (kp)  VK_RETURN", 0x1C},
    {"pause", 0x45, false, true, 0x13, kNone, false, " e1 14 77        13     Pause       VK_PAUSE", 0x45},
    {"num_lock_down", 0x45, true, true, 0x90, kNone, false, " 77              90     NumLock     VK_NUMLOCK",
     0x45},
    {"num_lock_up", 0x45, true, false, 0x90, kNone, false, "f0 77            90", 0x45},
    {"break_comment_keeps_its_blanks", 0x46, true, true, 0x03, kNone, false,
     " e0 7e           03     Break (Ctrl Pause)     ", 0x46},
    {"media_key_by_virtual_key", 0x7A, true, true, 0xAF, kNone, false, " e0 32           af     Volume Up",
     0x30},
    {"media_key_by_virtual_key_up", 0x00, true, false, 0xAF, kNone, false, "e0 f0 32         af", 0x30},
    {"extended_unknown_down", 0x01, true, true, 0x99, kNone, false, " e0 ??           99     ?", 0x01},
    {"extended_unknown_up", 0x01, true, false, 0x99, kNone, false, "e0 f0 ??         99", 0x01},
    {"scan_out_of_table_down", 0x80, false, true, 0x07, kNone, false, " ??              07     ?", 0x80},
    {"scan_out_of_table_up", 0xFF, false, false, 0x07, kNone, false, "f0 ??            07", 0xFF},
    {"empty_row_down", 0x55, false, true, 0x12, kNone, false, "                 12     ", 0x55},
    {"empty_row_up", 0x55, false, false, 0x12, kNone, false, "f0               12", 0x55},
    {"long_at_text_is_not_cut", 0x54, false, true, 0x2C, kNone, false,
     " 84              2c     Alt PrintScreen         2c     ", 0x54},
    {"print_screen_up", 0x37, true, false, 0x2C, kNone, false,
     "e0 7c e0 f0 7c   2c     PrintScreen VK_PRINT     2c", 0x37},
    {"scan_from_virtual_key", 0x00, false, true, 0x41, kNone, false, " 1c              41     a", 0x1E},
    {"virtual_key_the_host_cannot_map", 0x00, false, true, 0xE8, kNone, false, nullptr, 0x00},
    {"no_scan_no_virtual_key", 0x00, false, true, 0x00, kNone, false, nullptr, 0x00},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of KeyCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatKeyEventTest : public testing::TestWithParam<KeyCase> {};

TEST_P(FormatKeyEventTest, GivesTheLine) {
    const KeyCase& c = GetParam();
    FakeKeyboard keyboard;
    keyboard.states = c.states;
    // The only key the fake host can map. The row with virtual key 0xE8 and scan code 0 therefore
    // finds nothing and gets no line, and the media key's 0x30 cannot have come from the host.
    keyboard.scanCodes[0x41] = 0x1E;
    ViewerEvent event;
    event.scanCode = c.scanCode;
    event.extended = c.extended;
    event.keyDown = c.down;
    event.virtualKey = c.virtualKey;
    event.message = c.down ? kKeyDown : kKeyUp;

    const KeyEventText text = FormatKeyEvent(event, c.decimal, keyboard);

    if (c.line) {
        // An ASSERT, not an EXPECT: it leaves the test before the next line would dereference an
        // empty optional.
        ASSERT_TRUE(text.line.has_value());
        EXPECT_EQ(*text.line, c.line);
    } else {
        EXPECT_FALSE(text.line.has_value());
    }
    // Checked for rows without a line too, where the scan code has to stay 0.
    EXPECT_EQ(event.scanCode, c.scanCodeAfter);
}

// The row names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, FormatKeyEventTest, testing::ValuesIn(kKeyCases),
                         [](const testing::TestParamInfo<KeyCase>& p) { return p.param.name; });

// An event with no key set gives no line, yet the panels and the event's own flags are still
// filled from the keyboard.
TEST(FormatKeyEventStatus, ZeroEventShowsOnlyTheLocks) {
    FakeKeyboard keyboard;
    keyboard.states = {.capsLockOn = true, .numLockOn = true};
    ViewerEvent event;
    const KeyEventText text = FormatKeyEvent(event, false, keyboard);
    EXPECT_FALSE(text.line.has_value());
    const std::array<std::string_view, kStatusPanels> expected = {"", "", "", "Caps", "Num", "", ""};
    EXPECT_EQ(text.status, expected);
    EXPECT_TRUE(event.capsLockOn);
    EXPECT_TRUE(event.numLockOn);
    EXPECT_FALSE(event.shiftDown);
}

TEST(FormatKeyEventStatus, EveryStateInItsPanel) {
    FakeKeyboard keyboard;
    // Set by position, which is harmless to the order of the members because all six values are
    // the same.
    keyboard.states = {true, true, true, true, true, true};
    ViewerEvent event;
    event.scanCode = 0x1D;
    // The seventh panel, "Ext", follows this flag of the event and not a key state.
    event.extended = true;
    event.keyDown = true;
    event.virtualKey = 0x11;
    const KeyEventText text = FormatKeyEvent(event, false, keyboard);
    const std::array<std::string_view, kStatusPanels> expected = {"Shift", "Ctrl",   "Alt", "Caps",
                                                                  "Num",   "Scroll", "Ext"};
    EXPECT_EQ(text.status, expected);
    EXPECT_TRUE(event.shiftDown && event.ctrlDown && event.altDown && event.scrollLockOn);
    EXPECT_EQ(text.line, " e0 14           11     RCtrl       VK_CONTROL");
}

// The same event goes through twice. The first call leaves shiftDown set, so the second has to
// clear it and not merely set what is down.
TEST(FormatKeyEventStatus, StatesAreReadAfreshForEachKey) {
    FakeKeyboard keyboard;
    ViewerEvent event;
    keyboard.states = kShift;
    FormatKeyEvent(event, false, keyboard);
    keyboard.states = kNone;
    const KeyEventText text = FormatKeyEvent(event, false, keyboard);
    EXPECT_EQ(text.status[0], "");
    EXPECT_FALSE(event.shiftDown);
}

struct MouseCase {
    const char* name;
    std::uint32_t message;
    std::uint16_t buttons;
    std::int16_t wheelDelta;
    // The button mask before the event. The formatter finds the X button that changed by comparing
    // the masks: going from 0x20 to 0x60 adds 0x40, the forward button, and going from 0x60 to
    // 0x40 drops 0x20, the back button.
    std::uint16_t previousButtons;
    const char* line;
    std::uint16_t previousAfter;
};

// The wheel count is the number of whole notches of 120, in hex, without its sign: -240 gives 02,
// 60 gives 00, and -32768 gives 273, printed as 111, which pushes the rest of the line one place
// right. X button events store the new mask even when no button can be named, whereas plain
// buttons leave the old mask alone.
const MouseCase kMouseCases[] = {
    {"wheel_one_notch_forward", kMouseWheel, 0, 120, 0, " (94 01)         --     Wheel Move +Pos", 0},
    {"wheel_two_notches_back", kMouseWheel, 0, -240, 0, " (95 02)         --     Wheel Move -Neg", 0},
    {"wheel_half_notch", kMouseWheel, 0, 60, 0, " (94 00)         --     Wheel Move +Pos", 0},
    {"wheel_far_back", kMouseWheel, 0, -32768, 0, " (95 111)         --     Wheel Move -Neg", 0},
    {"left_down", kLeftButtonDown, 0x01, 0, 0, " (e0 61)         --     L Button Down", 0},
    {"left_up", kLeftButtonUp, 0, 0, 0, " (e0 f0 61)      --     L Button Up", 0},
    {"left_double", kLeftButtonDblClick, 0x01, 0, 0, " (e0 61 x2)      --     L Button Dbl-click", 0},
    {"right_down", kRightButtonDown, 0x02, 0, 0, " (e0 62)         --     R Button Down", 0},
    {"right_up", kRightButtonUp, 0, 0, 0, " (e0 f0 62)      --     R Button Up", 0},
    {"right_double", kRightButtonDblClick, 0x02, 0, 0, " (e0 62 x2)      --     R Button Dbl-click", 0},
    {"middle_down", kMiddleButtonDown, 0x10, 0, 0, " (e0 63)         --     Ctr Button Down", 0},
    {"middle_up", kMiddleButtonUp, 0, 0, 0, " (e0 f0 63)      --     Ctr Button Up", 0},
    {"middle_double", kMiddleButtonDblClick, 0x10, 0, 0, " (e0 63 x2)      --     Ctr Button Dbl-click", 0},
    {"rev_down", kXButtonDown, 0x20, 0, 0, " (e0 64)         --     Rev Button Down", 0x20},
    {"fwd_down_while_rev_held", kXButtonDown, 0x60, 0, 0x20, " (e0 65)         --     Fwd Button Down", 0x60},
    {"rev_up_while_fwd_held", kXButtonUp, 0x40, 0, 0x60, " (e0 f0 64)      --     Rev Button Up", 0x40},
    {"fwd_up", kXButtonUp, 0, 0, 0x40, " (e0 f0 65)      --     Fwd Button Up", 0},
    {"rev_double", kXButtonDblClick, 0x20, 0, 0, " (e0 64 x2)      --     Rev Button Dbl-click", 0x20},
    {"fwd_double", kXButtonDblClick, 0x40, 0, 0, " (e0 65 x2)      --     Fwd Button Dbl-click", 0x40},
    {"x_down_without_a_new_button", kXButtonDown, 0x20, 0, 0x20, " ??              --     ", 0x20},
    {"x_up_without_a_released_button", kXButtonUp, 0x20, 0, 0x20, " ??              --     ", 0x20},
    {"x_double_without_a_button", kXButtonDblClick, 0x01, 0, 0x20, " ??              --     ", 0x01},
    {"plain_buttons_keep_previous", kLeftButtonDown, 0x01, 0, 0x40, " (e0 61)         --     L Button Down",
     0x40},
};

void PrintTo(const MouseCase& c, std::ostream* os) {
    *os << c.name;
}

class FormatMouseEventTest : public testing::TestWithParam<MouseCase> {};

TEST_P(FormatMouseEventTest, GivesTheLine) {
    const MouseCase& c = GetParam();
    ViewerEvent event;
    event.message = c.message;
    // Mouse events carry their button mask in the field that holds the virtual key for key events.
    event.virtualKey = c.buttons;
    event.wheelDelta = c.wheelDelta;
    event.previousButtons = c.previousButtons;
    EXPECT_EQ(FormatMouseEvent(event), c.line);
    // The next X button event is decoded against this mask, so a wrong value here would name the
    // wrong button later.
    EXPECT_EQ(event.previousButtons, c.previousAfter);
}

INSTANTIATE_TEST_SUITE_P(Lines, FormatMouseEventTest, testing::ValuesIn(kMouseCases),
                         [](const testing::TestParamInfo<MouseCase>& p) { return p.param.name; });

} // namespace
} // namespace keyloom::viewer
