#pragma once

#include "codes/ModifierState.h"
#include "definition/KeypadDefinition.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keyloom::layouts {
class HostLayout;
}

namespace keyloom::editor {

struct LevelPreviewDisplay;

// Both macro grids have 8 columns of 28 rows; cell i sits in row i / 8, column i % 8.
inline constexpr int kGridColumns = 8;
inline constexpr int kGridRows = 28;

struct GridSelection {
    int row = 0;
    int column = 0;

    constexpr int Index() const { return row * kGridColumns + column; }
    static constexpr GridSelection OfCell(int cell) { return {cell / kGridColumns, cell % kGridColumns}; }
    friend constexpr bool operator==(GridSelection, GridSelection) = default;
};

// The document the macro editing works on: the one definition and the editing position. The document
// control owns all of it.
class MacroDocument {
public:
    virtual ~MacroDocument() = default;
    virtual definition::KeypadDefinition& Definition() = 0;
    virtual int SelectedKey() const = 0;
    virtual int CurrentLevel() const = 0; // 1 or 2
    virtual void SetCurrentLevel(int level) = 0;
    virtual bool Modified() const = 0;
    // Marks unsaved changes after an edit; each call is one undo step.
    virtual void SetModified() = 0;
    // The same for a keystroke in a description: the keystrokes in one description make one step.
    virtual void SetDescriptionModified() { SetModified(); }
    // The edits between these make one undo step (a double click, a typed phrase).
    virtual void BeginEditStep() {}
    virtual void EndEditStep() {}

    definition::KeyRecord& SelectedRecord() {
        return Definition().keys[static_cast<std::size_t>(SelectedKey())];
    }
};

// One undo step around a scope of edits.
class EditStep {
public:
    explicit EditStep(MacroDocument& document) : document_(document) { document_.BeginEditStep(); }
    ~EditStep() { document_.EndEditStep(); }
    EditStep(const EditStep&) = delete;
    EditStep& operator=(const EditStep&) = delete;

private:
    MacroDocument& document_;
};

// Everything one refresh shows. The views point into the editor's own data and stay valid until the
// next refresh.
struct MacroDisplay {
    int level = 1;      // the current level: its grid gets the cells, the other grid is cleared
    std::string header; // both headers
    std::span<const std::string_view> cells;
    // Beside each cell, what its key types on the host layout ("Types z, Shift Z"); empty for the others.
    std::span<const std::string> cellHints;
    // Of the current level only.
    std::string lengthText;
    int barMaximum = 0;
    int barValue = 0;
    std::string_view description;
    bool autoRepeat = false;
    int macroMode = 0;
};

inline constexpr std::string_view kModifiedText = "Modified"; // lblModified while changes are unsaved

// The on-screen picture of the modifier state at the selected cell.
inline constexpr std::uint32_t kCapsLockOnColour = 0xFFADFF2F;  // green-yellow
inline constexpr std::uint32_t kCapsLockOffColour = 0xFFA9A9A9; // dark grey
constexpr std::uint32_t CapsLockColour(codes::ModifierState state) {
    return (state & codes::modifier::CapsLock) ? kCapsLockOnColour : kCapsLockOffColour;
}

// What a keypad button shows for its key on the shown level.
struct KeypadKeyFace {
    int number = 0;             // the key's number as the user knows it (key index + 1)
    std::string caption;        // "S" (Level Shift), "T" (Level Toggle) or nothing
    std::string text;           // the level's description, or its first codes by name
    std::string accessibleName; // "Key 5 (Level Shift): Volume"
    std::string hint;           // the tooltip: both levels' first codes
};

// What the main window shows of the macro editing; EditorWindow implements it, tests fake it.
class MacroView {
public:
    virtual ~MacroView() = default;
    // The grid's selection; each grid keeps its own.
    virtual GridSelection Selection(int level) const = 0;
    virtual void SetSelection(int level, GridSelection selection) = 0;
    virtual void ShowMacro(const MacroDisplay& display) = 0;
    // What a keypad button (1 to 48) shows of its key.
    virtual void ShowKeypadKey(int buttonNumber, const KeypadKeyFace& face) = 0;
    virtual void SetModifiedText(const std::string& text) = 0; // lblModified
    // Down or up pictures of the eight modifier keys and the Caps Lock colour.
    virtual void ShowModifiers(codes::ModifierState state) = 0;
    // The level's tab made active (without running its click handler) and the level's keypad pictures.
    virtual void ShowLevel(int level) = 0;
    virtual void ShowRevealCodes(bool on) = 0; // both check boxes, without running their handlers
    virtual void ShowAmount(const std::string& delayText, const std::string& mouseDeltaText) = 0;
    virtual void FocusGrid(int level) = 0;
    // The on-screen keyboard's captions and hints for the layout of the computer the keypad is for.
    virtual void ShowHostLayout(const layouts::HostLayout& layout) = 0;
    // What that computer receives from the shown key and level.
    virtual void ShowPreview(const LevelPreviewDisplay& preview) = 0;
    // After an action of the user's: the grid, where typing goes on; but a control the user works on by
    // keyboard keeps the focus, so that the next key press goes on from there.
    virtual void ReturnFocus(int level) { FocusGrid(level); }
};

} // namespace keyloom::editor
