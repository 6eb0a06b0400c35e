/*
 * Enters codes into a macro level by click, host key and phrase, and compares the bytes that
 * result with literal lists. Where a test starts from existing codes, they are set first, then the
 * level is shown, then a cell is selected, and only then is anything entered, in front of that
 * cell. The fixture's document holds the bytes and the modified flag, while its view records cell
 * texts, messages and warnings; these add up during a test, so a count covers all calls since the
 * start or the last clear. The plain tests at the end check the hints and key tables without a
 * fixture.
 */
#include "tests/entry/EditorFixture.h"

#include "editor/main/CodeHints.h"
#include "editor/main/MacroEntry.h"

#include "codes/ToolkitKeys.h"

#include <optional>

namespace keyloom::editor::test {
namespace {

// A case has no flag for refusal: it expects one by giving as expected the very bytes the level
// held before. A case that inserts nothing would therefore count as refused.
struct InsertCase {
    const char* name;
    Bytes level1;
    Bytes level2;
    int level;
    int selectedCell; // -1: the end of the level
    Bytes inserted;
    Bytes expected; // of the level entered into
    // Compared only after a successful entry, so the 0 in the refused cases has no meaning.
    int selectionAfter;
};

class InsertCodesTest : public EditorFixture, public ::testing::WithParamInterface<InsertCase> {};

// A refusal has to leave the level, the selection and the modified flag as they were and give
// exactly one message. A success gives none and puts the focus on the grid of the level entered
// into.
TEST_P(InsertCodesTest, EntersAtTheSelectionOrRefusesWithoutChange) {
    const InsertCase& c = GetParam();
    SetLevel(1, c.level1);
    SetLevel(2, c.level2);
    Show(c.level);
    if (c.selectedCell >= 0) Select(c.selectedCell);
    // Taken after Show and Select, which may both move the selection, so that the comparison after
    // a refusal sees only what InsertCodes did.
    const GridSelection before = Selection();
    const Bytes levelBefore = Level(c.level);

    const bool entered = editor.entry.InsertCodes(c.inserted);

    EXPECT_EQ(Level(c.level), c.expected);
    const bool refused = c.expected == levelBefore;
    EXPECT_EQ(entered, !refused);
    EXPECT_EQ(document.modified, !refused);
    if (refused) {
        // Asserted rather than expected, because the next line reads the first message and there
        // must be one.
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0], kRoomMessage);
        EXPECT_EQ(Selection(), before);
    } else {
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(Selection().Index(), c.selectionAfter);
        EXPECT_EQ(view.focusedGrid, c.level);
    }
}

// Sizes next to the limits: level 1 alone takes 220 bytes, so 219 leaves room for one. With 111 in
// level 1 both levels can be in use but level 1 can't grow, and with 112 level 2 takes nothing at
// all.
const Bytes k219 = Repeat(0x1C, 219);
const Bytes k111 = Repeat(0x1C, 111);
const Bytes k112 = Repeat(0x1C, 112);

// Selections count cells, not bytes. In BehindAThreeByteCode, E2 01 32 is cell 0, so selecting
// cell 1 enters E0 61 at byte 3 and moves on to cell 2. A selection far past the end keeps its
// place in the grid: from cell 29 (row 3, column 5) the byte goes behind the fourth code, yet the
// selection becomes 30, not 5. TwoBytesPastRoomOf220 would make 221 bytes, and not even its first
// byte is entered.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertCodesTest,
    ::testing::Values(InsertCase{"OneByteFillsLevel1", k219, {}, 1, -1, {0x1B}, Join(k219, {0x1B}), 220},
                      InsertCase{"TwoBytesPastRoomOf220", k219, {}, 1, -1, {0xE0, 0x75}, k219, 0},
                      InsertCase{"Level2WhileLevel1UsesDoubleSpace", k112, {}, 2, -1, {0x1C}, {}, 0},
                      InsertCase{"Level1Of111WithLevel2InUse", k111, {0x1C}, 1, -1, {0x1C}, k111, 0},
                      InsertCase{"Level2Of110Fills111",
                                 k111,
                                 Repeat(0x1B, 110),
                                 2,
                                 -1,
                                 {0x1C},
                                 Join(Repeat(0x1B, 110), {0x1C}),
                                 111},
                      InsertCase{"SelectionPastTheEndEntersAtTheEnd",
                                 {0x12, 0x1C, 0x1B, 0x23},
                                 {},
                                 1,
                                 3 * 8 + 5,
                                 {0x24},
                                 {0x12, 0x1C, 0x1B, 0x23, 0x24},
                                 3 * 8 + 6},
                      InsertCase{
                          "BetweenCodes", {0x12, 0x1C, 0x1B}, {}, 1, 1, {0x23}, {0x12, 0x23, 0x1C, 0x1B}, 2},
                      InsertCase{"BehindAThreeByteCode",
                                 {0xE2, 0x01, 0x32, 0x1C},
                                 {},
                                 1,
                                 1,
                                 {0xE0, 0x61},
                                 {0xE2, 0x01, 0x32, 0xE0, 0x61, 0x1C},
                                 2},
                      InsertCase{"FromColumn7ToTheNextRow",
                                 Repeat(0x1C, 10),
                                 {},
                                 1,
                                 7,
                                 {0x1B},
                                 Join(Join(Repeat(0x1C, 7), {0x1B}), Repeat(0x1C, 3)),
                                 8}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditorFixture, KeyboardClickEntersTheKeyNumberInTheLowByteOfTheTag) {
    Show();
    EXPECT_TRUE(editor.entry.EnterKey(42));         // left Shift
    EXPECT_TRUE(editor.entry.EnterKey(87));         // right Ctrl
    EXPECT_TRUE(editor.entry.EnterKey(161));        // bare break prefix
    // 0x100 | 30 is 286; cut to its low 8 bits it is key number 30 again, which enters 1C.
    EXPECT_TRUE(editor.entry.EnterKey(0x100 | 30)); // only the low 8 bits count
    EXPECT_FALSE(editor.entry.EnterKey(89));        // enters nothing
    EXPECT_EQ(Level(1), (Bytes{0x12, 0xE0, 0x14, 0xF0, 0x1C}));
    // The last cell reads "A" and not "a" because the left Shift entered first is never released
    // in this level.
    EXPECT_EQ(view.cells, (std::vector<std::string>{"L Shift Dn", "R Ctrl Dn", "Break", "A"}));
}

TEST_F(EditorFixture, MouseButtonWarnsUnlessKeyboardMouseAndIsEnteredAllTheSame) {
    Show();
    // Set after Show, so the device type has to be read at the click and not when the level is
    // shown.
    document.definition.globals.USB_Device_Type = 11;
    editor.entry.EnterKey(163);
    ASSERT_EQ(view.warnings, std::vector<std::string>{std::string(kMouseDeviceTypeWarning)});
    EXPECT_EQ(Level(1), (Bytes{0xE0, 0x61}));

    document.definition.globals.USB_Device_Type = 12;
    editor.entry.EnterKey(167);
    // Still the one warning from the first click; the click with type 12 added none.
    EXPECT_EQ(view.warnings.size(), 1u);
    EXPECT_EQ(Level(1), (Bytes{0xE0, 0x61, 0xE0, 0x65}));
}

// Whether a click presses or releases follows from the codes up to and including the selected
// cell, not from a count of clicks.
TEST_F(EditorFixture, ModifierToggleFollowsTheStateAtTheSelectedCell) {
    Show();
    editor.entry.ToggleModifier(42);
    EXPECT_EQ(Level(1), (Bytes{0x12}));
    EXPECT_TRUE(editor.held.IsHeld(42));
    EXPECT_EQ(view.modifiers, codes::modifier::LeftShift);

    editor.entry.ToggleModifier(42);
    EXPECT_EQ(Level(1), (Bytes{0x12, 0xF0, 0x12}));
    EXPECT_FALSE(editor.held.IsHeld(42));
    EXPECT_EQ(view.modifiers, codes::modifier::None);

    Select(0); // back onto the cell of 12, where left Shift is down
    editor.entry.ToggleModifier(42);
    // The selected 12 counts as down, so the click enters a release, but in front of that cell: F0
    // 12, then the old 12 F0 12. The release is one cell, which moves the selection to 1, the old
    // press.
    EXPECT_EQ(Level(1), (Bytes{0xF0, 0x12, 0x12, 0xF0, 0x12}));
    EXPECT_EQ(Selection().Index(), 1);
}

// The second click on each key must find the first one's press at the selection, or it would enter
// another press. A press such as E0 14 is released by E0 F0 14, with the F0 between the two bytes.
TEST_F(EditorFixture, ExtendedModifiersEnterTheirThreeByteRelease) {
    Show();
    for (int keyNumber : {87, 90, 101, 102}) {
        editor.entry.ToggleModifier(keyNumber);
        editor.entry.ToggleModifier(keyNumber);
    }
    EXPECT_EQ(Level(1), (Bytes{0xE0, 0x14, 0xE0, 0xF0, 0x14, 0xE0, 0x11, 0xE0, 0xF0, 0x11,
                               0xE0, 0x1F, 0xE0, 0xF0, 0x1F, 0xE0, 0x27, 0xE0, 0xF0, 0x27}));
    EXPECT_FALSE(editor.held.Any());
}

// The modifiers already in the level were never clicked, so their flags can only come from its
// codes. Left and right are told apart: 59 holds 54 down but not 42.
TEST_F(EditorFixture, ModifierClickTakesAllHeldFlagsFromTheSelectedCell) {
    SetLevel(1, {0x14, 0x59}); // left Ctrl and right Shift down
    Show();
    editor.entry.ToggleModifier(56); // left Alt press
    EXPECT_TRUE(editor.held.IsHeld(29));
    EXPECT_TRUE(editor.held.IsHeld(54));
    EXPECT_TRUE(editor.held.IsHeld(56));
    EXPECT_FALSE(editor.held.IsHeld(42));
}

// Host events: key code with no character, or key code 0 with the typed character.
struct HostEvent {
    // The kind chooses the entry method to call. For Down, Up and FormUp keyCode is the host's key
    // code, for Click and Enter it is an on-screen key number: 0x10 and 42 both mean Shift here.
    enum Kind { Down, Up, FormUp, Click, Enter, FocusKey, FocusLost } kind;
    int keyCode;
    char32_t character = 0;
};
HostEvent KeyDown(int keyCode) {
    return {HostEvent::Down, keyCode};
}
HostEvent Char(char32_t ch) {
    return {HostEvent::Down, 0, ch};
}
HostEvent KeyUp(int keyCode) {
    return {HostEvent::Up, keyCode};
}
HostEvent FormUp(int keyCode) {
    return {HostEvent::FormUp, keyCode};
}
HostEvent ToggleModifier(int keyNumber) {
    return {HostEvent::Click, keyNumber};
}
// Makes an Enter event, which goes to EnterKey; the Click kind belongs to ToggleModifier above.
HostEvent Click(int keyNumber) {
    return {HostEvent::Enter, keyNumber};
}
// The window took a key of its own (Ctrl+Tab, Shift+F10, Alt+K, ...).
HostEvent FocusKey() {
    return {HostEvent::FocusKey, 0};
}
// A click elsewhere took the focus from the grid.
HostEvent FocusLost() {
    return {HostEvent::FocusLost, 0};
}

// The events must leave no modifier down at the end, since the test checks that for each case
// besides the bytes.
struct TypingCase {
    const char* name;
    std::vector<HostEvent> events;
    Bytes expected;
};

class HostTypingTest : public EditorFixture, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(HostTypingTest, EntersTheCodesOfTheTypedKeys) {
    Show();
    for (const HostEvent& e : GetParam().events) {
        switch (e.kind) {
        case HostEvent::Down:
            editor.entry.GridKeyDown(e.keyCode, e.character);
            break;
        case HostEvent::Up:
            editor.entry.GridKeyUp(e.keyCode);
            break;
        // A key released in the grid can reach the window too. Only the window's release enters
        // Tab, so a Tab sent to both gives a single 0D.
        case HostEvent::FormUp:
            editor.entry.FormKeyUp(e.keyCode);
            break;
        case HostEvent::Click:
            editor.entry.ToggleModifier(e.keyCode);
            break;
        case HostEvent::Enter:
            editor.entry.EnterKey(e.keyCode);
            break;
        case HostEvent::FocusKey:
            editor.entry.TakeFocusKey();
            break;
        case HostEvent::FocusLost:
            editor.entry.GridFocusLost();
            break;
        }
    }
    EXPECT_EQ(Level(1), GetParam().expected);
    EXPECT_FALSE(editor.held.Any());
}

// In ShiftATypesCapitalA the Shift press enters nothing yet; the character puts 12 and then 1C in,
// the A's release adds nothing, and Shift's release adds F0 12. With no key between, the release
// itself brings the waiting presses in, in the order they were pressed: 14 12, then F0 12. Repeats
// of a held Shift add no second 12. An asterisk enters just 3E, because its Shift arrives as an
// event of its own. In AnEnteredPressStaysWhenTheFocusGoes the second Shift press adds nothing, as
// 12 is still open, and its release closes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostTypingTest,
    ::testing::Values(
        TypingCase{"ShiftATypesCapitalA",
                   {KeyDown(0x10), Char('A'), KeyUp(0x41), KeyUp(0x10)},
                   {0x12, 0x1C, 0xF0, 0x12}},
        TypingCase{"RepeatedShiftEntersOnePress",
                   {KeyDown(0x10), KeyDown(0x10), KeyDown(0x10), KeyUp(0x10)},
                   {0x12, 0xF0, 0x12}},
        TypingCase{"CtrlWithALetterKeyCode",
                   {KeyDown(0x11), KeyDown(0x43), KeyUp(0x43), KeyUp(0x11)},
                   {0x14, 0x21, 0xF0, 0x14}},
        TypingCase{"WinKeys",
                   {KeyDown(0x5B), KeyUp(0x5B), KeyDown(0x5C), KeyUp(0x5C)},
                   {0xE0, 0x1F, 0xE0, 0xF0, 0x1F, 0xE0, 0x27, 0xE0, 0xF0, 0x27}},
        TypingCase{"AsteriskEntersTheEightKeyAlone", {Char('*')}, {0x3E}},
        TypingCase{"SpaceAndPunctuation", {Char(' '), Char('?'), Char('~')}, {0x29, 0x4A, 0x0E}},
        TypingCase{"CharactersOutsideAsciiEnterNothing", {Char(U'\u00e9'), Char(0x7F)}, {}},
        TypingCase{"AltAndNavigationEnterNothing",
                   {KeyDown(0x12), KeyUp(0x12), KeyDown(0x24), KeyUp(0x24), KeyDown(0x28), KeyUp(0x28)},
                   {}},
        TypingCase{"FunctionEnterAndEscape",
                   {KeyDown(0x70), KeyDown(0x87), KeyDown(0x0D), KeyDown(0x1B)},
                   {0x05, 0x5F, 0x5A, 0x76}},
        TypingCase{
            "TabOnlyOnTheWindowsKeyUp", {KeyDown(0x09), KeyUp(0x09), FormUp(0x09), FormUp(0x41)}, {0x0D}},
        TypingCase{"MenuAndPrintScreenOnRelease",
                   {KeyDown(0x5D), KeyUp(0x5D), KeyDown(0x2C), KeyUp(0x2C)},
                   {0xE0, 0x2F, 0x86}},
        TypingCase{"KeyCodesFrom160EnterNothing", {KeyDown(0xA0), KeyUp(0xA0), KeyDown(0xBA)}, {}},
        TypingCase{"HostReleaseEndsAnOnScreenPress",
                   {ToggleModifier(42), KeyDown(0x10), KeyUp(0x10)},
                   {0x12, 0xF0, 0x12}},
        // A modifier's press waits for the next key: typed, it goes first; for the window, it goes.
        TypingCase{"CtrlAndShiftPressedAndReleasedAlone",
                   {KeyDown(0x11), KeyDown(0x10), KeyUp(0x10), KeyUp(0x11)},
                   {0x14, 0x12, 0xF0, 0x12, 0xF0, 0x14}},
        TypingCase{"AClickWhileShiftIsHeldGoesAfterItsPress",
                   {KeyDown(0x10), Click(30), KeyUp(0x10)},
                   {0x12, 0x1C, 0xF0, 0x12}},
        TypingCase{"ShiftTabEntersTheTabBetweenShiftsCodes",
                   {KeyDown(0x10), KeyDown(0x09), KeyUp(0x09), FormUp(0x09), KeyUp(0x10)},
                   {0x12, 0x0D, 0xF0, 0x12}},
        TypingCase{"CtrlShiftTabOutOfTheGrid", {KeyDown(0x11), KeyDown(0x10), FocusKey()}, {}},
        TypingCase{"AFocusKeysModifiersReleasedInTheGrid",
                   {KeyDown(0x10), FocusKey(), KeyUp(0x79), KeyUp(0x10)},
                   {}},
        TypingCase{
            "ReleasesOfModifiersPressedElsewhereEnterNothing", {KeyUp(0x11), KeyUp(0x10), KeyUp(0x5B)}, {}},
        // Released elsewhere, a press held back is gone; one entered already pairs with the next release.
        TypingCase{
            "AHeldBackPressGoesWithTheFocus", {KeyDown(0x10), FocusLost(), Char('a'), KeyUp(0x10)}, {0x1C}},
        TypingCase{"AnEnteredPressStaysWhenTheFocusGoes",
                   {KeyDown(0x10), Char('A'), FocusLost(), KeyDown(0x10), KeyUp(0x10)},
                   {0x12, 0x1C, 0xF0, 0x12}},
        TypingCase{"ARepeatedFocusKeyWhileCtrlStaysDown",
                   {KeyDown(0x11), FocusKey(), KeyDown(0x11), FocusKey(), KeyUp(0x11)},
                   {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(EditorFixture, BackspaceErasesTheCellBeforeTheSelection) {
    SetLevel(1, Repeat(0x1C, 9));
    // A byte unlike its neighbours, so that eight times 1C afterwards proves that cell 7 was
    // erased and not another.
    Key().Codes(1)[7] = 0x1B;
    Show();
    Select(8); // row 1, column 0
    editor.entry.GridKeyDown(0x08, 0);
    EXPECT_EQ(Selection(), (GridSelection{0, 7}));
    EXPECT_EQ(Level(1), Repeat(0x1C, 8));
    EXPECT_TRUE(document.modified);
}

// There is no cell before the first one: the selected cell itself stays, and the document doesn't
// count as changed.
TEST_F(EditorFixture, BackspaceInTheFirstCellDoesNothing) {
    SetLevel(1, {0x1C});
    Show();
    Select(0);
    editor.entry.GridKeyDown(0x08, 0);
    EXPECT_EQ(Level(1), (Bytes{0x1C}));
    EXPECT_TRUE(view.warnings.empty());
    EXPECT_FALSE(document.modified);
}

TEST_F(EditorFixture, TrackBarSetsTheAmountCutToAWholeNumber) {
    Show();
    // The fraction is dropped, not rounded: 50.9 gives 50. The amount is kept for later entries,
    // as 50 * 4 = 200 ms for a delay and as 50 itself for a mouse move; both put 0x32 in the
    // level. At 125 the delay is 500 ms and the byte 0x7D.
    editor.entry.TrackBarChange(50.9);
    EXPECT_EQ(view.delayText, "Delay = 200 ms");
    EXPECT_EQ(view.mouseDeltaText, "Mouse Delta = 50");
    editor.entry.EnterDelay();
    editor.entry.EnterMouseMove(0x90);
    editor.entry.TrackBarChange(1);
    editor.entry.EnterDelay();
    editor.entry.TrackBarChange(125);
    EXPECT_EQ(view.delayText, "Delay = 500 ms");
    editor.entry.EnterDelay();
    editor.entry.EnterMouseMove(0x95);
    EXPECT_EQ(Level(1),
              (Bytes{0xE2, 0x01, 0x32, 0x90, 0x32, 0xE2, 0x01, 0x01, 0xE2, 0x01, 0x7D, 0x95, 0x7D}));
    EXPECT_EQ(view.cells,
              (std::vector<std::string>{"Dly 200ms", "X+ 50", "Dly 4ms", "Dly 500ms", "Wh- 125"}));
}

TEST_F(EditorFixture, MouseMoveRefusesCodesThatAreNoMovement) {
    Show();
    EXPECT_FALSE(editor.entry.EnterMouseMove(0x96));
    // The low byte alone would be 0x90, a valid movement, so the code must be tested whole and not
    // cut to 8 bits as EnterKey does.
    EXPECT_FALSE(editor.entry.EnterMouseMove(0x190));
    EXPECT_TRUE(Level(1).empty());
}

TEST_F(EditorFixture, DoubleClickEntersClickDelayClick) {
    document.definition.globals.USB_Device_Type = 12;
    Show();
    editor.entry.TrackBarChange(25);
    // Enters the E0 61 of key number 163 twice, with a delay of the track bar's amount between: 25
    // is 0x19, or 100 ms. The second call goes behind the first with no delay between the two
    // double clicks.
    editor.entry.EnterMouseButton(1163);
    const Bytes doubleClick{0xE0, 0x61, 0xE2, 0x01, 0x19, 0xE0, 0x61};
    EXPECT_EQ(Level(1), doubleClick);
    EXPECT_EQ(view.cells, (std::vector<std::string>{"L Click", "Dly 100ms", "L Click"}));
    editor.entry.EnterMouseButton(1163);
    EXPECT_EQ(Level(1), Join(doubleClick, doubleClick));
    EXPECT_TRUE(view.warnings.empty());
}

struct DoubleClickRoomCase {
    int room;
    Bytes added;
    // The device type is not set here, so a click warns when it is tried, even if it then finds no
    // room.
    std::size_t warnings; // one per click tried
};

class DoubleClickRoomTest : public EditorFixture,
                            public ::testing::WithParamInterface<DoubleClickRoomCase> {};

TEST_P(DoubleClickRoomTest, StopsAtTheFirstEntryThatDoesNotFit) {
    const Bytes filler = Repeat(0x1C, 220 - GetParam().room);
    SetLevel(1, filler);
    Show();
    editor.entry.TrackBarChange(50);
    editor.entry.EnterMouseButton(1164);
    EXPECT_EQ(Level(1), Join(filler, GetParam().added));
    // One message shows that nothing more is tried after the first refusal.
    EXPECT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.warnings.size(), GetParam().warnings);
}

// A click takes 2 bytes and the delay 3. With 5 left both fit and the second click is refused,
// after two warnings. With 4 left the delay is refused; the 2 bytes remaining would hold the
// second click, but it is not tried, so there is one warning. With 1 left the first click already
// fails.
INSTANTIATE_TEST_SUITE_P(Rooms, DoubleClickRoomTest,
                         ::testing::Values(DoubleClickRoomCase{5, {0xE0, 0x62, 0xE2, 0x01, 0x32}, 2},
                                           DoubleClickRoomCase{4, {0xE0, 0x62}, 1},
                                           DoubleClickRoomCase{1, {}, 1}));

TEST_F(EditorFixture, BreakPrefixThenAKeyComposesARelease) {
    Show();
    editor.entry.EnterKey(161);
    editor.entry.EnterKey(30);
    EXPECT_EQ(Level(1), (Bytes{0xF0, 0x1C}));
    // The bytes read as a release of 1C, yet the prefix and the key stay two cells, unlike the F0
    // 12 of a modifier, which is one.
    EXPECT_EQ(view.cells, (std::vector<std::string>{"Break", "a"}));
}

} // namespace
} // namespace keyloom::editor::test

namespace keyloom::editor::test {
namespace {

TEST_F(EditorFixture, TypeTextEntersThePhraseAtTheSelection) {
    SetLevel(1, {0x5A}); // Enter
    Show(1);
    Select(0);
    EXPECT_TRUE(editor.entry.TypeText(U"Ok"));
    EXPECT_EQ(Level(1), (Bytes{0x12, 0x44, 0xF0, 0x12, 0x42, 0x5A}));
    // The phrase makes four cells, 12, 44, F0 12 and 42, which pushes the Enter from cell 0 to
    // cell 4.
    EXPECT_EQ(Selection(), GridSelection::OfCell(4)); // on the Enter, after the typed codes
    EXPECT_TRUE(view.warnings.empty());
}

TEST_F(EditorFixture, TypeTextThatCannotBeEnteredSaysWhyAndEntersNothing) {
    struct Case {
        const char* name;
        Bytes level1;
        std::u32string_view text;
        std::string warning;
    };
    // A character without a key is named once however often it occurs, and one that can't be shown
    // is given by its number, as the tab is. In "no room" the H takes four bytes (12, its key, F0
    // 12) and e and y one each: 6 bytes, where 215 of 220 leave 5.
    const Case cases[] = {
        {"no key",
         {},
         U"caf\u00e9 \u00e9\t",
         std::string(kUntypableText) + "\"\u00e9\" U+0009.\r" + std::string(kNothingEntered)},
        {"no room", Repeat(0x1C, 215), U"Hey",
         "The text needs 6 bytes, but this level has room for 5 more.\r" + std::string(kNothingEntered)},
    };
    for (const Case& c : cases) {
        // The view lives through all the cases, so an earlier warning would fail the comparison
        // with a single one.
        view.warnings.clear();
        SetLevel(1, c.level1);
        Show(1);
        EXPECT_FALSE(editor.entry.TypeText(c.text)) << c.name;
        EXPECT_EQ(Level(1), c.level1) << c.name;
        EXPECT_EQ(view.warnings, std::vector<std::string>{c.warning}) << c.name;
    }
}

// With the on-screen Shift down, "ab" is still typed in small letters, and Shift is down again after it.
TEST_F(EditorFixture, TypeTextTypesThePhraseWhateverIsDownAtTheSelection) {
    Show(1);
    editor.entry.ToggleModifier(42);
    EXPECT_TRUE(editor.entry.TypeText(U"ab"));
    EXPECT_EQ(Level(1), (Bytes{0x12, 0xF0, 0x12, 0x1C, 0x32, 0x12}));
    // Between a Ctrl press and its release the phrase goes in with Ctrl up.
    SetLevel(1, {0x14, 0xF0, 0x14});
    Show(1);
    Select(1);
    EXPECT_TRUE(editor.entry.TypeText(U"x"));
    // Inserted is F0 14 22 14: Ctrl up, x, Ctrl down again, so that the old release behind it
    // still has its press. What counts is the state in front of the selected cell, as that cell is
    // the release itself; ToggleModifier counts the selected cell too.
    EXPECT_EQ(Level(1), (Bytes{0x14, 0xF0, 0x14, 0x22, 0x14, 0xF0, 0x14}));
}

// The definition's host layout picks the keys, and what it has no key for is named with it.
TEST_F(EditorFixture, TypeTextTypesForTheDefinitionsHostLayout) {
    document.definition.Host_Keyboard_Layout = "de";
    Show(1);
    EXPECT_TRUE(editor.entry.TypeText(U"zy@"));
    // On a German keyboard z and y lie on each other's US keys, hence 35 before 1A. The @ is AltGr
    // with Q: right Alt down (E0 11), 15, right Alt up (E0 F0 11).
    EXPECT_EQ(Level(1), (Bytes{0x35, 0x1A, 0xE0, 0x11, 0x15, 0xE0, 0xF0, 0x11}));
    EXPECT_EQ(editor.entry.CheckTypeText(U"\u00f1").untypable, U"\u00f1");
    EXPECT_FALSE(editor.entry.TypeText(U"\u00f1"));
    EXPECT_EQ(view.warnings, std::vector<std::string>{"These characters have no key in the German layout: "
                                                      "\"\u00f1\".\r" +
                                                      std::string(kNothingEntered)});
}

TEST_F(EditorFixture, TypeTextCheckShowsBytesRoomAndWhatHasNoKey) {
    SetLevel(1, Repeat(0x1C, 215));
    Show(1);
    const TypeTextCheck check = editor.entry.CheckTypeText(U"H\u00e9ey\t\u00e9");
    // Counts only what can be typed: H takes 4 bytes, e and y one each. The characters without a
    // key add nothing, and the check enters nothing, so the room stays 5.
    EXPECT_EQ(check.bytesNeeded, 6);
    EXPECT_EQ(check.roomLeft, 5);
    EXPECT_EQ(check.untypable, U"\u00e9\t");
    EXPECT_EQ(TypeTextStatus(check),
              "Needs 6 bytes, 5 left on this level. Too long.\nNo key types: \"\u00e9\" U+0009");
    EXPECT_EQ(TypeTextStatus(editor.entry.CheckTypeText(U"")), "Needs 0 bytes, 5 left on this level.");
}

// OK in the Type Text window: what closes it, and what it selects of a refused phrase.
TEST_F(EditorFixture, TypeTextOkClosesOrKeepsThePhraseWithWhatHasNoKeySelected) {
    struct Case {
        const char* name;
        Bytes level1;
        std::u32string_view phrase;
        bool close;
        std::optional<PhraseSpan> select; // in UTF-16 units
    };
    const Case cases[] = {
        {"entered", {}, U"Hi!", true, {}},
        {"nothing to enter", {}, U"", true, {}},
        {"no key", {}, U"n\u00e9", false, PhraseSpan{1, 1}},
        // A character past U+FFFF takes two UTF-16 units, before the selection and in it.
        {"past U+FFFF", {}, U"a\U0001F600\u00e9", false, PhraseSpan{1, 2}},
        {"first past U+FFFF", {}, U"\U0001F3B9x\u00e9", false, PhraseSpan{0, 2}},
        {"no room", Repeat(0x1C, 219), U"ab", false, {}},
    };
    for (const Case& c : cases) {
        SetLevel(1, c.level1);
        Show(1);
        const TypeTextOkResult result = editor.entry.TypeTextOk(c.phrase);
        EXPECT_EQ(result.close, c.close) << c.name;
        EXPECT_EQ(result.select, c.select) << c.name;
        // OK is disabled for an empty phrase, although TypeTextOk would accept one and close the
        // window.
        EXPECT_EQ(TypeTextOkEnabled(c.phrase), !c.phrase.empty()) << c.name;
    }
    EXPECT_EQ(Level(1), Repeat(0x1C, 219)); // the refused ones entered nothing
}

// A page's Shift+Tab leaves the grid as the desktop's Ctrl+Tab does: the Shift held back for it enters
// nothing, and neither does its release, while what was typed before stays.
TEST_F(EditorFixture, APagesShiftTabLeavesTheGridWithoutAShiftPress) {
    Show(1);
    editor.entry.GridKeyDown(0, U'a');
    editor.entry.GridKeyDown(0x10, 0); // Shift, held back until a key it modifies
    editor.entry.TakeFocusKey();       // Tab: the page moves the focus on
    editor.entry.GridKeyUp(0x10);
    EXPECT_EQ(Level(1), Bytes{0x1C});
}

TEST_F(EditorFixture, KeysTypedWithAltEnterNothingButModifiers) {
    Show(1);
    // The third argument says that Alt is held.
    editor.entry.GridKeyDown(0, U'z', true);
    editor.entry.GridKeyDown(0x08, 0, true); // Backspace erases nothing either
    EXPECT_EQ(Level(1), Bytes{});
    // A Shift pressed and released while Alt is held still enters both, so that they pair up.
    editor.entry.GridKeyDown(0x10, 0, true);
    // The release takes no Alt flag. It brings in the waiting press first, then its own F0 12.
    editor.entry.GridKeyUp(0x10);
    EXPECT_EQ(Level(1), (Bytes{0x12, 0xF0, 0x12}));
}

TEST(CodeHints, KeypadKeysNameTheirNumberTypeDescriptionAndFirstCodes) {
    definition::KeypadDefinition definition;
    definition.Clear();
    definition::KeyRecord& key = definition.keys[2];
    key.KeyType = definition::kLevelShift;
    key.Level_2_Name = "Volume";
    key.SetCodes(1, Repeat(0x1C, 10));
    key.SetCodes(2, Bytes{0xE0, 0x32, 0x00});
    // Keys are indexed from 0 but named from 1, so index 2 is "Key 3". At most eight codes of a
    // level are listed, then the total; the 00 behind E0 32 is not shown.
    EXPECT_EQ(KeypadKeyHint(definition, 2), "Key 3 (Level Shift): Volume\n"
                                            "Level 1: a, a, a, a, a, a, a, a, ... (10 codes)\n"
                                            "Level 2: Vol +");
    // It is left out of the hint, and the codes around it are still listed.
    definition.keys[3].SetCodes(1, Bytes{0x1C, 0x02}); // 02 is no code
    EXPECT_EQ(KeypadKeyHint(definition, 3), "Key 4\nLevel 1: a\nLevel 2: empty");
    EXPECT_EQ(KeyNumberHint(0), "");
}

TEST(TypingCanEnter, ShadesTheKeysThatMustBeClicked) {
    // Where a modifier has two sides, Shift and Ctrl typed on the host enter the left one, so 42
    // and 29 are here while 54 and 87 must be clicked. The Windows keys 101 and 102 can be typed
    // on both sides.
    for (int typed : {1, 15, 28, 29, 30, 42, 57, 58, 59, 69, 70, 84, 101, 102, 103, 104, 115, 129, 159, 160})
        EXPECT_TRUE(TypingCanEnter(typed)) << typed;
    // Backspace, right-hand modifiers, Alt, navigation, keypad, media and the menus' own codes.
    for (int clicked : {0, 14, 54, 55, 56, 71, 83, 86, 87, 88, 90, 91, 95, 98, 130, 150, 161, 163})
        EXPECT_FALSE(TypingCanEnter(clicked)) << clicked;
}

TEST(GridNavigation, OnlyTheEightMovingKeysMoveTheSelection) {
    namespace tk = codes::toolkit;
    for (int moving :
         {tk::kHome, tk::kEnd, tk::kPageUp, tk::kPageDown, tk::kLeft, tk::kRight, tk::kUp, tk::kDown})
        EXPECT_TRUE(MovesGridSelection(moving)) << std::hex << moving;
    // '(' is 0x28, the same number as the host's key code for Down. The toolkit's codes must not
    // be mixed up with those, or typing a bracket would move the selection.
    for (int entering : {tk::kInsert, tk::kDelete, tk::kTab, tk::kBackspace, tk::kReturn, tk::kEscape,
                         int('A'), int('7'), int('('), tk::kUnknown, 0})
        EXPECT_FALSE(MovesGridSelection(entering)) << std::hex << entering;
}

} // namespace
} // namespace keyloom::editor::test
