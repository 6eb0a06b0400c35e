#pragma once

#include "definition/KeypadDefinition.h"

#include <string>
#include <vector>

namespace keyloom::editor {

// The key-cap sizes of the shipped label templates.
enum class LabelSize { Large, Small };
inline constexpr double kLargeLabelMm = 18.0;
inline constexpr double kSmallLabelMm = 14.0;

struct LabelSheetOptions {
    LabelSize size = LabelSize::Large;
    bool bothLevels = false;
    int level = 1; // the level printed when not both
};

// One cut-out square: where it lies on the sheet in millimetres from the top left of the printable
// area, and what it says.
struct KeyLabel {
    int keyNumber = 0; // as the user knows it, 1..48
    int level = 1;
    std::string text;
    double x = 0;
    double y = 0;
};

// A block of labels for one level, laid out like the keypad, under its heading.
struct LabelBlock {
    std::string heading; // "Level 1 - 18 mm key caps"
    double headingY = 0;
    std::vector<KeyLabel> labels;
};

struct LabelSheet {
    double labelMm = kLargeLabelMm;
    std::vector<LabelBlock> blocks;
    double width = 0; // of the labels, millimetres
    double height = 0;
};

// The labels of every key of the definition's keypad: its description on the level, or else its codes
// by name, or its type for a Level Shift or Toggle key; six rows of four keys (RK24) or of eight, the
// two halves of the RK48 apart as on the keypad.
LabelSheet LayOutLabelSheet(const definition::KeypadDefinition& definition, const LabelSheetOptions& options);

} // namespace keyloom::editor
