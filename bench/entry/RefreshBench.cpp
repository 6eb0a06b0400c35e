// The refresh after an entry into a full level: decode, grid texts, labels and the modifier display.
#include "editor/main/MacroEditor.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace keyloom;

class Document : public editor::MacroDocument {
public:
    definition::KeypadDefinition definition;
    definition::KeypadDefinition& Definition() override { return definition; }
    int SelectedKey() const override { return 0; }
    int CurrentLevel() const override { return 1; }
    void SetCurrentLevel(int) override {}
    bool Modified() const override { return true; }
    void SetModified() override {}
};

// Takes the texts as a window would, without drawing them.
class View : public editor::MacroView, public editor::MessageBoxes {
public:
    editor::GridSelection selection;
    std::vector<std::string> cells = std::vector<std::string>(224);
    editor::GridSelection Selection(int) const override { return selection; }
    void SetSelection(int, editor::GridSelection s) override { selection = s; }
    void ShowMacro(const editor::MacroDisplay& display) override {
        for (std::size_t i = 0; i < display.cells.size(); ++i)
            cells[i] = display.cells[i];
        benchmark::DoNotOptimize(cells.data());
    }
    void SetKeypadCaption(int, const std::string&) override {}
    void SetModifiedText(const std::string&) override {}
    void ShowModifiers(codes::ModifierState state) override { benchmark::DoNotOptimize(state); }
    void ShowLevel(int) override {}
    void ShowRevealCodes(bool) override {}
    void ShowAmount(const std::string&, const std::string&) override {}
    void FocusGrid(int) override {}
    editor::Answer Confirm(const std::string&, editor::ConfirmButtons) override {
        return editor::Answer::Cancel;
    }
    void Warn(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    void ShowError(const std::string&) override {}
};

// 220 bytes of a typical macro: shifted letters, delays, extended keys.
std::vector<std::uint8_t> FullLevel() {
    const std::vector<std::uint8_t> pattern{0x12, 0x1C, 0xF0, 0x12, 0xE2, 0x01, 0x32, 0xE0, 0x75, 0x1B, 0x58};
    std::vector<std::uint8_t> level;
    while (level.size() + pattern.size() <= 220)
        level.insert(level.end(), pattern.begin(), pattern.end());
    while (level.size() < 220)
        level.push_back(0x23);
    return level;
}

void BM_RefreshFullLevel(benchmark::State& state) {
    Document document;
    View view;
    editor::MacroEditor editor(document, view, view);
    document.definition.keys[0].SetCodes(1, FullLevel());
    editor.grid.Refresh();
    editor.grid.SelectionToEnd();
    for (auto _ : state) {
        editor.grid.Refresh();
        editor.grid.ModifierDisplay();
    }
}
BENCHMARK(BM_RefreshFullLevel);

} // namespace
