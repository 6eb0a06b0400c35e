#include "editor/tools/PropertiesModel.h"
#include "layouts/HostLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

using keyloom::definition::GlobalParameters;
using keyloom::editor::tools::LayoutChoice;
using keyloom::editor::tools::PropertiesModel;
using keyloom::editor::tools::PropertiesShown;

namespace {

GlobalParameters Globals(int rollover, int pacing, int led1, int led2, int led3, int device) {
    GlobalParameters g;
    g.Key_Roll_Over = rollover;
    g.Character_Pacing = pacing;
    g.LED_Function = led1;
    g.LED2_Function = led2;
    g.LED3_Function = led3;
    g.USB_Device_Type = device;
    return g;
}

class PropertiesModelTest : public ::testing::Test {
protected:
    // Shows the dialog for the globals; the controls then show what Show handed over.
    PropertiesShown Show(int numberOfKeys = 48) {
        PropertiesShown shown;
        model.Show(globals, numberOfKeys, hostLayout, [&](const PropertiesShown& s) {
            shown = s;
            // Filling the controls fires their change events, which must not count.
            model.MarkChanged();
            model.SelectDeviceType(3);
        });
        return shown;
    }

    GlobalParameters globals = Globals(4, 3, 1, 2, 6, 11);
    std::string hostLayout;
    PropertiesModel model;

    // Shows the dialog, chooses the layout of that name in the box and presses OK; whether that changed
    // the layout the definition names.
    bool ChooseLayout(std::string_view name) {
        PropertiesShown shown = Show();
        const auto& choices = model.layoutChoices();
        const auto found = std::find_if(choices.begin(), choices.end(),
                                        [name](const LayoutChoice& choice) { return choice.name == name; });
        EXPECT_NE(found, choices.end()) << name;
        shown.hostLayout = static_cast<int>(found - choices.begin());
        return model.ApplyHostLayout(shown, hostLayout);
    }
};

TEST_F(PropertiesModelTest, ShowsStoredValuesAndIgnoresChangesWhileLoading) {
    const auto shown = Show();
    EXPECT_EQ(shown.rollover, 4);
    EXPECT_EQ(shown.charPacingMs, 6);
    EXPECT_EQ(shown.ledItems, (std::array<int, 3>{1, 2, 6}));
    EXPECT_EQ(shown.deviceButton, 11);
    EXPECT_TRUE(shown.led2And3Enabled);
    EXPECT_FALSE(model.loading());
    EXPECT_FALSE(model.changed());
    EXPECT_EQ(model.chosenDeviceType(), 11);
}

TEST_F(PropertiesModelTest, ShownValuesAreClampedAsTheControlsClampThem) {
    struct Case {
        GlobalParameters stored;
        int numberOfKeys;
        PropertiesShown expected;
    };
    const Case cases[] = {
        {Globals(0, -3, -1, 7, 3, 3), 24, {1, 0, {-1, -1, 3}, 3, false}},
        {Globals(99, 11, 0, 6, 0, 12), 48, {16, 20, {0, 6, 0}, 12, true}},
        {Globals(16, std::numeric_limits<std::int32_t>::max(), 6, 5, 4, 7),
         48,
         {16, 20, {6, 5, 4}, 11, true}},
        {Globals(1, std::numeric_limits<std::int32_t>::min(), 2, 2, 2, 0), 24, {1, 0, {2, 2, 2}, 11, false}},
    };
    for (const auto& c : cases) {
        globals = c.stored;
        const auto shown = Show(c.numberOfKeys);
        EXPECT_EQ(shown.rollover, c.expected.rollover);
        EXPECT_EQ(shown.charPacingMs, c.expected.charPacingMs);
        EXPECT_EQ(shown.ledItems, c.expected.ledItems);
        EXPECT_EQ(shown.deviceButton, c.expected.deviceButton);
        EXPECT_EQ(shown.led2And3Enabled, c.expected.led2And3Enabled);
        EXPECT_EQ(model.chosenDeviceType(), c.stored.USB_Device_Type);
    }
}

TEST_F(PropertiesModelTest, OkWithoutChangeStoresNothing) {
    const GlobalParameters before = Globals(0, 30, 9, 2, 6, 7); // values the controls cannot show
    globals = before;
    auto shown = Show();
    EXPECT_FALSE(model.Apply(shown, globals));
    EXPECT_TRUE(globals == before);
}

TEST_F(PropertiesModelTest, AChangeUndoneStillStoresAllSixValues) {
    auto shown = Show();
    shown.rollover = 5;
    model.MarkChanged();
    shown.rollover = 4;
    model.MarkChanged();
    shown.charPacingMs = 5; // an odd number typed in loses its remainder
    EXPECT_TRUE(model.Apply(shown, globals));
    EXPECT_TRUE(globals == Globals(4, 2, 1, 2, 6, 11));
}

TEST_F(PropertiesModelTest, DeviceTypeClicks) {
    Show();
    model.SelectDeviceType(11); // the button already selected
    EXPECT_FALSE(model.changed());
    model.SelectDeviceType(3);
    EXPECT_TRUE(model.changed());
    EXPECT_EQ(model.chosenDeviceType(), 3);

    Show();
    model.ChooseKeyboardMouse();
    EXPECT_TRUE(model.changed());
    EXPECT_EQ(model.chosenDeviceType(), 12);

    globals.USB_Device_Type = 12;
    Show();
    model.ChooseKeyboardMouse();
    EXPECT_FALSE(model.changed());
}

TEST_F(PropertiesModelTest, UnusualDeviceTypeAndUnknownLedFunctionSurviveOk) {
    globals = Globals(2, 1, 9, 2, 4, 7);
    auto shown = Show(24);
    EXPECT_EQ(shown.deviceButton, 11);
    EXPECT_EQ(shown.ledItems[0], -1);
    shown.rollover = 3;
    model.MarkChanged();
    ASSERT_TRUE(model.Apply(shown, globals));
    // LED 2 and 3 are disabled with 24 keys yet written back as loaded.
    EXPECT_TRUE(globals == Globals(3, 1, 9, 2, 4, 7));

    // Clicking "Multimedia Keyboard", already shown selected, replaces the unusual value.
    shown = Show();
    model.SelectDeviceType(11);
    ASSERT_TRUE(model.Apply(shown, globals));
    EXPECT_EQ(globals.USB_Device_Type, 11);
}

// Whatever a file holds, the dialog shows one of its three buttons chosen.
TEST_F(PropertiesModelTest, EveryStoredDeviceTypeShowsOneOfTheButtons) {
    for (const std::int32_t stored : {3, 11, 12, 0, 2, 99, -1}) {
        globals.USB_Device_Type = stored;
        const int shown = Show().deviceButton;
        int buttons = 0;
        for (const auto& button : keyloom::editor::tools::kDeviceTypeButtons)
            buttons += button.deviceType == shown ? 1 : 0;
        EXPECT_EQ(buttons, 1) << stored;
    }
}

TEST_F(PropertiesModelTest, EachShowingStartsUnchanged) {
    Show();
    model.MarkChanged();
    EXPECT_TRUE(model.changed());
    Show();
    EXPECT_FALSE(model.changed());
}

// The layout box lists every layout by its description, alphabetically, and shows the one in force.
TEST_F(PropertiesModelTest, LayoutBoxShowsTheLayoutInForce) {
    const PropertiesShown shown = Show();
    const auto& choices = model.layoutChoices();
    ASSERT_EQ(choices.size(), keyloom::layouts::Layouts().size());
    EXPECT_TRUE(std::is_sorted(choices.begin(), choices.end(),
                               [](const LayoutChoice& a, const LayoutChoice& b) { return a.text < b.text; }));
    EXPECT_EQ(choices[static_cast<std::size_t>(shown.hostLayout)], (LayoutChoice{"us", "English (US)"}));
    hostLayout = "ch(fr)";
    EXPECT_EQ(model.layoutChoices()[static_cast<std::size_t>(Show().hostLayout)].text,
              "French (Switzerland)");
}

// Choosing a layout is a change only where it puts another layout in force: "us" for none named is not,
// and a name the tables do not have stays until another is chosen.
TEST_F(PropertiesModelTest, ChoosingALayoutChangesOnlyWhatItChanges) {
    EXPECT_FALSE(ChooseLayout("us"));
    EXPECT_EQ(hostLayout, "");
    EXPECT_TRUE(ChooseLayout("de"));
    EXPECT_EQ(hostLayout, "de");
    EXPECT_FALSE(ChooseLayout("de"));
    EXPECT_TRUE(ChooseLayout("us"));
    EXPECT_EQ(hostLayout, "us");

    hostLayout = "mars";
    const PropertiesShown shown = Show();
    EXPECT_EQ(shown.hostLayout, 0);
    EXPECT_EQ(model.layoutChoices().front(), (LayoutChoice{"mars", "mars (not known here)"}));
    EXPECT_FALSE(model.ApplyHostLayout(shown, hostLayout));
    EXPECT_EQ(hostLayout, "mars");
    EXPECT_TRUE(ChooseLayout("us"));
    EXPECT_EQ(hostLayout, "us");
}

} // namespace
