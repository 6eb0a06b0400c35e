#pragma once

#include "editor/main/HeldModifiers.h"
#include "editor/main/KeyOptions.h"
#include "editor/main/MacroEntry.h"
#include "editor/main/MacroGrid.h"
#include "editor/main/MacroView.h"

namespace keyloom::editor {

// The macro editing of the main window in one piece: the grid view, the held modifier flags, the key
// options and the code entry, all over one document, one view and the message boxes.
struct MacroEditor {
    MacroEditor(MacroDocument& document, MacroView& view, platform::MessageBoxes& boxes)
        : grid(document, view), keyOptions(document, view, boxes, grid, held),
          entry(document, view, boxes, grid, held, keyOptions) {}
    MacroEditor(const MacroEditor&) = delete;
    MacroEditor& operator=(const MacroEditor&) = delete;

    MacroGrid grid;
    HeldModifiers held;
    KeyOptions keyOptions;
    MacroEntry entry;
};

} // namespace keyloom::editor
