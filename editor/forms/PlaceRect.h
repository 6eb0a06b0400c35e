#pragma once

#include "editor/main/ControlPlace.h"

#include <QRect>

namespace keyloom::editor::forms {

// A place the core gives a control, as the toolkit's rectangle.
inline QRect RectOf(const editor::ControlPlace& place) {
    return {place.x, place.y, place.width, place.height};
}

} // namespace keyloom::editor::forms
