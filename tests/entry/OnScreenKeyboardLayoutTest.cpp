// The on-screen keyboard's layout table: what the Qt form and the browser page both build their keys from.
#include "editor/main/OnScreenKeyboardLayout.h"

#include "codes/CodeMenus.h"
#include "codes/KeyNumberTable.h"
#include "codes/ModifierState.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    // A page's names hold the caption as a word: led by it only where the whole-word name does not.
    EXPECT_EQ(KeyNameWithCaption(*keys["keyPgDn"]), "PgDn, Page Down");
    EXPECT_EQ(KeyNameWithCaption(*keys["keyDown"]), "Dn, Down Arrow");
    EXPECT_EQ(KeyNameWithCaption(*keys["keyUp"]), "Up Arrow");
    EXPECT_EQ(KeyNameWithCaption(*keys["keyLShift"]), "Left Shift");
    EXPECT_EQ(KeyNameWithCaption(*keys["kp7"]), "Keypad 7");
    EXPECT_EQ(KeyNameWithCaption(*keys["keySpace"]), "Space");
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

const OnScreenKey& KeyNamed(std::string_view name) {
    return *std::find_if(std::begin(kOnScreenKeys), std::end(kOnScreenKeys),
                         [name](const OnScreenKey& key) { return key.name == name; });
}

// On the US layout every key keeps the caption and name it always had.
TEST(KeyFaces, TheUsLayoutKeepsTheCaptions) {
    for (const OnScreenKey& key : kOnScreenKeys) {
        const KeyFace face = FaceOf(key, layouts::DefaultLayout());
        EXPECT_EQ(face.caption, key.caption) << key.name;
        EXPECT_EQ(face.accessibleName, KeyAccessibleName(key)) << key.name;
        EXPECT_EQ(face.smallCaption, HasSmallCaption(key)) << key.name;
    }
    EXPECT_EQ(FaceOf(KeyNamed("keyQ"), layouts::DefaultLayout()).hint, "Enters q (15)\nTypes q, Shift Q");
}

TEST(KeyFaces, OtherLayoutsShowWhatTheKeysTypeThere) {
    struct Case {
        const char* layout;
        const char* key;
        const char* caption; // in the toolkits' form, thin spaces between the levels
        const char* accessibleName;
    } cases[] = {
        {"de", "keyY", "Z", "Z"},
        {"de", "keyZ", "Y", "Y"},
        {"de", "keyQ", "Q\u2009@", "Q @"},
        {"de", "keyA", "A", "A"}, // its AltGr æ is Linux's only
        {"de", "keyNum2", "2\u2009\"\u2009²", "2 \" ²"},
        {"de", "keyNum6", "6\u2009&&", "6 &"},
        {"de", "keyDash", "ß\u2009?\u2009\\", "ß ? \\"},
        {"de", "keyTilde", "^\u2009°", "^ °"}, // a dead key by its accent
        {"fr", "keyA", "Q\u2009@", "Q @"},
        {"fr", "keyNum1", "&&\u20091\u2009¹", "& 1 ¹"},
        {"fr", "keyJ", "J\u2009\u25CC\u0309", "J \u25CC\u0309"}, // a combining accent on a dotted circle
        {"ch", "keyLBrace", "ü\u2009è\u2009[", "ü è ["},
        {"gb", "keyNum3", "3\u2009£\u2009³", "3 £ ³"},
        // Keys that type no character of their own keep their captions and whole-word names.
        {"de", "keyF1", "F1", "F1"},
        {"de", "kp7", "7", "Keypad 7"},
        {"de", "keySpace", "", "Space"},
        {"de", "keyLShift", "Shift", "Left Shift"},
        {"fr", "keyRShift", "Shift", "Right Shift"},
    };
    for (const Case& c : cases) {
        const KeyFace face = FaceOf(KeyNamed(c.key), *layouts::FindLayout(c.layout));
        EXPECT_EQ(face.caption, c.caption) << c.layout << " " << c.key;
        EXPECT_EQ(face.accessibleName, c.accessibleName) << c.layout << " " << c.key;
    }
    for (const char* name : {"keyF1", "kp7", "keySpace", "keyLShift", "keyEnter", "keyCaps"})
        EXPECT_FALSE(FollowsHostLayout(KeyNamed(name))) << name;
    for (const char* name : {"keyQ", "keyNum2", "keyTilde", "keyFSlash"})
        EXPECT_TRUE(FollowsHostLayout(KeyNamed(name))) << name;
    // The codes stay: the hint names them, then what they type there.
    EXPECT_EQ(FaceOf(KeyNamed("keyY"), *layouts::FindLayout("de")).hint,
              "Enters y (35)\nTypes z, Shift Z, AltGr ←, Shift+AltGr ¥");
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
