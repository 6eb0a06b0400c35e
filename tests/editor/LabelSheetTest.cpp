// The label sheet: one square per key at the key-cap size, laid out like the keypad, saying what the key
// does on each level printed, in one type size, broken only between words and never out of its square.
#include "editor/main/LabelSheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace keyloom::editor {
namespace {

namespace fs = std::filesystem;

// Every character 0.6 of the type size wide, lines 1.2 of it apart: simple enough to reckon with.
class FixedMeasure : public TextMeasure {
public:
    // A point is 1/72 inch and an inch 25.4 mm, so one point is about 0.353 mm.
    static constexpr double kMmPerPoint = 25.4 / 72;
    double Width(std::string_view utf8, double points) const override {
        // For example "Shift+F13", 9 characters at 6.25 pt: 9 * 0.6 * 6.25 * 0.353 = 11.9 mm.
        return static_cast<double>(Characters(utf8)) * 0.6 * points * kMmPerPoint;
    }
    double LineHeight(double points) const override { return 1.2 * points * kMmPerPoint; }
    // Counts the bytes that do not continue a UTF-8 character (those not of the form 10xxxxxx).
    // "ß" is two bytes and "…" three, yet each counts as one.
    static std::size_t Characters(std::string_view utf8) {
        std::size_t count = 0;
        for (const char c : utf8)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return count;
    }
};
// The layout and the checks share this one measure, so widths can be compared without a font and
// come out the same on every machine.
const FixedMeasure kMeasure;

definition::KeypadDefinition Keypad(int keys) {
    definition::KeypadDefinition definition;
    definition.Clear();
    definition.SetModel(keys);
    return definition;
}

// The level matters when a single level is printed: with bothLevels false and level 2, the sheet
// has one block, that of level 2.
LabelSheetOptions Options(LabelSize size, bool bothLevels, int level = 1) {
    LabelSheetOptions options;
    options.size = size;
    options.bothLevels = bothLevels;
    options.level = level;
    return options;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // The added space closes the last word, which would otherwise never be pushed. Runs of spaces
    // and tabs leave the word empty and add nothing.
    for (const char c : text + " ") {
        if (c != ' ' && c != '\t') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

bool EndsWithEllipsis(const std::string& text) {
    const std::string ellipsis = kEllipsis;
    // The length is compared first, since the subtraction would wrap around for a text shorter
    // than the three bytes of the ellipsis.
    return text.size() >= ellipsis.size() &&
           text.compare(text.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
}

// What every sheet must keep: lines in their square's text box, the text's own words in order and whole
// (a shortened text may end early, and cut a word only when that word alone is wider than the cap in
// the smallest type), one type size no smaller than the sheet's longest word needs.
void ExpectPrintable(const LabelSheet& sheet) {
    // Absorbs the rounding of sums of doubles; a line that exactly fills its box must not fail.
    constexpr double kEps = 1e-9;
    // A failed ASSERT leaves this helper but not the test that called it, which goes on with its
    // own checks.
    ASSERT_GE(sheet.points, kLabelFloorPoints);
    int shortened = 0;
    for (const LabelBlock& block : sheet.blocks) {
        for (const KeyLabel& label : block.labels) {
            SCOPED_TRACE("key " + std::to_string(label.keyNumber) + " level " + std::to_string(label.level) +
                         ": " + label.text);
            const LabelBox& box = label.textBox;
            EXPECT_GE(box.x, label.x);
            // The text starts below the line of the key number, so the two cannot overlap.
            EXPECT_GE(box.y, label.number.y + kMeasure.LineHeight(label.number.points) - kEps);
            EXPECT_LE(box.x + box.width, label.x + sheet.labelMm);
            EXPECT_LE(box.y + box.height, label.y + sheet.labelMm);
            std::vector<std::string> printed;
            for (const TextRun& line : label.lines) {
                EXPECT_EQ(line.points, sheet.points);
                EXPECT_DOUBLE_EQ(line.width, kMeasure.Width(line.text, line.points));
                EXPECT_GE(line.x, box.x - kEps);
                EXPECT_LE(line.x + line.width, box.x + box.width + kEps);
                EXPECT_GE(line.y, box.y - kEps);
                // A line's y is its top, so the full line height has to fit above the lower edge
                // of the box.
                EXPECT_LE(line.y + sheet.lineMm, box.y + box.height + kEps);
                for (const std::string& word : Words(line.text))
                    printed.push_back(word);
            }
            const std::vector<std::string> words = Words(label.text);
            if (!label.shortened) {
                EXPECT_EQ(printed, words);
                continue;
            }
            ++shortened;
            // These ASSERTs come before the calls of back(), which is undefined on an empty list.
            ASSERT_FALSE(label.lines.empty());
            ASSERT_TRUE(EndsWithEllipsis(label.lines.back().text));
            ASSERT_FALSE(printed.empty());
            std::string last = printed.back();
            // Takes the bytes of the ellipsis off the last word: "Ctrl…" becomes "Ctrl". If the
            // ellipsis stood alone, the rest would be empty and would have to pass the rules for a
            // cut word below.
            last.resize(last.size() - std::string(kEllipsis).size());
            // Keeps words[printed.size() - 1] below in range.
            ASSERT_LE(printed.size(), words.size());
            for (std::size_t i = 0; i + 1 < printed.size(); ++i)
                EXPECT_EQ(printed[i], words[i]);
            // The word at the same place in the full text. In "L Ctrl Dn c L Ctrl…" six words are
            // printed, so the last is compared with the sixth, "Ctrl", and is whole.
            const std::string& whole = words[printed.size() - 1];
            if (last != whole) {
                EXPECT_EQ(whole.compare(0, last.size(), last), 0) << "a cut word starts as the word does";
                EXPECT_EQ(sheet.points, kLabelFloorPoints)
                    << "only a word too long in the smallest type is cut";
                EXPECT_GT(kMeasure.Width(whole, sheet.points), box.width);
            }
        }
    }
    // The sheet's own count must agree with the labels that are marked as shortened.
    EXPECT_EQ(sheet.shortened, shortened);
    // A size larger would leave some word without room.
    const LabelCap& cap = CapOf(sheet.labelMm == kSmallLabelMm ? LabelSize::Small : LabelSize::Large);
    // Between the floor and the cap's largest type, the size must be the largest that works, so
    // one step of 0.25 pt more has to make some word too wide. "Shift+F13" takes 11.9 mm at 6.25
    // pt and 12.4 mm at 6.5 pt, too much for 12 mm. At the two limits the limit itself decides,
    // and nothing is checked.
    if (sheet.points > kLabelFloorPoints && sheet.points < cap.largestPoints) {
        bool someWordTooWide = false;
        for (const LabelBlock& block : sheet.blocks)
            for (const KeyLabel& label : block.labels)
                for (const std::string& word : Words(label.text))
                    someWordTooWide |= kMeasure.Width(word, sheet.points + 0.25) > label.textBox.width;
        EXPECT_TRUE(someWordTooWide);
    }
}

TEST(LabelSheet, BothLevelsOfAnRk48LieLikeTheKeypadWithTheirTexts) {
    definition::KeypadDefinition definition = Keypad(48);
    // This key has codes but no name, so its label is worded from the codes. Key 5 below has both
    // on level 2, and there the name wins.
    definition.keys[0].SetCodes(1, std::vector<std::uint8_t>{0x14, 0x21, 0xF0, 0x14});
    definition.keys[4].Level_2_Name = "Volume";
    definition.keys[4].SetCodes(2, std::vector<std::uint8_t>{0xE0, 0x32});
    definition.keys[9].KeyType = definition::kLevelShift;

    const LabelSheet sheet = LayOutLabelSheet(
        definition,
        {.size = LabelSize::Large, .bothLevels = true, .level = 1, .fileName = "/home/u/Mine.ckd"}, kMeasure);
    EXPECT_EQ(sheet.labelMm, 18.0);
    // Eight keys in a row with a gap of 4 mm between the halves: 148 mm.
    EXPECT_EQ(sheet.width, 8 * 18.0 + 4.0);
    // The title keeps the file name and drops the folder.
    EXPECT_EQ(sheet.title.text, "Mine.ckd");
    EXPECT_EQ(sheet.documentTitle, "Mine.ckd - key labels");
    ASSERT_EQ(sheet.blocks.size(), 2u);
    const LabelBlock& one = sheet.blocks[0];
    const LabelBlock& two = sheet.blocks[1];
    EXPECT_EQ(one.heading.text, "Level 1 - 18 mm key caps");
    EXPECT_GT(one.heading.y, sheet.title.y);
    ASSERT_EQ(one.labels.size(), 48u);
    ASSERT_EQ(two.labels.size(), 48u);
    // Key 5 starts the right half, key 9 the second row.
    EXPECT_EQ(one.labels[4].x, 4 * 18.0 + 4.0);
    EXPECT_EQ(one.labels[4].y, one.labels[0].y);
    // Index 8 is back at the left edge and one square lower, which fixes eight keys to a row.
    EXPECT_EQ(one.labels[8].x, 0.0);
    EXPECT_EQ(one.labels[8].y, one.labels[0].y + 18.0);
    EXPECT_GT(two.heading.y, one.labels[47].y + 18.0);
    // The sheet ends at the lower edge of its last square, with no space added below.
    EXPECT_EQ(sheet.height, two.labels[47].y + 18.0);

    EXPECT_EQ(one.labels[0].text, "L Ctrl Dn c L Ctrl Up");
    EXPECT_EQ(one.labels[4].text, "");
    // A key that does nothing still has its square, just without lines, so the keys after it keep
    // their places. That is why labelCount below is 96 although few keys have a text.
    EXPECT_TRUE(one.labels[4].lines.empty());
    EXPECT_EQ(two.labels[4].text, "Volume");
    EXPECT_EQ(two.labels[4].keyNumber, 5);
    EXPECT_EQ(two.labels[4].number.text, "5");
    EXPECT_EQ(two.labels[4].level, 2);
    EXPECT_EQ(one.labels[9].text, "Level Shift");
    EXPECT_EQ(sheet.labelCount, 96);
    ExpectPrintable(sheet);
}

TEST(LabelSheet, OneLevelOfAnRk24AtTheSmallSize) {
    definition::KeypadDefinition definition = Keypad(24);
    definition.keys[5].Level_2_Name = "Six";
    const LabelSheet sheet = LayOutLabelSheet(definition, Options(LabelSize::Small, false, 2), kMeasure);
    // Four keys in a row and no gap between halves: 56 mm.
    EXPECT_EQ(sheet.width, 4 * 14.0);
    ASSERT_EQ(sheet.blocks.size(), 1u);
    EXPECT_EQ(sheet.blocks[0].heading.text, "Level 2 - 14 mm key caps");
    ASSERT_EQ(sheet.blocks[0].labels.size(), 24u);
    const KeyLabel& six = sheet.blocks[0].labels[5];
    EXPECT_EQ(six.text, "Six");
    // Index 5 is row 1, column 1 (5 = 1 * 4 + 1), so the square lies 14 mm to the right of the
    // first and 14 mm below it.
    EXPECT_EQ(six.x, 14.0);
    EXPECT_EQ(six.y, sheet.blocks[0].labels[0].y + 14.0);
    EXPECT_EQ(sheet.height, sheet.blocks[0].labels[23].y + 14.0);
    // Short texts only: the largest type.
    EXPECT_EQ(sheet.points, CapOf(LabelSize::Small).largestPoints);
    ExpectPrintable(sheet);
}

// The rows below fill the members by position, so a new member belongs at the end with a default,
// as codes has. The name becomes part of the test's name: letters and digits, and no two alike. An
// empty firstLines leaves the printed lines unchecked.
struct SheetCase {
    const char* name;
    LabelSize size;
    std::vector<std::string> level1; // keys 1, 2, ...
    std::vector<std::string> level2;
    double points; // 0: not checked
    // Key 1 of level 1 as printed, and how many labels end with "…".
    std::vector<std::string> firstLines;
    int shortened;
    bool codes = false; // key 1 says its codes on both levels
};

// Has to stand before kSheetCases, which copies it during static initialization; within one file
// that runs from top to bottom.
const std::string kLongText =
    "Opens the quarterly sales spreadsheet in the office suite and prints two copies for the meeting";

// How the cut words are reckoned: at 5 pt a character is 0.6 * 5 * 0.353 = 1.06 mm wide, so 12 mm
// hold 11. That leaves ten letters and the ellipsis: "Supercalif…", and likewise "Überraschu…",
// where the count goes by characters and not by bytes. At 8 pt a character takes 1.69 mm and 7
// fit, so "Copy" and "Paste" cannot share a line.
const SheetCase kSheetCases[] = {
    // The longest word sets the type: "Shift+F13" on one line, as large as it fits (12 mm / 9 letters).
    {"ShortOnSmallCaps", LabelSize::Small, {"Shift+F13", "F13", "Ctrl+F13"}, {}, 6.25, {"Shift+F13"}, 0},
    {"TwoWordsWrapBetweenThem",
     LabelSize::Small,
     {"Volume Down", "Mute"},
     {"Play/Pause"},
     0,
     {"Volume", "Down"},
     0},
    // Too many lines for the cap: whole words, then "…", in the type the longest word allows.
    {"LongTextEndsWithEllipsis", LabelSize::Large, {kLongText, "Shift+F13"}, {"Short"}, 0, {}, 1},
    // A word too long for the cap in any type: the whole sheet at the floor, that word cut with "…".
    {"OneLongWordShrinksTheSheet",
     LabelSize::Small,
     {"Supercalifragilisticexpialidocious", "F13"},
     {"Internationalisation"},
     kLabelFloorPoints,
     {"Supercalif\u2026"},
     2},
    {"UnicodeIsCutByCharacters",
     LabelSize::Small,
     {"\u00dcberraschungs\u00e4nderungsma\u00dfnahmen\u00fcbersicht"},
     {"Gr\u00f6\u00dfe \u00e4ndern"},
     kLabelFloorPoints,
     {"\u00dcberraschu\u2026"},
     1},
    {"ManySpacesAndTabsAreOneBreak", LabelSize::Small, {"  Copy \t  Paste  "}, {}, 8, {"Copy", "Paste"}, 0},
    // Twelve names of codes: more lines than a 14 mm cap holds.
    {"CodeNamesOfBothLevels", LabelSize::Small, {}, {}, 8, {"L Ctrl", "Dn c L", "Ctrl\u2026"}, 1, true},
};

class LabelSheetCases : public testing::TestWithParam<SheetCase> {};

// Puts a row's texts on an otherwise empty keypad, lays out both levels, and checks the general
// rules before the row's own numbers.
TEST_P(LabelSheetCases, WholeWordsInsideTheirSquares) {
    const SheetCase& c = GetParam();
    definition::KeypadDefinition definition = Keypad(48);
    for (std::size_t i = 0; i < c.level1.size(); ++i)
        definition.keys[i].Level_1_Name = c.level1[i];
    for (std::size_t i = 0; i < c.level2.size(); ++i)
        definition.keys[i].Level_2_Name = c.level2[i];
    if (c.codes) {
        // The row that sets codes gives key 1 no names, so the label has to be worded from these
        // codes.
        definition.keys[0].SetCodes(
            1, std::vector<std::uint8_t>{0x14, 0x21, 0xF0, 0x14, 0x12, 0x22, 0xF0, 0x12});
        definition.keys[0].SetCodes(2, std::vector<std::uint8_t>{0xE0, 0x32});
    }
    const LabelSheet sheet = LayOutLabelSheet(definition, Options(c.size, true), kMeasure);
    ExpectPrintable(sheet);
    if (c.points != 0) {
        EXPECT_EQ(sheet.points, c.points);
    }
    EXPECT_EQ(sheet.shortened, c.shortened);
    const KeyLabel& first = sheet.blocks[0].labels[0];
    std::vector<std::string> lines;
    for (const TextRun& line : first.lines)
        lines.push_back(line.text);
    if (!c.firstLines.empty()) {
        EXPECT_EQ(lines, c.firstLines);
    }
    // Holds because in each row with shortened texts, key 1 of level 1 is one of them. A new row
    // has to keep to that.
    EXPECT_EQ(first.shortened, c.shortened > 0);
    // A text of several lines may stop early only when the cap is full: one more line below the
    // last would pass the lower edge of the box. A single cut word is left out, since it takes one
    // line and may leave room below.
    if (c.shortened > 0 && lines.size() > 1) {
        // It fills its cap: no room was left for another line.
        EXPECT_GT(first.lines.back().y + 2 * sheet.lineMm, first.textBox.y + first.textBox.height);
    }
}

INSTANTIATE_TEST_SUITE_P(LabelSheet, LabelSheetCases, testing::ValuesIn(kSheetCases),
                         [](const testing::TestParamInfo<SheetCase>& row) { return row.param.name; });

TEST(LabelSheet, TheDialogSaysWhichCapsAreShortened) {
    definition::KeypadDefinition definition = Keypad(24);
    // Captures the definition by reference and lays it out anew at each call, so the changes made
    // between the calls show up in the text.
    const auto fit = [&] {
        return LabelFitText(LayOutLabelSheet(definition, Options(LabelSize::Small, true), kMeasure));
    };
    EXPECT_EQ(fit(), "Type 8 pt. Every text fits its cap.");
    // Eight letters at most: 12 mm hold them in 7 pt, three lines of it fit the cap.
    const std::string manyWords =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    // "thirteen" and "fourteen" set the type: 8 letters take 11.85 mm at 7 pt, but 12.28 mm at
    // 7.25 pt.
    definition.keys[2].Level_1_Name = manyWords;
    // The total counts caps, not keys: 24 keys on two levels are 48.
    EXPECT_EQ(fit(),
              "Type 7 pt. 1 of 48 caps is shortened to fit and ends with \"\u2026\": key 3 of level 1.");
    definition.keys[11].Level_1_Name = manyWords;
    definition.keys[12].Level_1_Name = manyWords;
    // Twenty letters are 21 mm wide even at 5 pt, so this one word brings the whole sheet down to
    // the floor. The message now needs the plural, a list joined with "and", and one part per
    // level.
    definition.keys[0].Level_2_Name = "Internationalisation";
    EXPECT_EQ(fit(),
              "Type 5 pt. 4 of 48 caps are shortened to fit and end with \"\u2026\": keys 3, 12 and 13 of "
              "level 1; key 1 of level 2.");
}

TEST(LabelSheet, ALongFileNameIsShortenedInTheTitle) {
    const LabelSheet sheet =
        LayOutLabelSheet(Keypad(24), {.fileName = "/x/" + std::string(300, 'n') + ".ckd"}, kMeasure);
    EXPECT_TRUE(EndsWithEllipsis(sheet.title.text));
    // The title may be as wide as the page between its margins, not just as wide as the rows of
    // keys.
    EXPECT_LE(sheet.title.width, sheet.pageWidthMm - 2 * sheet.marginMm);
}

TEST(LabelSheet, APageTooSmallIsNamed) {
    const LabelSheet sheet = LayOutLabelSheet(Keypad(48), Options(LabelSize::Large, true), kMeasure);
    // An empty answer means the sheet fits. It needs 148 x 246 mm, so even the 255.4 mm of Letter
    // are enough; the last page is too small both ways.
    EXPECT_EQ(LabelPageProblem(sheet, 186, 273), "");     // A4
    EXPECT_EQ(LabelPageProblem(sheet, 191.9, 255.4), ""); // Letter
    EXPECT_EQ(
        LabelPageProblem(sheet, 124, 186),
        "The label sheet needs 148 x 246 mm inside the margins, but this page has 124 x 186 mm. Choose A4 or "
        "Letter paper.");
}

TEST(LabelSheet, SavingSaysWhereOrWhyNot) {
    std::string pattern = (fs::temp_directory_path() / "keyloom-labels-XXXXXX").string();
    // mkdtemp overwrites the X's in place with the name it chose, so the pattern must be a
    // writable string and is read afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "My labels.pdf";
    const LabelSheetSaved saved = SaveLabelSheet(file, "%PDF-1.4 sheet");
    EXPECT_TRUE(saved.saved);
    EXPECT_EQ(saved.text, "The labels were saved to " + file.string() + ".");
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 sheet");

    // The folder "gone" is never created, so opening the file fails, and the message has to carry
    // the system's reason.
    const fs::path missing = folder / "gone" / "labels.pdf";
    const LabelSheetSaved failed = SaveLabelSheet(missing, "%PDF-1.4");
    EXPECT_FALSE(failed.saved);
    EXPECT_EQ(failed.text,
              "The labels could not be saved to " + missing.string() + ": No such file or directory.");
    // Empty contents stand for a PDF that could not be made. They must be refused before the file
    // is opened for writing, or the good file from the first save would be emptied.
    EXPECT_EQ(SaveLabelSheet(file, "").text,
              "The labels could not be saved to " + file.string() + ": the PDF could not be made.");
    // Closed first, since open() fails on a stream that is still open. Reading again shows that
    // the refused save left the earlier contents as they were.
    in.close();
    in.open(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "%PDF-1.4 sheet");
    fs::remove_all(folder);
}

} // namespace
} // namespace keyloom::editor
