/*
 * Feeds key presses and releases to the shortcut box and checks the text it shows and the 16-bit
 * word made from the captured key. A fake keyboard says which keys are held, and Press plays one
 * whole stroke against it. The box keeps its state between strokes, so several tests press keys in
 * a row to show that nothing of an earlier key survives.
 */
#include "editor/tools/HotKey.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace keyloom::editor::tools;

namespace {

class FakeKeyboard : public KeyboardState {
public:
    // Answers from the set alone, so a test must update it before each event it sends.
    bool IsKeyDown(int vk) const override { return held.count(vk) != 0; }
    std::set<int> held;
};

enum Held { kNone = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// One key pressed and released in the shortcut box while the modifiers are held.
struct Stroke {
    int vk;
    char32_t ch; // the character the key types at key down
    int held = kNone;
    // False stands for a release that brings no character; the one from key down then has to
    // count.
    bool releaseCarriesCharacter = true;
};

// Plays a stroke in the order a keyboard reports it: the key is held during KeyDown and gone
// before KeyUp, while the modifiers stay held through both. The key code also serves as the first
// argument, which ties a release to its press. The result is empty when the release changes
// nothing.
std::optional<std::string> Press(ShortcutKeyBox& box, FakeKeyboard& keyboard, const Stroke& stroke) {
    keyboard.held.clear();
    if (stroke.held & kShift) keyboard.held.insert(kVkShift);
    if (stroke.held & kCtrl) keyboard.held.insert(kVkControl);
    if (stroke.held & kAlt) keyboard.held.insert(kVkMenu);
    keyboard.held.insert(stroke.vk);
    box.KeyDown(stroke.vk, stroke.vk, stroke.ch, keyboard);
    keyboard.held.erase(stroke.vk);
    return box.KeyUp(stroke.vk, stroke.vk, stroke.releaseCarriesCharacter ? stroke.ch : 0, keyboard);
}

struct HotKeyCase {
    const char* name;
    Stroke stroke;
    const char* shown;
    std::uint16_t word;
};

// The word's low byte is the virtual key and its high byte adds Shift 1, Ctrl 2, Alt 4 and 8 for
// navigation keys. Page Up thus gives 0x0E21: 8 + 4 + 2 over 0x21. Characters and navigation keys
// get Ctrl + Alt whatever is held, function keys take the held modifiers, and keypad digits have
// none.
const HotKeyCase kCases[] = {
    {"Letter", {'A', U'a'}, "Ctrl + Alt + A", 0x0641},
    {"ShiftedLetter", {'A', U'A', kShift}, "Ctrl + Alt + A", 0x0641},
    {"ShiftedDigit", {'1', U'!', kShift}, "Ctrl + Alt + 1", 0x0631},
    {"ShiftedZero", {'0', U')', kShift}, "Ctrl + Alt + 0", 0x0630},
    {"Colon", {0xBA, U':', kShift}, "Ctrl + Alt + ;", 0x06BA},
    {"Tilde", {0xC0, U'~', kShift}, "Ctrl + Alt + `", 0x06C0},
    {"DoubleQuote", {0xDE, U'"', kShift}, "Ctrl + Alt + '", 0x06DE},
    {"Bar", {0xDC, U'|', kShift}, "Ctrl + Alt + \\", 0x06DC},
    {"Question", {0xBF, U'?', kShift}, "Ctrl + Alt + /", 0x06BF},
    {"Plus", {0xBB, U'+', kShift}, "Ctrl + Alt + =", 0x06BB},
    {"Space", {0x20, U' '}, "Ctrl + Alt +  ", 0x0620},
    {"KeypadDigit", {0x65, U'5'}, "Num 5", 0x0065},
    {"KeypadZero", {0x60, U'0'}, "Num 0", 0x0060},
    {"TopRowDigit", {0x35, U'5'}, "Ctrl + Alt + 5", 0x0635},
    {"CtrlShiftF5", {0x74, 0, kCtrl | kShift}, "Ctrl + Shift + F5", 0x0374},
    {"F12", {0x7B, 0}, "F12", 0x007B},
    {"AltF1", {0x70, 0, kAlt}, "Alt + F1", 0x0470},
    {"ShiftAltF24", {0x87, 0, kShift | kAlt}, "Shift + Alt + F24", 0x0587},
    {"CtrlAltF9", {0x78, 0, kCtrl | kAlt}, "Ctrl + Alt + F9", 0x0678},
    {"AllModifiersF3", {0x72, 0, kCtrl | kShift | kAlt}, "Ctrl + Shift + Alt + F3", 0x0772},
    {"PageUpWithShift", {0x21, 0, kShift}, "Ctrl + Alt + Page Up", 0x0E21},
    {"Insert", {0x2D, 0}, "Ctrl + Alt + Insert", 0x0E2D},
    {"Down", {0x28, 0, kCtrl}, "Ctrl + Alt + Down", 0x0E28},
    {"Pause", {0x13, 0}, "", 0},
    {"EnterTypesNoHotKeyCharacter", {0x0D, U'\r'}, "", 0},
    {"NonAsciiCharacter", {0xBA, U'\u00FC'}, "", 0},
    {"ReleaseWithoutCharacter", {'Q', U'q', kNone, false}, "Ctrl + Alt + Q", 0x0651},
};

void PrintTo(const HotKeyCase& c, std::ostream* os) {
    *os << c.name;
}

class HotKeyTable : public ::testing::TestWithParam<HotKeyCase> {};

TEST_P(HotKeyTable, ShowsTextAndGivesWord) {
    ShortcutKeyBox box;
    FakeKeyboard keyboard;
    Press(box, keyboard, {'B', U'b'}); // something captured before must not leak into the result
    const auto shown = Press(box, keyboard, GetParam().stroke);
    // A key that cannot be a hot key, such as Pause, still returns a text, though an empty one; no
    // value at all would mean that nothing changed.
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(*shown, GetParam().shown);
    EXPECT_EQ(HotKeyWord(box.hotKey()), GetParam().word);
}

INSTANTIATE_TEST_SUITE_P(Examples, HotKeyTable, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HotKey, ReleasingAModifierAloneChangesNothing) {
    ShortcutKeyBox box;
    FakeKeyboard keyboard;
    Press(box, keyboard, {'A', U'a'});
    for (int vk : {kVkShift, kVkControl, kVkMenu}) {
        // No value, as opposed to an empty text, tells the caller to leave the shown text alone.
        EXPECT_EQ(Press(box, keyboard, {vk, 0}), std::nullopt);
        EXPECT_EQ(HotKeyWord(box.hotKey()), 0x0641);
    }
}

TEST(HotKey, LaterKeysReplaceEarlierOnes) {
    ShortcutKeyBox box;
    FakeKeyboard keyboard;
    Press(box, keyboard, {0x21, 0});
    Press(box, keyboard, {0x74, 0}); // the navigation flag of Page Up must not stick to F5
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0x0074);
    Press(box, keyboard, {'B', U'b'});
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0x0642);
    // Pause is no hot key, and pressing it clears the captured B instead of keeping it.
    Press(box, keyboard, {0x13, 0});
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0);
    // A keypad digit followed by the same digit above the letters.
    Press(box, keyboard, {0x65, U'5'});
    // Both strokes type "5", so only the virtual key tells 0x35 from the keypad's 0x65.
    Press(box, keyboard, {0x35, U'5'});
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0x0635);
}

TEST(HotKey, ReleaseCountsAsTheKeyThatWentDown) {
    ShortcutKeyBox box;
    FakeKeyboard keyboard;
    // Keypad 5 goes down with Num Lock on and comes up after Num Lock went off (as Clear, no character).
    keyboard.held = {0x65};
    box.KeyDown(84, 0x65, U'5', keyboard);
    keyboard.held.clear();
    // The release carries the same first argument, 84, but another virtual key and no character.
    // The box therefore has to go by what it stored at key down.
    EXPECT_EQ(box.KeyUp(84, 0x0C, 0, keyboard), "Num 5");
    // Shift+1 released after Shift: the release types "1", yet the stale keypad digit must not make it
    // "Num 1".
    keyboard.held = {kVkShift, '1'};
    box.KeyDown(10, '1', U'!', keyboard);
    keyboard.held.clear();
    EXPECT_EQ(box.KeyUp(10, '1', U'1', keyboard), "Ctrl + Alt + 1");
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0x0631);
}

TEST(HotKey, ResetForgetsTheCapturedKey) {
    ShortcutKeyBox box;
    FakeKeyboard keyboard;
    Press(box, keyboard, {0x74, 0, kCtrl});
    // Reset is tried after a function key and again after a letter, since the two are captured in
    // different ways.
    box.Reset();
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0);
    Press(box, keyboard, {'A', U'a'});
    box.Reset();
    EXPECT_EQ(HotKeyWord(box.hotKey()), 0);
}

TEST(HotKey, TheShortcutBoxsKeysAndTheKeysThatPassThrough) {
    // Keypad digits start at 0x60, so 5 becomes 0x65; without the keypad flag the same key stays
    // the character code 0x35.
    EXPECT_EQ(ShortcutBoxVirtualKey('5', true), 0x65); // the keypad's 5
    EXPECT_EQ(ShortcutBoxVirtualKey('5', false), '5');
    EXPECT_EQ(ShortcutBoxVirtualKey(0x01000030, false), 0x70); // F1
    // A real key without a match gives 0xFF, which keeps it apart from 0, the answer when there is
    // no key.
    EXPECT_EQ(ShortcutBoxVirtualKey(0xC9, false), 0xFF);       // a key with no virtual key
    EXPECT_EQ(ShortcutBoxVirtualKey(0x01ffffff, false), 0);    // no key at all
    EXPECT_EQ(ShortcutBoxVirtualKey(0, false), 0);
    for (int key : {0x01000001, 0x01000002, 0x01000000}) // Tab, Backtab, Escape
        EXPECT_TRUE(PassesThroughShortcutBox(key)) << std::hex << key;
    EXPECT_FALSE(PassesThroughShortcutBox('A'));
}

TEST(HotKey, TheShortcutBoxTakesTheKeysLatinCharacterWhereCtrlHidIt) {
    // With Ctrl held, A types the control character U+0001, so the letter is taken from the key
    // itself.
    EXPECT_EQ(ShortcutBoxCharacter('A', U"\x01"), U'A');
    EXPECT_EQ(ShortcutBoxCharacter('A', U"a"), U'a');
    EXPECT_EQ(ShortcutBoxCharacter('1', U""), U'1');
    EXPECT_EQ(ShortcutBoxCharacter(0xC9, U"\u00e9"), 0xE9u);
    EXPECT_EQ(ShortcutBoxCharacter(0x01000030, U""), 0u);     // F1
    // Delete types U+007F, which is no printable character, and its key code is no Latin one to
    // fall back on.
    EXPECT_EQ(ShortcutBoxCharacter(0x01000007, U"\x7f"), 0u); // Delete
}

// This form differs from the shown text: no spaces around the plus signs, Shift after Alt, and
// short names such as PgUp. A word with no key, or with one that has no name here, gives an empty
// text.
TEST(HotKey, PortableText) {
    const std::pair<std::uint16_t, const char*> cases[] = {
        {0x0641, "Ctrl+Alt+A"},        {0x0635, "Ctrl+Alt+5"}, {0x0065, "Num+5"},
        {0x0374, "Ctrl+Shift+F5"},     {0x007B, "F12"},        {0x0E21, "Ctrl+Alt+PgUp"},
        {0x0E2D, "Ctrl+Alt+Ins"},      {0x06BA, "Ctrl+Alt+;"}, {0x0620, "Ctrl+Alt+Space"},
        {0x0772, "Ctrl+Alt+Shift+F3"}, {0x06BC, ""},           {0x0000, ""},
    };
    for (const auto& [word, text] : cases)
        EXPECT_EQ(HotKeyPortableText(word), text) << std::hex << word;
}

} // namespace
