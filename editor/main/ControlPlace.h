#pragma once

namespace keyloom::editor {

// Where a control sits in its panel, in pixels at the window's own scale.
struct ControlPlace {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr int right() const { return x + width; }
    constexpr int bottom() const { return y + height; }
    friend constexpr bool operator==(ControlPlace, ControlPlace) = default;
};

} // namespace keyloom::editor
