#include "editor/main/LabelSheet.h"

#include "codes/MacroDecoder.h"

#include <algorithm>

namespace keyloom::editor {

namespace {

constexpr int kRows = 6;
constexpr int kHalfColumns = 4;
// Between the halves of the RK48, between levels, and the heading's height.
constexpr double kHalfGapMm = 4.0;
constexpr double kBlockGapMm = 8.0;
constexpr double kHeadingMm = 7.0;

std::string LabelText(const definition::KeyRecord& key, int level) {
    const std::string& description = level == 2 ? key.Level_2_Name : key.Level_1_Name;
    if (!description.empty()) return description;
    codes::MacroDecoder decoder;
    decoder.Decode(key.Codes(level));
    std::string names;
    for (const codes::MacroCell& cell : decoder.Cells())
        names += (names.empty() ? "" : " ") + cell.name;
    if (!names.empty()) return names;
    if (key.KeyType == definition::kLevelShift) return "Level Shift";
    if (key.KeyType == definition::kLevelToggle) return "Level Toggle";
    return {};
}

} // namespace

LabelSheet LayOutLabelSheet(const definition::KeypadDefinition& definition,
                            const LabelSheetOptions& options) {
    LabelSheet sheet;
    sheet.labelMm = options.size == LabelSize::Small ? kSmallLabelMm : kLargeLabelMm;
    const int keyCount = std::clamp(definition.Number_Of_Keys, 0, definition::kMaxKeys);
    const int columns = keyCount > kRows * kHalfColumns ? 2 * kHalfColumns : kHalfColumns;
    const double size = sheet.labelMm;
    sheet.width = columns * size + (columns > kHalfColumns ? kHalfGapMm : 0.0);
    std::vector<int> levels;
    if (options.bothLevels)
        levels = {1, 2};
    else
        levels = {options.level == 2 ? 2 : 1};
    double top = 0;
    for (const int level : levels) {
        LabelBlock block;
        block.heading = "Level " + std::to_string(level) + " - " + std::to_string(static_cast<int>(size)) +
                        " mm key caps";
        block.headingY = top;
        const double labelsTop = top + kHeadingMm;
        for (int i = 0; i < keyCount; ++i) {
            const int row = i / columns;
            const int column = i % columns;
            KeyLabel label;
            label.keyNumber = i + 1;
            label.level = level;
            label.text = LabelText(definition.keys[static_cast<std::size_t>(i)], level);
            label.x = column * size + (column >= kHalfColumns ? kHalfGapMm : 0.0);
            label.y = labelsTop + row * size;
            block.labels.push_back(std::move(label));
        }
        const int rows = (keyCount + columns - 1) / columns;
        top = labelsTop + rows * size + kBlockGapMm;
        sheet.blocks.push_back(std::move(block));
    }
    sheet.height = std::max(0.0, top - kBlockGapMm);
    return sheet;
}

} // namespace keyloom::editor
