// A remembered window placement, whatever numbers the settings file holds, put onto the screens.
#include "editor/main/ScreenFit.h"

#include <gtest/gtest.h>

#include <climits>

namespace keyloom::editor {

// EXPECT_EQ needs this to compare placements; all four numbers must match.
bool operator==(const WindowPlacement& a, const WindowPlacement& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}
// GoogleTest calls this for its failure messages, so a placement reads as "460,170 1000x700"
// instead of raw bytes.
void PrintTo(const WindowPlacement& p, std::ostream* os) {
    *os << p.left << "," << p.top << " " << p.width << "x" << p.height;
}

namespace {

TEST(ScreenFit, PlacementIsBoundedToTheScreenItLandsOn) {
    const std::vector<WindowPlacement> one{{0, 0, 1920, 1040}};
    const std::vector<WindowPlacement> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    // The second screen spans x from -1280 to 0, so a negative left is not by itself off the
    // screens.
    const std::vector<WindowPlacement> leftOfPrimary{{0, 0, 1920, 1040}, {-1280, 0, 1280, 1024}};
    // Two rows worked out: "far off, centred" gives (1920 - 1000) / 2 = 460 and (1040 - 700) / 2 =
    // 170. "mostly on the second" spans x 1500 to 2500, 420 pixels on the first screen and 580 on
    // the second, so it moves to x 1920.
    const struct {
        const char* what;
        WindowPlacement wanted;
        std::vector<WindowPlacement> screens;
        WindowPlacement fitted;
    } cases[] = {
        {"fits as it is", {100, 50, 1000, 700}, one, {100, 50, 1000, 700}},
        {"largest size", {0, 0, INT_MAX, INT_MAX}, one, {0, 0, 1920, 1040}},
        {"largest everything", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, one, {0, 0, 1920, 1040}},
        {"smallest position", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, one, {0, 0, 1920, 1040}},
        {"far off, centred", {-50000, 90000, 1000, 700}, one, {460, 170, 1000, 700}},
        {"partly off, moved on", {1800, 900, 1000, 700}, one, {920, 340, 1000, 700}},
        {"on the second screen", {2000, 100, 1000, 600}, two, {2000, 100, 1000, 600}},
        {"mostly on the second", {1500, 100, 1000, 600}, two, {1920, 100, 1000, 600}},
        {"second screen's size", {2000, 0, 3000, 3000}, two, {1920, 0, 1280, 1000}},
        {"left of the primary", {-1100, 50, 1000, 600}, leftOfPrimary, {-1100, 50, 1000, 600}},
        {"below the minimum", {10, 10, 200, 100}, one, {10, 10, 900, 500}},
        {"screen below the minimum", {100, 100, 2000, 2000}, {{0, 0, 800, 480}}, {0, 0, 900, 500}},
    };
    // The minimum size is 900 by 500 and wins over a smaller screen, as the last row shows. In the
    // INT_MAX rows left + width does not fit an int, so the edges cannot be worked out in plain
    // int arithmetic.
    for (const auto& c : cases)
        EXPECT_EQ(FitOnScreens(c.wanted, 900, 500, c.screens), c.fitted) << c.what;
}

} // namespace
} // namespace keyloom::editor
