#pragma once

#include "codes/MacroDecoder.h"
#include "editor/main/MacroView.h"
#include "layouts/HostLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

// The macro grid view: builds what the window shows of the selected key from the definition, and
// handles the per-level settings, level switching and Reveal Codes.
class MacroGrid {
public:
    MacroGrid(MacroDocument& document, MacroView& view);

    // Rebuilds the whole view from the definition; does nothing while a refresh runs.
    void Refresh();
    // Puts the current grid's selection on the cell after the last code.
    void SelectionToEnd();
    // Shows the modifier state at the selected cell.
    void ModifierDisplay();
    void FocusCurrentGrid() { view_.ReturnFocus(document_.CurrentLevel()); }
    int CurrentLevel() const { return document_.CurrentLevel(); }

    // tabLevel1Click / tabLevel2Click.
    void SwitchLevel(int level);
    // cboxRevealCodes1Change / cboxRevealCodes2Change.
    void SetRevealCodes(int level, bool on);
    // cboxAutoRepeatL1Change / cboxAutoRepeatL2Change.
    void SetAutoRepeat(int level, bool on);
    // comboMacroMode1Change / comboMacroMode2Change.
    void SetMacroMode(int level, int mode);
    // edDescription1KeyUp / edDescription2KeyUp: the edit's whole text. A changed description marks the
    // definition modified, so closing asks before it is lost.
    void SetDescription(int level, std::string_view text);
    // edDescription1KeyDown / edDescription2KeyDown: Enter sends the focus back to the grid.
    void DescriptionKeyDown(int level, int keyCode);
    // StringGridClick.
    void CellChosen() { ModifierDisplay(); }
    // The tooltip of keypad button 1..48: the number, description and first codes of the key it shows.
    std::string KeypadHint(int buttonNumber) const;

    bool RevealCodes() const { return revealCodes_; }
    // The cells of the shown level as the last refresh decoded them.
    const codes::MacroDecoder& Decoder() const { return decoder_; }
    int CellCount() const { return decoder_.CellCount(); }
    // The byte count the last refresh showed (0 for a level with a byte that is no code).
    int ShownLength() const { return shownLength_; }
    // The selected cell index of the current level's grid.
    int SelectedCell() const { return view_.Selection(document_.CurrentLevel()).Index(); }
    // The selected cell, or the last cell when the selection lies beyond it (-1 for an empty level).
    int SelectedOrLastCell() const;

private:
    MacroDocument& document_;
    MacroView& view_;
    codes::MacroDecoder decoder_;
    bool revealCodes_ = false;
    bool refreshing_ = false;
    int shownLength_ = 0;
    std::vector<std::string_view> cellTexts_;
    std::vector<std::string> cellHints_;
    const layouts::HostLayout* shownLayout_ = nullptr;
};

} // namespace keyloom::editor
