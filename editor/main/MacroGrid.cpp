/*
 * Turns the selected key's record into what the window shows and writes per-level settings back
 * into it. Refresh is the centre: it decodes the current level, gathers cell texts, hints and
 * settings into one display struct and hands that to the view. The check box and mode setters
 * change the record, mark the document modified and then refresh, in that order, because the
 * refresh reads the modified state. Selection and modifier methods work on the decoder's cells, so
 * they need a refresh after any change of codes or level.
 */
#include "editor/main/MacroGrid.h"

#include "codes/HostTyping.h"
#include "editor/main/CodeHints.h"
#include "editor/main/KeypadLayout.h"
#include "editor/main/LevelPreview.h"
#include "editor/main/LevelTexts.h"

#include <algorithm>
#include <string>

namespace keyloom::editor {

namespace {

constexpr int kEnterKey = 13;

} // namespace

std::string LevelTabCaption(int level) {
    return "Level " + std::to_string(level) + "          ";
}

std::string GridAccessibleName(int level) {
    return "Key codes of level " + std::to_string(level);
}

std::string MacroHeader(int keyIndex, int level) {
    return "Key Codes for Key " + std::to_string(keyIndex + 1) + ", Level " + std::to_string(level);
}

std::string GridCellHint(const layouts::HostLayout& layout, const codes::MacroCell& cell) {
    // The count is cut to the array's size before it becomes a span length: a negative one gives
    // an empty span, and one too large cannot read past the bytes.
    const auto count =
        static_cast<std::size_t>(std::clamp(cell.byteCount, 0, static_cast<int>(cell.bytes.size())));
    return codes::TypesHintOfCode(layout, std::span(cell.bytes.data(), count));
}

MacroGrid::MacroGrid(MacroDocument& document, MacroView& view) : document_(document), view_(view) {
    cellTexts_.reserve(definition::kLevel1MaxBytes);
}

void MacroGrid::Refresh() {
    if (refreshing_) return;
    refreshing_ = true;

    const int level = document_.CurrentLevel();
    definition::KeypadDefinition& definition = document_.Definition();
    definition::KeyRecord& key = document_.SelectedRecord();
    const int capacity = key.Room(level);

    const layouts::HostLayout& layout = layouts::LayoutOrDefault(definition.Host_Keyboard_Layout);
    // Compared by address, so the on-screen keyboard gets new captions only when the layout
    // changes. The pointer starts null, which makes the first refresh show them.
    if (&layout != shownLayout_) {
        shownLayout_ = &layout;
        view_.ShowHostLayout(layout);
    }

    MacroDisplay display;
    display.level = level;
    display.header = MacroHeader(document_.SelectedKey(), level);

    shownLength_ = decoder_.Decode(key.Codes(level));
    cellTexts_.clear();
    cellHints_.clear();
    for (int i = 0; i < decoder_.CellCount(); ++i) {
        cellTexts_.push_back(decoder_.CellText(i, revealCodes_));
        cellHints_.push_back(GridCellHint(layout, decoder_.Cells()[static_cast<std::size_t>(i)]));
    }
    // The spans are taken once both vectors are full, since a push_back that reallocates would
    // leave them dangling.
    display.cells = cellTexts_;
    display.cellHints = cellHints_;

    display.lengthText =
        "Length of key data = " + std::to_string(shownLength_) + " of " + std::to_string(capacity);
    display.barMaximum = capacity;
    display.barValue = shownLength_;
    display.description = key.Name(level);
    display.autoRepeat = key.AutoRepeat(level) != 0;
    display.macroMode = key.MacroMode(level);

    view_.ShowMacro(display);
    view_.ShowPreview(PreviewOfLevel(definition, document_.SelectedKey(), level));

    const int keyCount = std::clamp(definition.Number_Of_Keys, 0, definition::kMaxKeys);
    // The faces of all keys are redone, not just the selected one's, because each depends on the
    // current level.
    for (int i = 0; i < keyCount; ++i)
        view_.ShowKeypadKey(ButtonOfKey(keyCount, i),
                            KeypadKeyFaceOf(definition, i, document_.CurrentLevel()));
    view_.SetModifiedText(document_.Modified() ? std::string(kModifiedText) : std::string());
    refreshing_ = false;
}

void MacroGrid::SelectionToEnd() {
    // With 10 cells this selects index 10, row 1 and column 2, the free cell after the last code.
    view_.SetSelection(document_.CurrentLevel(), GridSelection::OfCell(decoder_.CellCount()));
}

int MacroGrid::SelectedOrLastCell() const {
    return std::min(SelectedCell(), decoder_.CellCount() - 1);
}

void MacroGrid::ModifierDisplay() {
    view_.ShowModifiers(decoder_.ModifiersAtCell(SelectedOrLastCell()));
}

void MacroGrid::SwitchLevel(int level) {
    // The level is set first because the next calls read it. The refresh then supplies the cell
    // count that SelectionToEnd needs, and ModifierDisplay reads the selection that leaves behind.
    document_.SetCurrentLevel(level);
    Refresh();
    SelectionToEnd();
    ModifierDisplay();
    view_.ReturnFocus(level);
    view_.ShowLevel(level);
}

void MacroGrid::SetRevealCodes(int level, bool on) {
    // One flag serves both levels; the level passed in only decides where the focus returns. The
    // record is untouched, so nothing is marked modified.
    revealCodes_ = on;
    view_.ShowRevealCodes(on);
    Refresh();
    view_.ReturnFocus(level);
}

void MacroGrid::SetAutoRepeat(int level, bool on) {
    // A change reported while a refresh fills the controls is not the user's, and must not become
    // an undo step.
    if (refreshing_) return;
    document_.SelectedRecord().AutoRepeat(level) = on ? 1 : 0;
    document_.SetModified();
    Refresh();
    view_.ReturnFocus(level);
}

void MacroGrid::SetMacroMode(int level, int mode) {
    if (refreshing_) return;
    document_.SelectedRecord().MacroMode(level) = mode;
    document_.SetModified();
    Refresh();
    view_.ReturnFocus(level);
}

void MacroGrid::SetDescription(int level, std::string_view text) {
    if (refreshing_) return;
    std::string& name = document_.SelectedRecord().Name(level);
    // A key-up that left the text as it was, such as a cursor key's, must not mark the definition
    // modified.
    if (name == text) return;
    name = text;
    document_.SetDescriptionModified();
    // No refresh: it would set the edit's text again and move its cursor.
    view_.SetModifiedText(std::string(kModifiedText));
    const definition::KeypadDefinition& definition = document_.Definition();
    const int keyCount = std::clamp(definition.Number_Of_Keys, 0, definition::kMaxKeys);
    // A selected key beyond the keypad's key count has no button to redraw.
    if (document_.SelectedKey() < keyCount)
        view_.ShowKeypadKey(ButtonOfKey(keyCount, document_.SelectedKey()),
                            KeypadKeyFaceOf(definition, document_.SelectedKey(), level));
}

std::string MacroGrid::KeypadHint(int buttonNumber) const {
    const definition::KeypadDefinition& definition = document_.Definition();
    const int key = KeyOfButton(definition.Number_Of_Keys, buttonNumber);
    // A button that maps to no key of this keypad gets an empty tooltip.
    return key >= 0 && key < definition.Number_Of_Keys ? KeypadKeyHint(definition, key) : std::string();
}

void MacroGrid::DescriptionKeyDown(int level, int keyCode) {
    if (keyCode == kEnterKey) view_.FocusGrid(level);
}

} // namespace keyloom::editor
