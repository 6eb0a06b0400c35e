#pragma once

#include "editor/main/EditorView.h"

#include <vector>

namespace keyloom::editor {

// Where a remembered placement puts the window: on the screen (an available area, placed as a window
// is) that holds most of it, or the first one when none holds any of it; no larger than that area
// and no smaller than the minimum, and moved wholly onto it. The settings file may hold any numbers.
WindowPlacement FitOnScreens(const WindowPlacement& wanted, int minimumWidth, int minimumHeight,
                             const std::vector<WindowPlacement>& screens);

} // namespace keyloom::editor
