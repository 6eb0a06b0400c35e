// The main window's frame as the core describes it to the Qt window and the page.
#include "editor/main/MainWindowLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace keyloom::editor {
namespace {

constexpr int kWindowWidth = 897;

// Strict comparisons let two places share an edge: a control that starts exactly at its
// neighbour's right() or bottom() does not overlap it.
bool Overlap(ControlPlace a, ControlPlace b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
}

TEST(MainWindowLayout, TheModelPlacesTheKeypadAndItsLeds) {
    struct Case {
        int keys;
        int panel1X;
        bool panel2;
        int led1X;
        bool leds2And3;
    };
    // One row for each model: 24 keys show one panel at x 88 and one LED at 557, while 48 keys
    // move both left, to 18 and 522, and add the second panel and LEDs 2 and 3.
    for (const Case& c : {Case{24, 88, false, 557, false}, Case{48, 18, true, 522, true}}) {
        const KeypadPlacement placement = PlacementFor(c.keys);
        EXPECT_EQ(placement.panels[0].x, c.panel1X) << c.keys;
        EXPECT_TRUE(placement.panelShown[0]);
        EXPECT_EQ(placement.panelShown[1], c.panel2) << c.keys;
        EXPECT_EQ(placement.leds[0].x, c.led1X) << c.keys;
        EXPECT_TRUE(placement.ledShown[0]);
        EXPECT_EQ(placement.ledShown[1], c.leds2And3);
        EXPECT_EQ(placement.ledShown[2], c.leds2And3);
        // Exactly one model button is latched for each count: index 0 for 24 keys, index 1 for 48.
        EXPECT_EQ(placement.modelLatched[0], c.keys == 24);
        EXPECT_EQ(placement.modelLatched[1], c.keys == 48);
        // Nothing shown covers anything else, and everything fits the keypad area. (The hint's label
        // reaches 2 pixels below it, where its centred line leaves it blank.)
        ControlPlace hintLine = placement.hint;
        hintLine.height -= 2;
        std::vector<ControlPlace> shown{hintLine, kModelSwitchLabelPlace};
        for (std::size_t p = 0; p < 2; ++p)
            if (placement.panelShown[p]) shown.push_back(placement.panels[p]);
        // Hidden panels and LEDs stay out of the list, so their places may coincide with those of
        // shown controls.
        for (std::size_t l = 0; l < 3; ++l)
            if (placement.ledShown[l]) shown.push_back(placement.leds[l]);
        for (const ModelButton& button : kModelButtons)
            shown.push_back(button.place);
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_TRUE(shown[i].x >= 0 && shown[i].right() <= kWindowWidth &&
                        shown[i].bottom() <= kKeypadAreaHeight)
                << c.keys << " keys, control " << i;
            // Starting at i + 1 checks each pair once and keeps a control from being compared with
            // itself, which would count as an overlap.
            for (std::size_t j = i + 1; j < shown.size(); ++j)
                EXPECT_FALSE(Overlap(shown[i], shown[j])) << c.keys << " keys, controls " << i << ", " << j;
        }
        // The hint lies under the keypad, as wide as it.
        EXPECT_EQ(placement.hint.x, placement.panels[0].x);
        // The hint ends one pixel before the right edge of the last shown panel, which is
        // panels[1] with 48 keys and panels[0] with 24.
        EXPECT_EQ(placement.hint.right() + 1, placement.panels[c.panel2 ? 1 : 0].right());
    }
    // Any other count is shown as the RK24 is.
    EXPECT_FALSE(PlacementFor(0).panelShown[1]);
}

TEST(MainWindowLayout, ToolBarButtonsSitInOrderAndSayTheirShortcuts) {
    std::set<std::string> names;
    int right = 0;
    for (std::size_t i = 0; i < std::size(kToolBarButtons); ++i) {
        const ToolBarButton& button = kToolBarButtons[i];
        // Entries without a name are skipped, but i still counts them, because ToolBarButtonPlace
        // takes the position in the whole table.
        if (button.name.empty()) continue;
        EXPECT_TRUE(names.insert(std::string(button.name)).second) << button.name;
        const ControlPlace place = ToolBarButtonPlace(i);
        // Table order must be left-to-right order: each button starts beyond the right edge of the
        // one before it, and the first at x 1 or more.
        EXPECT_GT(place.x, right) << button.name;
        EXPECT_LE(place.bottom(), kToolBarHeight) << button.name;
        right = place.right();
    }
    EXPECT_LE(right, kWindowWidth);
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(ToolBarHint(kToolBarButtons[5]), "Undo (Alt+Z)");
    EXPECT_EQ(ToolBarHint(kToolBarButtons[0]), "New");
    // An empty modified text still gets words for a screen reader, while any other text, such as
    // the passing "Saving...", is spoken as it stands.
    EXPECT_EQ(ModifiedAccessibleName(""), "No unsaved changes");
    EXPECT_EQ(ModifiedAccessibleName("Saving..."), "Saving...");
    // Button numbers are not key numbers: button 25 belongs to key 5.
    EXPECT_EQ(KeypadButtonAccessibleName(25), "Key 5");
}

} // namespace
} // namespace keyloom::editor
