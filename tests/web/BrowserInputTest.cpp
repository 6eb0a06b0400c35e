// The browser's key, mouse and wheel events as the core takes them: the same keys and lines as the
// desktop's events give.
#include "web/bridge/BrowserInput.h"

#include "codes/KeyboardTable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace keyloom::web {
namespace {

// Every key the host names by Linux input code has its browser name, and each name is one key's.
TEST(BrowserInput, EveryKeyOfTheHostHasOneBrowserName) {
    std::set<std::string_view> names;
    for (const codes::PhysicalKey& key : codes::kPhysicalKeys) {
        if (key.inputCode == 0) continue;
        SCOPED_TRACE(key.control);
        ASSERT_FALSE(key.webCode.empty());
        EXPECT_TRUE(names.insert(key.webCode).second) << key.webCode << " names two keys";
        EXPECT_EQ(codes::FindKeyByWebCode(key.webCode), &key);
    }
    EXPECT_EQ(codes::FindKeyByWebCode(""), nullptr);
    EXPECT_EQ(codes::FindKeyByWebCode("NoSuchKey"), nullptr);
}

struct KeyCase {
    const char* code;
    const char* key;
    viewer::HostKey expected; // set-1 scan code, extended, virtual key
};

// The browser's code finds the key; its key (what the layout made of it) decides what the desktop
// decides from the toolkit's key: letters by the layout, the keypad by Num Lock, Break by Ctrl.
const KeyCase kKeyCases[] = {
    {"KeyA", "a", {0x1E, false, 'A'}},
    {"KeyZ", "y", {0x2C, false, 'Y'}}, // a German layout
    {"Numpad7", "7", {0x47, false, 0x67}},
    {"Numpad7", "Home", {0x47, false, 0x24}}, // Num Lock off
    {"NumpadDecimal", "Delete", {0x53, false, 0x2E}},
    {"Numpad5", "Clear", {0x4C, false, 0x0C}},
    {"Pause", "Pause", {0x45, false, 0x13}},
    {"Pause", "Cancel", {0x46, true, 0x03}}, // Ctrl+Pause: Break
    {"AudioVolumeUp", "AudioVolumeUp", {0x30, true, 0xAF}},
    {"MediaPlayPause", "MediaPlayPause", {0x22, true, 0xB3}},
    {"BrowserBack", "BrowserBack", {0x6A, true, 0xA6}},
    {"IntlRo", "\\", {0x73, false, 0xC1}},
    {"", "a", {0x1E, false, 'A'}}, // no code: the key's character finds it
};

TEST(BrowserInput, KeysAsTheDesktopGivesThem) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        EXPECT_EQ(viewer::TranslateHostKey(HostKeyOf(c.code, c.key)), c.expected);
    }
}

struct GridKeyCase {
    const char* code;
    const char* key;
    bool ctrl;
    codes::HostKeyPress expected;
};

// Typing into the editor's grid: what the layout types is the character (so a French or German layout
// enters what the user sees); a key that types nothing, or a letter under Ctrl, is its virtual key.
const GridKeyCase kGridKeyCases[] = {
    {"KeyA", "a", false, {0, U'a'}},
    {"KeyA", "a", true, {'A', 0}},
    {"KeyQ", "a", false, {0, U'a'}},             // a French layout
    {"Digit2", "\u00e9", false, {0, U'\u00e9'}}, // and its é
    {"ShiftRight", "Shift", false, {0x10, 0}},
    {"ControlLeft", "Control", true, {0x11, 0}},
    {"Tab", "Tab", false, {0x09, 0}},
    {"Backspace", "Backspace", false, {0x08, 0}},
    {"F5", "F5", false, {0x74, 0}},
    {"Numpad7", "7", false, {0, U'7'}},
    {"Numpad7", "Home", false, {0x24, 0}}, // Num Lock off
    {"Space", " ", false, {0, U' '}},
    {"Enter", "Enter", false, {0x0D, 0}},
    {"Quote", "Dead", false, {0xDE, 0}}, // a dead key types nothing yet
};

TEST(BrowserInput, GridTypingAsTheDesktopTakesIt) {
    for (const GridKeyCase& c : kGridKeyCases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.key);
        const codes::HostKeyPress press = GridKeyOf(c.code, c.key, c.ctrl);
        EXPECT_EQ(press.keyCode, c.expected.keyCode);
        EXPECT_EQ(press.character, c.expected.character);
    }
    EXPECT_EQ(VirtualKeyOf("ShiftLeft", "Shift"), 0x10);
    EXPECT_EQ(VirtualKeyOf("NumpadDecimal", "Delete"), 0x2E);
}

TEST(BrowserInput, MouseButtonsAndWheel) {
    EXPECT_EQ(ToolkitButtonOf(0), viewer::kHostLeftButton);
    EXPECT_EQ(ToolkitButtonOf(1), viewer::kHostMiddleButton);
    EXPECT_EQ(ToolkitButtonOf(2), viewer::kHostRightButton);
    EXPECT_EQ(ToolkitButtonOf(3), viewer::kHostBackButton);
    EXPECT_EQ(ToolkitButtonOf(4), viewer::kHostForwardButton);
    EXPECT_EQ(ToolkitButtonOf(5), 0u);

    struct WheelCase {
        int deltaY, deltaMode, wheelDeltaY, expected;
    };
    const WheelCase cases[] = {
        {100, 0, 0, -120},    {-100, 0, 0, 120}, {200, 0, 0, -240}, // Chromium's pixels, two notches at once
        {3, 1, 0, -120},      {1, 2, 0, -120},                      // lines, a page
        {100, 0, -120, -120}, {0, 0, 240, 240},                     // the browser's own notches win
        {1, 0, 0, -1},        {0, 0, 0, 0},                         // a trackpad's smallest turn, no turn
    };
    for (const WheelCase& c : cases)
        EXPECT_EQ(WheelDeltaOf(c.deltaY, c.deltaMode, c.wheelDeltaY), c.expected)
            << c.deltaY << " " << c.deltaMode << " " << c.wheelDeltaY;
}

// Every key is the list's, Esc too; Esc held leaves it, once, and only when held without letting go.
TEST(BrowserInput, EscHeldForASecondLeavesTheList) {
    LeaveGesture leave;
    EXPECT_FALSE(leave.Observe("Escape", true, false, 1000));
    EXPECT_FALSE(leave.Observe("Escape", true, true, 1500));
    EXPECT_TRUE(leave.Observe("Escape", true, true, 2000));
    EXPECT_FALSE(leave.Observe("Escape", true, true, 2100));
    EXPECT_FALSE(leave.Observe("Escape", false, false, 2200));

    // Let go and pressed again: the second starts its own second.
    EXPECT_FALSE(leave.Observe("Escape", true, false, 3000));
    EXPECT_FALSE(leave.Observe("Escape", false, false, 3500));
    EXPECT_FALSE(leave.Observe("Escape", true, false, 3600));
    EXPECT_FALSE(leave.Observe("Escape", true, true, 4500));
    EXPECT_TRUE(leave.Observe("Escape", true, true, 4600));
    // Other keys never leave.
    EXPECT_FALSE(leave.Observe("Tab", true, true, 9000));
}

} // namespace
} // namespace keyloom::web
