/*
 * Stands in for the document and the window of the macro editor, so that tests run without either.
 * The document hands out its own definition by reference and keeps plain state that tests may also
 * set directly. The view stores what the editor last showed, overwriting earlier values, while
 * warnings and messages pile up in order. Selections go both ways: the editor reads back what it
 * or a test stored.
 */
#pragma once

#include "editor/main/LevelPreview.h"
#include "editor/main/MacroEditor.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace keyloom::editor::test {

class FakeDocument : public MacroDocument {
public:
    definition::KeypadDefinition definition;
    int selectedKey = 0;
    int currentLevel = 1;
    bool modified = false;

    definition::KeypadDefinition& Definition() override { return definition; }
    int SelectedKey() const override { return selectedKey; }
    int CurrentLevel() const override { return currentLevel; }
    void SetCurrentLevel(int level) override { currentLevel = level; }
    bool Modified() const override { return modified; }
    // Nothing here clears the flag, so a test that expects no change must start from an unmodified
    // document.
    void SetModified() override { modified = true; }
};

// Keeps what the window would show; onShowMacro lets a test act as the window's change events do while
// a refresh sets the controls.
class FakeView : public MacroView, public platform::MessageBoxes {
public:
    // Indexed by the level itself, without a range check: Level 2 uses the third slot.
    GridSelection selection[3]{};
    int shownLevel = 0;
    std::string header;
    std::vector<std::string> cells;
    std::vector<std::string> cellHints;
    std::string lengthText;
    int barMaximum = -1;
    int barValue = -1;
    std::string description;
    bool autoRepeat = false;
    int macroMode = -1;
    std::map<int, std::string> keyCaptions; // by button
    std::map<int, KeypadKeyFace> keyFaces;
    std::string modifiedText;
    // Not zero, so that a test can tell a shown state of 0 from no call at all.
    codes::ModifierState modifiers = 0xFFFF;
    bool revealShown = false;
    std::string delayText;
    std::string mouseDeltaText;
    int focusedGrid = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> messages;
    std::function<void()> onShowMacro;
    std::string hostLayout; // the name of the layout the keyboard's captions are for
    LevelPreviewDisplay preview;

    GridSelection Selection(int level) const override { return selection[level]; }
    void SetSelection(int level, GridSelection s) override { selection[level] = s; }
    void ShowMacro(const MacroDisplay& d) override {
        shownLevel = d.level;
        header = d.header;
        cells.assign(d.cells.begin(), d.cells.end());
        cellHints.assign(d.cellHints.begin(), d.cellHints.end());
        lengthText = d.lengthText;
        barMaximum = d.barMaximum;
        barValue = d.barValue;
        description = d.description;
        autoRepeat = d.autoRepeat;
        macroMode = d.macroMode;
        // Called last, so the callback already sees the new values while the editor's refresh is
        // still running; an empty function is skipped, as calling it would throw.
        if (onShowMacro) onShowMacro();
    }
    void ShowKeypadKey(int button, const KeypadKeyFace& face) override {
        keyCaptions[button] = face.caption;
        keyFaces[button] = face;
    }
    void SetModifiedText(const std::string& text) override { modifiedText = text; }
    void ShowModifiers(codes::ModifierState state) override { modifiers = state; }
    void ShowLevel(int) override {}
    void ShowRevealCodes(bool on) override { revealShown = on; }
    void ShowAmount(const std::string& delay, const std::string& delta) override {
        delayText = delay;
        mouseDeltaText = delta;
    }
    void FocusGrid(int level) override { focusedGrid = level; }
    void ShowHostLayout(const layouts::HostLayout& layout) override {
        hostLayout = std::string(layout.name());
    }
    void ShowPreview(const LevelPreviewDisplay& shown) override { preview = shown; }
    // Answers every question as if the user had cancelled, and records nothing.
    platform::Answer Ask(const std::string&, const std::string&, platform::ConfirmButtons) override {
        return platform::Answer::Cancel;
    }
    // Splits by icon: warnings go to one list, everything else to messages; the title is dropped.
    void Show(const std::string& text, const std::string&, platform::BoxIcon icon) override {
        (icon == platform::BoxIcon::Warning ? warnings : messages).push_back(text);
    }
};

} // namespace keyloom::editor::test
