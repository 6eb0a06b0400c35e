// Runs editing operations in any order on levels holding any bytes, as a file may bring them: no
// operation may read or write past a level, and the room rules must hold after every entry.
#include "tests/entry/FakeMacroWindow.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    editor::test::FakeDocument document;
    editor::test::FakeView view;
    editor::MacroEditor editor(document, view, view);
    // The first bytes fill both levels of key 0 as a file might.
    const std::size_t level1 = std::min<std::size_t>(data[0], size - 2);
    definition::KeyRecord& key = document.definition.keys[0];
    key.SetCodes(1, std::span(data + 2, level1));
    const std::size_t level2 = std::min<std::size_t>(data[1] % 112, size - 2 - level1);
    key.SetCodes(2, std::span(data + 2 + level1, level2));
    editor.grid.Refresh();

    for (std::size_t i = 2 + level1 + level2; i + 1 < size; i += 2) {
        const int argument = data[i + 1];
        const int level = document.currentLevel;
        const bool couldAdd = key.Length(level) <= key.Room(level);
        switch (data[i] % 16) {
        case 0:
            editor.entry.EnterKey(argument);
            break;
        case 1:
            editor.entry.ToggleModifier(argument % 2 ? 42 : 87);
            break;
        case 2:
            editor.entry.GridKeyDown(argument, 0);
            break;
        case 3:
            editor.entry.GridKeyDown(0, static_cast<char32_t>(argument));
            break;
        case 4:
            editor.entry.GridKeyUp(argument);
            break;
        case 5:
            editor.entry.EnterMouseButton(1163 + argument % 5);
            break;
        case 6:
            editor.entry.EnterMouseMove(0x90 + argument % 6);
            break;
        case 7:
            editor.entry.TrackBarChange(argument);
            editor.entry.EnterDelay();
            break;
        case 8:
            view.selection[level] = editor::GridSelection::OfCell(argument % 224);
            editor.grid.ModifierDisplay();
            break;
        case 9:
            editor.keyOptions.EraseSelected(level);
            break;
        case 10:
            editor.keyOptions.EraseAll(level);
            break;
        case 11:
            editor.keyOptions.CopyKeyMacro();
            break;
        case 12:
            editor.keyOptions.PasteKeyMacro();
            break;
        case 13:
            editor.grid.SwitchLevel(argument % 2 + 1);
            break;
        case 14:
            editor.grid.SetRevealCodes(level, argument % 2);
            break;
        case 15:
            editor.keyOptions.SetKeyType(argument % 3);
            break;
        }
        // An entry never takes a level past its room; a level that was already past it (from a file)
        // can only shrink.
        if (couldAdd && key.Length(level) > key.Room(level)) std::abort();
        if (key.Codes(1)[220] != 0 || key.Codes(2)[111] != 0) std::abort();
        for (const editor::GridSelection s : view.selection)
            if (s.row < 0 || s.row >= editor::kGridRows || s.column < 0 || s.column >= editor::kGridColumns)
                std::abort();
    }
    return 0;
}
