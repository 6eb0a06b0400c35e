/*
 * Runs a real macro editor on a fake document and a fake window. A test writes bytes straight into
 * the selected key and calls Show so that the grid takes them in. It then acts through the editor
 * and reads back the key's bytes and the view.
 */
#pragma once

#include "tests/entry/FakeMacroWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace keyloom::editor::test {

using Bytes = std::vector<std::uint8_t>;

class EditorFixture : public ::testing::Test {
protected:
    FakeDocument document;
    FakeView view;
    // Declared last because it is built on document and view; the one view serves as both window
    // and message boxes.
    MacroEditor editor{document, view, view};

    definition::KeyRecord& Key() {
        return document.definition.keys[static_cast<std::size_t>(document.selectedKey)];
    }
    void SetLevel(int level, const Bytes& bytes) { Key().SetCodes(level, bytes); }
    // Cut to Length, so that only the bytes in use are compared.
    Bytes Level(int level) {
        const auto codes = Key().Codes(level);
        return Bytes(codes.begin(), codes.begin() + Key().Length(level));
    }
    // Shows the level as the window would after selecting the key, with the selection at its end.
    void Show(int level = 1) {
        document.currentLevel = level;
        editor.grid.Refresh();
        editor.grid.SelectionToEnd();
    }
    void Select(int cell) { view.selection[document.currentLevel] = GridSelection::OfCell(cell); }
    GridSelection Selection() const { return view.selection[document.currentLevel]; }
};

inline Bytes Repeat(std::uint8_t byte, int count) {
    return Bytes(static_cast<std::size_t>(count), byte);
}
inline Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace keyloom::editor::test
