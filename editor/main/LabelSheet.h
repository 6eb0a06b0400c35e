#pragma once

#include "definition/KeypadDefinition.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

// Measures a line of the labels' bold type, in millimetres. The windows fill it with their font's own
// metrics, tests with a fixed rule, so the sheet is laid out the same way it is printed.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual double Width(std::string_view utf8, double points) const = 0;
    // From the top of one line to the top of the next; the line's ink stays inside it.
    virtual double LineHeight(double points) const = 0;
};

// The key-cap sizes of the shipped label templates, as the dialog offers them.
enum class LabelSize { Large, Small };
struct LabelCap {
    LabelSize size;
    double mm;
    double largestPoints; // short texts are printed this large
    const char* name;     // the dialog's radio button
    const char* caption;
    const char* accessibleName;
};
inline constexpr LabelCap kLabelCaps[] = {
    {LabelSize::Large, 18.0, 10.0, "rbLargeLabels", "&Large key caps (18 mm)", "Large key caps (18 mm)"},
    {LabelSize::Small, 14.0, 8.0, "rbSmallLabels", "&Small key caps (14 mm)", "Small key caps (14 mm)"},
};
inline constexpr double kLargeLabelMm = kLabelCaps[0].mm;
inline constexpr double kSmallLabelMm = kLabelCaps[1].mm;
const LabelCap& CapOf(LabelSize size);

// No text of the sheet is printed smaller: a word too long for its cap even at this size is shortened.
inline constexpr double kLabelFloorPoints = 5.0;
inline constexpr const char* kEllipsis = "\u2026";
// The grey of the cut lines and the key numbers, of 255.
inline constexpr int kLabelGrayLevel = 0x90;
inline constexpr const char* kLabelsNotPrinted =
    "The labels could not be printed: the printer could not be opened.";

// The Print Labels window's words.
inline constexpr const char* kPrintLabelsTitle = "Print Labels";
inline constexpr const char* kPrintLabelsIntro =
    "A sheet of key-cap labels, laid out like the keypad, one square to cut out per key:\n"
    "its description, or the names of its codes.";
inline constexpr const char* kLabelSizeGroup = "Key-cap size";
inline constexpr const char* kBothLevelsCaption = "&Both levels (else the level shown)";
inline constexpr const char* kBothLevelsAccessibleName = "Both levels";
inline constexpr const char* kLabelFitAccessibleName = "How the texts fit";
inline constexpr const char* kPrintCaption = "&Print...";

struct LabelSheetOptions {
    LabelSize size = LabelSize::Large;
    bool bothLevels = false;
    int level = 1;        // the level printed when not both
    std::string fileName; // of the definition, named at the top of the sheet
};

// One line of type where the sheet prints it: millimetres from the top left of the page's printable
// area to the top left of the line's box, which is one line height tall.
struct TextRun {
    std::string text;
    double x = 0;
    double y = 0;
    double width = 0; // as measured
    double points = 0;
    bool bold = true;
    bool gray = false; // the cut lines' grey, for what only finds the right cap
};

struct LabelBox {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// One cut-out square: where it lies, what it says, and how that is printed.
struct KeyLabel {
    int keyNumber = 0; // as the user knows it, 1..48
    int level = 1;
    std::string text; // the whole text
    double x = 0;     // top left of the square
    double y = 0;
    TextRun number;             // small in the corner
    LabelBox textBox;           // inside the square, below the number; every line lies within it
    std::vector<TextRun> lines; // whole words, centred; the last ends with "…" when shortened
    bool shortened = false;
};

// A block of labels for one level, laid out like the keypad, under its heading.
struct LabelBlock {
    TextRun heading; // "Level 1 - 18 mm key caps"
    std::vector<KeyLabel> labels;
};

struct LabelSheet {
    double labelMm = kLargeLabelMm;
    double points = 0; // the one type size of every label's text
    double lineMm = 0; // the line height at that size
    TextRun title;     // the definition's file name
    std::string documentTitle;
    std::vector<LabelBlock> blocks;
    double width = 0;  // of the labels, millimetres
    double height = 0; // from the top of the printable area to the last label's bottom
    int shortened = 0; // labels whose text ends with "…"
    int labelCount = 0;
    // The page a PDF gets; a printer keeps the paper the user chose.
    double pageWidthMm = 210.0;
    double pageHeightMm = 297.0;
    double marginMm = 12.0;
    double cutLineMm = 0.2;
};

// The labels of every key of the definition's keypad: its description on the level, or else its codes
// by name, or its type for a Level Shift or Toggle key; six rows of four keys (RK24) or of eight, the
// two halves of the RK48 apart as on the keypad. Every label's text is set in one type size, the
// largest at which each of the sheet's words fits its cap on a line; lines break only between words,
// and a text with more lines than its cap holds ends with "…".
LabelSheet LayOutLabelSheet(const definition::KeypadDefinition& definition, const LabelSheetOptions& options,
                            const TextMeasure& measure);

// What the dialog says of a sheet: its type size and which caps are shortened.
std::string LabelFitText(const LabelSheet& sheet);
// Empty when the sheet fits a printable area of that size; else what to do about it.
std::string LabelPageProblem(const LabelSheet& sheet, double printableWidthMm, double printableHeightMm);

struct LabelSheetSaved {
    bool saved = false;
    std::string text; // where the file went, or why it did not
};
// Writes the printed sheet into the file: the whole file or, on failure, the old one untouched. No bytes
// are a sheet that could not be made.
LabelSheetSaved SaveLabelSheet(const std::filesystem::path& file, std::string_view bytes);

} // namespace keyloom::editor
