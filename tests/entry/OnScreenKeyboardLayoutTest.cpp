// The on-screen keyboard's layout table: what the Qt form and the browser page both build their keys from.
#include "editor/main/OnScreenKeyboardLayout.h"

#include "codes/CodeMenus.h"
#include "codes/KeyNumberTable.h"
#include "codes/ModifierState.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace keyloom::editor {
namespace {

// The keyboard panel the keys are laid out in.
constexpr ControlPlace kPanel{0, 0, 889, 210};

bool Overlap(ControlPlace a, ControlPlace b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(OnScreenKeyboardLayout, EveryKeyCarriesAKeyNumberOnceAndSitsAlone) {
    std::set<int> tags;
    for (const OnScreenKey& key : kOnScreenKeys) {
        const std::string name(key.name);
        EXPECT_NE(KeyTag(key), 0) << name << " names no control of the key tables";
        EXPECT_TRUE(tags.insert(KeyTag(key)).second) << name << " repeats a key number";
        const ControlPlace place = KeyPlace(key);
        EXPECT_TRUE(place.x >= 0 && place.y > kInstructionPlace.bottom() && place.right() <= kPanel.right() &&
                    place.bottom() <= kPanel.bottom())
            << name << " lies outside the keyboard";
        for (const OnScreenKey& other : kOnScreenKeys) {
            if (&other == &key) continue;
            EXPECT_FALSE(Overlap(place, KeyPlace(other))) << name << " and " << other.name;
        }
    }
}

// A key the tables give a control is offered by a key of the keyboard or by an item of the code menus.
TEST(OnScreenKeyboardLayout, TheKeyboardAndTheCodeMenusOfferEveryKey) {
    std::set<int> offered;
    for (const OnScreenKey& key : kOnScreenKeys)
        offered.insert(KeyTag(key));
    offered.insert(codes::KeyNumberForControl(kCapsLockLightName).value_or(0));
    const auto menu = [&offered](const auto& items) {
        for (const codes::CodeMenuItem& item : items)
            if (item.name) offered.insert(codes::TagOf(item));
    };
    menu(codes::kMediaMenu);
    menu(codes::kMoreMenu);
    menu(codes::kMouseMenu);
    for (const auto& led : codes::kLedMenus)
        menu(led);
    for (int number = 1; number < codes::kKeyNumberCount; ++number) {
        if (codes::KeyNumberTable[static_cast<std::size_t>(number)].controls[0].empty()) continue;
        EXPECT_TRUE(offered.count(number)) << "no control offers key number " << number;
    }
}

TEST(OnScreenKeyboardLayout, CaptionsNamesAndPictures) {
    std::map<std::string, const OnScreenKey*> keys;
    for (const OnScreenKey& key : kOnScreenKeys)
        keys[std::string(key.name)] = &key;
    EXPECT_EQ(ShownCaption(*keys["keyNum7"]), "7&");
    EXPECT_EQ(KeyAccessibleName(*keys["keyNum7"]), "7&");
    EXPECT_EQ(KeyAccessibleName(*keys["keySpace"]), "Space");
    EXPECT_EQ(KeyAccessibleName(*keys["keyCaps"]), "Caps Lock");
    // Left and right modifiers, the keypad's keys and shortened captions in whole words.
    EXPECT_EQ(KeyAccessibleName(*keys["keyLShift"]), "Left Shift");
    EXPECT_EQ(KeyAccessibleName(*keys["keyRShift"]), "Right Shift");
    EXPECT_EQ(KeyAccessibleName(*keys["keyRWin"]), "Right Win");
    EXPECT_EQ(KeyAccessibleName(*keys["kp7"]), "Keypad 7");
    EXPECT_EQ(KeyAccessibleName(*keys["kpFSlash"]), "Keypad /");
    EXPECT_EQ(KeyAccessibleName(*keys["kpEnter"]), "Keypad Enter");
    EXPECT_EQ(KeyAccessibleName(*keys["keyNumLock"]), "Num Lock");
    EXPECT_EQ(KeyAccessibleName(*keys["keyPgDn"]), "Page Down");
    EXPECT_EQ(KeyAccessibleName(*keys["keyF7"]), "F7");
    std::set<std::string> names;
    for (const OnScreenKey& key : kOnScreenKeys)
        EXPECT_TRUE(names.insert(KeyAccessibleName(key)).second) << KeyAccessibleName(key) << " twice";
    EXPECT_TRUE(HasSmallCaption(*keys["keyPrtScn"]));
    EXPECT_FALSE(HasSmallCaption(*keys["keyBackspace"]));
    EXPECT_TRUE(IsShaded(*keys["keyHome"]));
    EXPECT_FALSE(IsShaded(*keys["keyQ"]));
    EXPECT_EQ(PicturesOf(*keys["kpEnter"]).down, "imgKpEntDown");
    EXPECT_EQ(PicturesOf(*keys["keyPrtScn"]).up, "imgPrntScrnUp");
    EXPECT_EQ(PicturesOf(*keys["keyQ"]).down, "");
    for (const OnScreenKey& key : kOnScreenKeys)
        EXPECT_EQ(IsShownAtStart(key), key.name != "kpEquals") << key.name;

    // The eight modifier keys show whether they are down, under the names of their pictures.
    std::set<std::string> modifierPictures;
    for (const OnScreenKey& key : kOnScreenKeys)
        if (codes::FindModifierKeyByNumber(KeyTag(key))) modifierPictures.insert(PicturesOf(key).down);
    EXPECT_EQ(modifierPictures,
              (std::set<std::string>{"imgLShiftDown", "imgRShiftDown", "imgLCtrlDown", "imgRCtrlDown",
                                     "imgLAltDown", "imgRAltDown", "imgLWinDown", "imgRWinDown"}));
}

TEST(OnScreenKeyboardLayout, TheCapsLockLightSitsInTheCapsKeysFreeLeft) {
    const ControlPlace light = CapsLockLightPlace();
    for (const OnScreenKey& key : kOnScreenKeys) {
        const ControlPlace place = KeyPlace(key);
        if (key.name == "keyCaps") {
            EXPECT_TRUE(light.x > place.x && light.right() < place.x + 24 && light.y > place.y &&
                        light.bottom() < place.bottom());
        } else {
            EXPECT_FALSE(Overlap(light, place)) << key.name;
        }
    }
}

} // namespace
} // namespace keyloom::editor
