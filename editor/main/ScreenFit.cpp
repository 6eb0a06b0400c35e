#include "editor/main/ScreenFit.h"

#include <algorithm>
#include <cstdint>

namespace keyloom::editor {

namespace {

// Wide enough that a position plus a size of any int never overflows.
std::int64_t Overlap(std::int64_t start, std::int64_t length, std::int64_t areaStart,
                     std::int64_t areaLength) {
    return std::max<std::int64_t>(0, std::min(start + length, areaStart + areaLength) -
                                         std::max(start, areaStart));
}

// A length no smaller than the minimum and, unless the minimum is larger, no larger than the area; its
// start moved so that it lies within the area where it fits.
void Fit(int& start, int& length, int minimum, int areaStart, int areaLength) {
    length = std::max(std::min(length, areaLength), minimum);
    const std::int64_t last = std::int64_t{areaStart} + areaLength - length;
    start =
        static_cast<int>(std::clamp<std::int64_t>(start, areaStart, std::max<std::int64_t>(areaStart, last)));
}

} // namespace

WindowPlacement FitOnScreens(const WindowPlacement& wanted, int minimumWidth, int minimumHeight,
                             const std::vector<WindowPlacement>& screens) {
    WindowPlacement fitted = wanted;
    if (screens.empty()) {
        fitted.width = std::max(fitted.width, minimumWidth);
        fitted.height = std::max(fitted.height, minimumHeight);
        return fitted;
    }
    const WindowPlacement* best = nullptr;
    std::int64_t bestArea = 0;
    for (const WindowPlacement& screen : screens) {
        const std::int64_t area = Overlap(wanted.left, wanted.width, screen.left, screen.width) *
                                  Overlap(wanted.top, wanted.height, screen.top, screen.height);
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    const WindowPlacement& screen = best ? *best : screens.front();
    if (!best) {
        // Off every screen: centred on the first one.
        fitted.left =
            screen.left + (screen.width - std::min(std::max(wanted.width, minimumWidth), screen.width)) / 2;
        fitted.top = screen.top +
                     (screen.height - std::min(std::max(wanted.height, minimumHeight), screen.height)) / 2;
    }
    Fit(fitted.left, fitted.width, minimumWidth, screen.left, screen.width);
    Fit(fitted.top, fitted.height, minimumHeight, screen.top, screen.height);
    return fitted;
}

} // namespace keyloom::editor
