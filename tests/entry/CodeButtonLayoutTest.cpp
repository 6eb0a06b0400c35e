// The code buttons and their menus as the core describes them to the window and the page: what each
// item enters at the amount must be what choosing it enters.
#include "tests/entry/EditorFixture.h"

#include "editor/main/CodeButtonLayout.h"
#include "editor/main/CodeHints.h"

#include <set>
#include <string>

namespace keyloom::editor::test {
namespace {

// Every amount item's hint names the bytes that choosing it enters at that amount.
TEST_F(EditorFixture, AmountItemsSayWhatTheyEnter) {
    document.definition.globals.USB_Device_Type = definition::kMultimediaKeyboardMouse;
    for (const int amount : {1, 25, 125}) {
        for (const codes::CodeMenuItem& item : MenuItems(CodeMenu::Mouse)) {
            if (!item.name || !UsesAmount(item)) continue;
            SetLevel(1, {});
            Show();
            editor.entry.TrackBarChange(amount);
            const int tag = codes::TagOf(item);
            if (item.kind == codes::CodeMenuKind::MouseMove)
                editor.entry.EnterMouseMove(tag);
            else
                editor.entry.EnterMouseButton(tag);
            EXPECT_EQ(MenuItemHint(item, amount), EntryHint(Level(1))) << item.name << " at " << amount;
        }
        SetLevel(1, {});
        Show();
        editor.entry.TrackBarChange(amount);
        editor.entry.EnterDelay();
        EXPECT_EQ(DelayButtonHint(amount), EntryHint(Level(1)));
    }
}

TEST(CodeButtonLayout, CaptionsAndHintsFollowTheAmountCutToItsRange) {
    const codes::CodeMenuItem& left = codes::kMouseMenu[std::size(codes::kMouseMenu) - 6];
    ASSERT_STREQ(left.name, "miMouseMoveXPos");
    EXPECT_EQ(MenuItemCaption(left, 25), "Move:  X- (Left) 25");
    EXPECT_EQ(MenuItemCaption(left, 0), "Move:  X- (Left) 1");
    EXPECT_EQ(MenuItemCaption(left, 400), "Move:  X- (Left) 125");
    EXPECT_EQ(MenuItemHint(left, 25), "Enters X- 25 (91 19)");
    EXPECT_EQ(MenuItemHint(codes::kMouseMenu[6], 25),
              "Enters L Click, Dly 100ms, L Click (e0 61 e2 01 19 e0 61)");
    EXPECT_EQ(MenuItemHint(codes::kMediaMenu[0], 25), "Enters Next (e0 4d)");
    EXPECT_EQ(MenuItemCaption(codes::kMediaMenu[0], 25), " >> Next Track");
    EXPECT_EQ(DelayButtonHint(50), "Enters Dly 200ms (e2 01 32)");
}

TEST(CodeButtonLayout, EveryMenuButtonHasItsOwnMenu) {
    std::set<std::string> menus;
    for (const auto& buttons :
         {std::span<const CodeButton>(kCodeButtons), std::span<const CodeButton>(kLedButtons)})
        for (const CodeButton& button : buttons) {
            if (button.menu == CodeMenu::None) continue;
            EXPECT_TRUE(menus.insert(std::string(MenuName(button.menu))).second) << button.name;
            EXPECT_FALSE(MenuItems(button.menu).empty()) << button.name;
            EXPECT_FALSE(button.hint.empty()) << button.name;
        }
    EXPECT_EQ(menus.size(), 6u);
    // Only LED1 of the LED buttons opens on a right-click.
    EXPECT_TRUE(kLedButtons[0].opensOnRightClick);
    EXPECT_FALSE(kLedButtons[1].opensOnRightClick || kLedButtons[2].opensOnRightClick);
}

} // namespace
} // namespace keyloom::editor::test
