// The main window by keyboard: the window's own keys and where the arrow keys go on the on-screen
// keyboard and the keypad, as the Qt window and a page both take them.
#include "editor/main/KeyboardNavigation.h"
#include "editor/main/KeypadLayout.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/MainWindowLayout.h"
#include "editor/main/OnScreenKeyboardLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace keyloom::editor {
namespace {

TEST(KeyboardNavigation, TheWindowsKeysNeedTheirModifiersExactly) {
    EXPECT_EQ(FocusCommandFor(0x09, kCtrlHeld), FocusCommand::NextControl);
    EXPECT_EQ(FocusCommandFor(0x09, kCtrlHeld | kShiftHeld), FocusCommand::PreviousControl);
    EXPECT_EQ(FocusCommandFor(0x79, kShiftHeld), FocusCommand::OpenMenu);
    EXPECT_EQ(FocusCommandFor('K', kAltHeld), FocusCommand::GoToKeypad);
    EXPECT_EQ(FocusCommandFor('P', kAltHeld), FocusCommand::Play);
    // Tab, Shift+Tab, F10, Ctrl+K and P are codes to type.
    for (const auto& [key, held] : std::vector<std::pair<int, unsigned>>{{0x09, 0},
                                                                         {0x09, kShiftHeld},
                                                                         {0x79, 0},
                                                                         {'K', kCtrlHeld},
                                                                         {0x09, kCtrlHeld | kAltHeld},
                                                                         {'P', 0},
                                                                         {'P', kShiftHeld | kAltHeld}})
        EXPECT_EQ(FocusCommandFor(key, held), std::nullopt) << key << " " << held;
    // Each key once, and each command reachable.
    std::set<std::pair<int, unsigned>> keys;
    for (const FocusKey& key : kFocusKeys)
        EXPECT_TRUE(keys.insert({key.virtualKey, key.held}).second) << key.keys;
    EXPECT_NE(GridHint().find("Alt+K"), std::string::npos);
    EXPECT_NE(GridHint().find("Alt+P"), std::string::npos);
    EXPECT_NE(PlayHint(false).find("(Alt+P)"), std::string::npos);
    EXPECT_NE(KeypadKeysHint().find("Shift+F10"), std::string::npos);
}

// The on-screen keyboard's shown keys and the Caps Lock light by name, with their places.
struct Keyboard {
    std::vector<std::string> names{std::string(kCapsLockLightName)};
    std::vector<ControlPlace> places{CapsLockLightPlace()};

    Keyboard() {
        for (const OnScreenKey& key : kOnScreenKeys) {
            if (!IsShownAtStart(key)) continue;
            names.emplace_back(key.name);
            places.push_back(KeyPlace(key));
        }
    }
    std::string Move(const std::string& from, Direction direction) const {
        const auto at = std::find(names.begin(), names.end(), from);
        const auto to = NeighbourOf(places, static_cast<std::size_t>(at - names.begin()), direction);
        return to ? names[*to] : "";
    }
};

TEST(KeyboardNavigation, ArrowsGoToTheKeyBesideOnTheOnScreenKeyboard) {
    struct Case {
        const char* from;
        Direction direction;
        const char* to; // "" stays
    };
    const Case cases[] = {
        {"keyEsc", Direction::Right, "keyF1"},
        {"keyEsc", Direction::Down, "keyTilde"}, // past the row of F13 to F24, which has nothing below Esc
        {"keyEsc", Direction::Up, ""},
        {"keyEsc", Direction::Left, ""},
        {"keyF12", Direction::Right, "keyPrtScn"},
        {"keyF24", Direction::Down, "keyBackspace"},
        {"keyBackspace", Direction::Right, "keyInsert"}, // on into the next block
        {"keyPgUp", Direction::Right, "keyNumLock"},
        {"keyPrtScn", Direction::Down, "keyInsert"},
        {"keyHome", Direction::Down, "keyEnd"},
        {"keyEnd", Direction::Down, "keyUp"},
        {"keyUp", Direction::Down, "keyDown"},
        {"keySpace", Direction::Up, "keyB"},
        {"keyB", Direction::Down, "keySpace"},
        {"keyA", Direction::Left, "keyCaps"},
        // The light inside the Caps key: left of its key, and between the keys above and below.
        {"keyCaps", Direction::Left, "ledCapsLock"},
        {"ledCapsLock", Direction::Right, "keyCaps"},
        {"keyCaps", Direction::Down, "keyLShift"},
        {"keyCaps", Direction::Up, "keyTab"},
        {"ledCapsLock", Direction::Down, "keyLShift"},
        {"ledCapsLock", Direction::Up, "keyTab"},
        {"kp4", Direction::Left, "keyEnter"},
        {"kp9", Direction::Right, "kpPlus"},
        {"kpPlus", Direction::Up, "kpMinus"},
        {"kpPlus", Direction::Down, "kpEnter"},
        {"kp0", Direction::Right, "kpPeriod"},
        {"keyRight", Direction::Right, "kp0"},
    };
    const Keyboard keyboard;
    for (const Case& c : cases)
        EXPECT_EQ(keyboard.Move(c.from, c.direction), c.to) << c.from << " " << static_cast<int>(c.direction);
}

// Every shown control can be reached with the arrow keys from any one of them.
std::size_t Reachable(const std::vector<ControlPlace>& places) {
    std::set<std::size_t> seen{0};
    std::vector<std::size_t> open{0};
    while (!open.empty()) {
        const std::size_t at = open.back();
        open.pop_back();
        for (Direction d : {Direction::Left, Direction::Right, Direction::Up, Direction::Down})
            if (const auto to = NeighbourOf(places, at, d); to && seen.insert(*to).second)
                open.push_back(*to);
    }
    return seen.size();
}

TEST(KeyboardNavigation, ArrowsReachEveryKeyOfTheKeyboardAndBothKeypads) {
    EXPECT_EQ(Reachable(Keyboard().places), Keyboard().places.size());
    for (int keys : {24, 48}) {
        const KeypadPlacement placement = PlacementFor(keys);
        std::vector<ControlPlace> places;
        for (int index = 0; index < keys; ++index) {
            const int button = ButtonOfKey(keys, index);
            const ControlPlace panel = placement.panels[button > kButtonsPerPanel ? 1 : 0];
            ControlPlace place = KeypadButtonPlace(button);
            place.x += panel.x;
            place.y += panel.y;
            places.push_back(place);
        }
        EXPECT_EQ(Reachable(places), places.size()) << keys;
        // Right from key 4 goes on to key 5 in the right half of the RK48; key 4 ends the RK24's row.
        EXPECT_EQ(NeighbourOf(places, 3, Direction::Right),
                  keys == 48 ? std::optional<std::size_t>(4) : std::nullopt);
        EXPECT_EQ(NeighbourOf(places, 0, Direction::Down), std::optional<std::size_t>(keys / 6));
    }
}

TEST(KeyboardNavigation, TheKeyboardsBlocksFollowEachOther) {
    std::map<std::string, KeyGroup> groups;
    for (const OnScreenKey& key : kOnScreenKeys)
        groups[std::string(key.name)] = GroupOf(key);
    EXPECT_EQ(groups["keyEsc"], KeyGroup::FunctionKeys);
    EXPECT_EQ(groups["keyPause"], KeyGroup::FunctionKeys);
    EXPECT_EQ(groups["keyTilde"], KeyGroup::MainKeys);
    EXPECT_EQ(groups["keyRCtrl"], KeyGroup::MainKeys);
    EXPECT_EQ(groups["keyInsert"], KeyGroup::NavigationKeys);
    EXPECT_EQ(groups["keyRight"], KeyGroup::NavigationKeys);
    EXPECT_EQ(groups["keyNumLock"], KeyGroup::NumericKeypad);
    EXPECT_EQ(groups["kpEquals"], KeyGroup::NumericKeypad);
}

} // namespace
} // namespace keyloom::editor
