#pragma once

#include "editor/main/MacroView.h"

#include <string>

namespace keyloom::editor {

// The main window's frame on the desktop, remembered between runs; a width or height of 0 is none.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The main window as the controller sees it. Each call shows state the controller already holds; the
// window keeps no rule of its own. The macro editing's part of it is the MacroView.
class EditorView : public MacroView {
public:
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetFileNameText(const std::string& text) = 0; // lblFilename
    // Draws the window at once, so that "Saving..." shows while files are written.
    virtual void RepaintNow() = 0;

    // Model buttons latched for n, keypad panels and LED buttons placed for n keys.
    virtual void ShowModel(int numberOfKeys) = 0;
    // The keypad button (1 to 48) shown pressed.
    virtual void ShowKeyPressed(int buttonNumber) = 0;
    // The Help menu at the mouse pointer, a little above it.
    virtual void PopupHelpMenu() = 0;
    // Whether Undo and Redo can be chosen.
    virtual void ShowUndoRedo(bool canUndo, bool canRedo) = 0;
    // The definition and its flash image were written (Save, Save As): a page hands them to the files
    // the user keeps; a desktop window has nothing to do.
    virtual void ShowFilesWritten(const std::string& definitionPath, const std::string& flashImagePath) {
        (void)definitionPath;
        (void)flashImagePath;
    }
    virtual WindowPlacement Placement() const = 0;
    // Puts the window where it was; the window keeps it on a screen and at least its smallest size.
    virtual void Place(const WindowPlacement& placement) = 0;
};

} // namespace keyloom::editor
