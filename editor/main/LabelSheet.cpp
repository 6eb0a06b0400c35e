/*
 * Lays out a printable sheet of square key-cap labels in millimetres and words the messages about
 * it. LayOutLabelSheet collects the words of each key's text, picks one type size for the whole
 * sheet, then breaks each text into lines and places them in its square; the result is plain data
 * that carries its own coordinates. All widths come from the caller's TextMeasure, so nothing here
 * knows about fonts or printers. LabelFitText and LabelPageProblem only read a finished sheet, and
 * SaveLabelSheet stores bytes made elsewhere.
 */
#include "editor/main/LabelSheet.h"

#include "codes/MacroDecoder.h"
#include "definition/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace keyloom::editor {

namespace {

constexpr int kRows = 6;
constexpr int kHalfColumns = 4;
// Between the halves of the RK48, between levels, and the bands of the title and the headings.
constexpr double kHalfGapMm = 4.0;
constexpr double kBlockGapMm = 8.0;
constexpr double kTitleMm = 8.0;
constexpr double kHeadingMm = 7.0;
constexpr double kTitlePoints = 9.0;
constexpr double kHeadingPoints = 8.0;
// Inside a square: the number's corner, and what the cut may take off the edges.
constexpr double kNumberInsetXMm = 0.8;
constexpr double kNumberInsetYMm = 0.5;
constexpr double kTextInsetMm = 1.0;
// A quarter point is exact in binary, so counting down from 10.0 meets 5.0 without rounding drift.
constexpr double kPointsStep = 0.25;

// Falls back in order: the description, the names of the decoded codes joined by blanks, the key
// type, and at last an empty text, which leaves the square with only its number.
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

// Splits at runs of blanks, tabs and line breaks, so no word is ever empty and a blank text gives
// an empty list. The words are copies, which lets the caller pass a temporary string.
std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(" \t\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        words.emplace_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// Removes one whole UTF-8 character. Continuation bytes have the form 10xxxxxx, so for "é" (C3 A9)
// the A9 goes in the loop and the lead byte C3 after it; cutting only A9 would leave broken text.
void DropLastCharacter(std::string& text) {
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty()) text.pop_back();
}

// Ties the measure to one type size and one width. It keeps a reference, so the measure must
// outlive it.
class Fitter {
public:
    Fitter(const TextMeasure& measure, double points, double width)
        : measure_(measure), points_(points), width_(width) {}

    bool Fits(const std::string& line) const { return measure_.Width(line, points_) <= width_; }

    // The line's words and then "…", dropping words from its end, and letters of a lone word, until it
    // fits.
    std::string EndWithEllipsis(std::string line) const {
        // Each pass makes the line shorter, so the loop ends: "Page Down" is tried as "Page
        // Down…", "Page…", "Pag…" and so on. An emptied line returns the bare "…" even when that
        // is too wide.
        for (;;) {
            const std::string candidate = line + kEllipsis;
            if (line.empty() || Fits(candidate)) return candidate;
            const std::size_t space = line.rfind(' ');
            if (space != std::string::npos)
                line.erase(space);
            else
                DropLastCharacter(line);
        }
    }

    // Whole words to a line, at most maxLines lines; where the text would go on, it ends with "…".
    std::vector<std::string> Lines(const std::vector<std::string>& words, std::size_t maxLines,
                                   bool& shortened) const {
        // Fills lines greedily: a word joins the current line while the two fit together,
        // otherwise it starts the next one.
        std::vector<std::string> lines;
        std::string line;
        for (const std::string& word : words) {
            const std::string joined = line.empty() ? word : line + " " + word;
            if (Fits(joined)) {
                line = joined;
                continue;
            }
            // The line being filled is not in the list yet, hence the + 1. With maxLines 2, the
            // first line may be closed (0 + 1 < 2) but the second may not (1 + 1 < 2 fails).
            const bool roomBelow = lines.size() + 1 < maxLines;
            if (!line.empty() && roomBelow) {
                lines.push_back(line);
                line = word;
                if (Fits(line)) continue;
            }
            // Out of lines, or a word wider than the cap even in the smallest type.
            shortened = true;
            // The line is empty only when the very first word is too wide; then that word itself
            // is cut. The words not yet placed are dropped, and the "…" stands for them.
            lines.push_back(EndWithEllipsis(line.empty() ? word : line));
            return lines;
        }
        if (!line.empty()) lines.push_back(line);
        return lines;
    }

private:
    const TextMeasure& measure_;
    double points_;
    double width_;
};

// The largest size of the ladder at which every word of the sheet fits its cap alone on a line.
double SheetPoints(const std::vector<std::vector<std::string>>& texts, const LabelCap& cap, double width,
                   const TextMeasure& measure) {
    // For the large caps this tries 10, 9.75 and so on down to 5.25. A sheet without words passes
    // the first test and gets the largest size.
    for (double points = cap.largestPoints; points > kLabelFloorPoints; points -= kPointsStep) {
        const Fitter fitter(measure, points, width);
        const bool allFit =
            std::all_of(texts.begin(), texts.end(), [&](const std::vector<std::string>& words) {
                return std::all_of(words.begin(), words.end(),
                                   [&](const std::string& w) { return fitter.Fits(w); });
            });
        if (allFit) return points;
    }
    // The floor is returned without a test. Words still too wide at this size are shortened later
    // by Fitter::Lines.
    return kLabelFloorPoints;
}

// Places one line and cuts it if it is wider than maxWidth. The width is measured after the cut,
// because centring relies on the text as printed.
TextRun Run(std::string text, double x, double y, double points, double maxWidth,
            const TextMeasure& measure) {
    const Fitter fitter(measure, points, maxWidth);
    if (!fitter.Fits(text)) text = fitter.EndWithEllipsis(text);
    TextRun run;
    run.width = measure.Width(text, points);
    run.text = std::move(text);
    run.x = x;
    run.y = y;
    run.points = points;
    return run;
}

// %g leaves off trailing zeros: 10.0 becomes "10" and 9.75 stays "9.75".
std::string Points(double points) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", points);
    return text;
}

// Puts " and " before the last number and commas before the others: 1, 2, 5 becomes "1, 2 and 5",
// and 3, 7 becomes "3 and 7".
std::string JoinedList(const std::vector<int>& numbers) {
    std::string list;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) list += i + 1 == numbers.size() ? " and " : ", ";
        list += std::to_string(numbers[i]);
    }
    return list;
}

} // namespace

// A size missing from the table gets the first entry, so the reference is valid for every
// argument.
const LabelCap& CapOf(LabelSize size) {
    for (const LabelCap& cap : kLabelCaps)
        if (cap.size == size) return cap;
    return kLabelCaps[0];
}

LabelSheet LayOutLabelSheet(const definition::KeypadDefinition& definition, const LabelSheetOptions& options,
                            const TextMeasure& measure) {
    LabelSheet sheet;
    const LabelCap& cap = CapOf(options.size);
    sheet.labelMm = cap.mm;
    const double printableWidth = sheet.pageWidthMm - 2 * sheet.marginMm;
    const std::string fileName = std::filesystem::path(options.fileName).filename().string();
    sheet.title = Run(fileName, 0, 0, kTitlePoints, printableWidth, measure);
    sheet.documentTitle = fileName + " - key labels";

    // The count comes from the definition and indexes its keys array below, so it is forced into
    // the array's range first.
    const int keyCount = std::clamp(definition.Number_Of_Keys, 0, definition::kMaxKeys);
    // One half holds 6 x 4 = 24 keys. A 25th key switches the sheet to eight columns.
    const int columns = keyCount > kRows * kHalfColumns ? 2 * kHalfColumns : kHalfColumns;
    const double size = cap.mm;
    // Eight large caps need 8 x 18 + 4 = 148 mm, four need 72 mm without the gap.
    sheet.width = columns * size + (columns > kHalfColumns ? kHalfGapMm : 0.0);
    std::vector<int> levels;
    if (options.bothLevels)
        levels = {1, 2};
    else
        levels = {options.level == 2 ? 2 : 1};

    const double numberPoints = kLabelFloorPoints;
    const double textTop = kNumberInsetYMm + measure.LineHeight(numberPoints);
    // Relative to the square's top left corner; each label adds its own position. A large cap
    // leaves 18 - 2 = 16 mm for the text's width.
    const LabelBox inside{kTextInsetMm, textTop, size - 2 * kTextInsetMm, size - textTop - kTextInsetMm};

    // Filled level by level and key by key. The layout loop below walks the same order with
    // textIndex, so the two must change together or labels get each other's texts.
    std::vector<std::vector<std::string>> words;
    for (const int level : levels)
        for (int i = 0; i < keyCount; ++i)
            words.push_back(Words(LabelText(definition.keys[static_cast<std::size_t>(i)], level)));
    sheet.points = SheetPoints(words, cap, inside.width, measure);
    sheet.lineMm = measure.LineHeight(sheet.points);
    // The small addend keeps a quotient such as 2.9999999999 from losing a line that does fit. At
    // least one line is allowed even where the box is lower than the type.
    const auto maxLines =
        static_cast<std::size_t>(std::max(1.0, std::floor(inside.height / sheet.lineMm + 1e-9)));
    const Fitter fitter(measure, sheet.points, inside.width);

    double top = kTitleMm;
    std::size_t textIndex = 0;
    for (const int level : levels) {
        LabelBlock block;
        block.heading = Run("Level " + std::to_string(level) + " - " +
                                std::to_string(static_cast<int>(size)) + " mm key caps",
                            0, top, kHeadingPoints, printableWidth, measure);
        const double labelsTop = top + kHeadingMm;
        for (int i = 0; i < keyCount; ++i) {
            // With eight columns, index 13 (key 14) lies in row 1, column 5. On large caps its x
            // is 5 x 18 + 4 = 94 mm, the gap counting from the fifth column on.
            const int row = i / columns;
            const int column = i % columns;
            KeyLabel label;
            label.keyNumber = i + 1;
            label.level = level;
            label.text = LabelText(definition.keys[static_cast<std::size_t>(i)], level);
            label.x = column * size + (column >= kHalfColumns ? kHalfGapMm : 0.0);
            label.y = labelsTop + row * size;
            label.number = Run(std::to_string(label.keyNumber), label.x + kNumberInsetXMm,
                               label.y + kNumberInsetYMm, numberPoints, size, measure);
            label.number.bold = false;
            label.number.gray = true;
            label.textBox = {label.x + inside.x, label.y + inside.y, inside.width, inside.height};
            const std::vector<std::string> lines =
                fitter.Lines(words[textIndex++], maxLines, label.shortened);
            // Centres the block of lines vertically: two lines of 4 mm in a box 12 mm high start 2
            // mm below its top.
            double lineTop = label.textBox.y +
                             (label.textBox.height - static_cast<double>(lines.size()) * sheet.lineMm) / 2;
            for (const std::string& line : lines) {
                TextRun run = Run(line, label.textBox.x, lineTop, sheet.points, label.textBox.width, measure);
                // The run starts at the box's left edge, since its width is known only once it has
                // been measured; half of the spare width then centres it.
                run.x += (label.textBox.width - run.width) / 2;
                label.lines.push_back(std::move(run));
                lineTop += sheet.lineMm;
            }
            sheet.shortened += label.shortened ? 1 : 0;
            ++sheet.labelCount;
            block.labels.push_back(std::move(label));
        }
        // Rounds up, so a part-filled row takes its full height: 25 keys in eight columns make 4
        // rows.
        const int rows = (keyCount + columns - 1) / columns;
        top = labelsTop + rows * size + kBlockGapMm;
        sheet.blocks.push_back(std::move(block));
    }
    // Takes back the gap after the last block. Both levels of 48 large caps end at 8 + 7 + 108 + 8
    // + 7 + 108 = 246 mm.
    sheet.height = std::max(0.0, top - kBlockGapMm);
    return sheet;
}

std::string LabelFitText(const LabelSheet& sheet) {
    std::string text = "Type " + Points(sheet.points) + " pt. ";
    if (sheet.shortened == 0) return text + "Every text fits its cap.";
    text +=
        std::to_string(sheet.shortened) + " of " + std::to_string(sheet.labelCount) +
        (sheet.shortened == 1 ? " caps is shortened to fit and ends" : " caps are shortened to fit and end") +
        " with \"" + kEllipsis + "\":";
    const char* separator = " ";
    for (const LabelBlock& block : sheet.blocks) {
        std::vector<int> keys;
        for (const KeyLabel& label : block.labels)
            if (label.shortened) keys.push_back(label.keyNumber);
        // Skipping a level without shortened caps also guarantees that front() below has a label
        // to read.
        if (keys.empty()) continue;
        text += separator;
        text += (keys.size() == 1 ? "key " : "keys ") + JoinedList(keys) + " of level " +
                std::to_string(block.labels.front().level);
        separator = "; ";
    }
    return text + ".";
}

// The title counts too, as a long file name can be wider than the labels.
std::string LabelPageProblem(const LabelSheet& sheet, double printableWidthMm, double printableHeightMm) {
    const double width = std::max(sheet.width, sheet.title.width);
    constexpr double kSlackMm = 0.5; // printers round their margins
    if (width <= printableWidthMm + kSlackMm && sheet.height <= printableHeightMm + kSlackMm) return {};
    // The need is rounded up while the page's size is cut down, so 148.2 mm against 147.6 mm reads
    // as 149 and 147 and not as two equal numbers.
    const auto mm = [](double value) { return std::to_string(static_cast<int>(std::ceil(value))); };
    return "The label sheet needs " + mm(width) + " x " + mm(sheet.height) +
           " mm inside the margins, but this page has " + std::to_string(static_cast<int>(printableWidthMm)) +
           " x " + std::to_string(static_cast<int>(printableHeightMm)) + " mm. Choose A4 or Letter paper.";
}

LabelSheetSaved SaveLabelSheet(const std::filesystem::path& file, std::string_view bytes) {
    // This reason stands when there are no bytes, as the writer is then not called and the file is
    // not touched.
    std::string reason = "the PDF could not be made";
    if (bytes.empty() || !definition::WriteFileAtomically(file, bytes, &reason))
        return {false, "The labels could not be saved to " + file.string() + ": " + reason + "."};
    return {true, "The labels were saved to " + file.string() + "."};
}

} // namespace keyloom::editor
