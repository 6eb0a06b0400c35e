/*
 * Checks the bytes sent to a keypad, from a definition's text to the finished file. IniStore
 * parses the text, BuildImage fills a DownloadImage with one globals record and one record per
 * key, Stream packs those records into one run of bytes, and WriteFlashImage puts that run into a
 * file. The level rules are tested on key 0 alone: one table of cases feeds two tests, one for the
 * stream bytes and one for the preview that StoredLevelOf gives. The later tests cover record
 * sizes, rebuilt images, messages, paths and file errors.
 */
#include "definition/FlashImage.h"

#include "definition/CkdFile.h"
#include "definition/IniStore.h"
#include "tests/definition/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace keyloom::definition {
namespace {

using testkit::TempFolder;
using Bytes = std::vector<std::uint8_t>;

// Makes code text of an exact length, so that a level can be filled to its room or one code past
// it: Repeat("1c", 3) gives "1c1c1c".
std::string Repeat(std::string_view pair, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += pair;
    return text;
}

// Joins the parts in the order given, for an expected record with a long middle: 8 bytes up to the
// length, 111 times 1C and a closing 00 make 120 bytes.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The stream bytes of key 0 built from a KEY0 section.
Bytes KeyZeroStream(const std::string& key0, std::vector<LevelProblem>* problems = nullptr) {
    // The text lands under [KEY0], so it must hold key lines only: a section header in it would
    // move the lines after it to another key.
    const IniStore store("k.ckd", "[KEY0]\r\n" + key0);
    DownloadImage image;
    auto found = BuildImage(image, store, 1);
    if (problems) *problems = found;
    const Bytes stream = image.Stream(1);
    // The globals stand in front and one end byte behind; with both cut off, just the record of
    // the one key built is left.
    return Bytes(stream.begin() + kGlobalsSize, stream.end() - 1);
}

class FlashFiles : public TempFolder {};

// The flash image of a new definition, byte for byte.
TEST_F(FlashFiles, NewDefinitionGivesTheKnownImage) {
    for (int model : {24, 48}) {
        KeypadDefinition definition;
        definition.Clear();
        definition.SetModel(model);
        const auto ckd = Path("new.ckd");
        WriteDefinition(definition, ckd);
        DownloadImage image;
        // Starts with a made-up problem, so that the empty check below proves the list is reset
        // and not merely added to.
        std::vector<LevelProblem> problems{{1, 1, LevelProblemReason::TooLong}};
        ASSERT_EQ(WriteFlashImage(image, ckd, BinPathFor(ckd), model, &problems), kFlashImageWritten);
        EXPECT_TRUE(problems.empty());

        // None of these 15 bytes is 00, so a plain literal holds them all. A 00 would end the text
        // early, which is why the key records below are built from lists of characters.
        std::string expected = "\xE4\x01\x0C\xE0\x70\x80\x80\x80\x80\x02\x0B\x01\x01\x02\x04";
        for (int i = 0; i < model; ++i) {
            const char index = static_cast<char>(i);
            // The index appears twice, in bytes 2 and 5. The 02 in bytes 3 and 4 is the
            // auto-repeat flag of each level, and the last two bytes are the lengths of two empty
            // levels.
            expected += std::string{'\xE4', '\x02', index, '\x02', '\x02', index, '\x00', '\x00'};
        }
        expected += '\xE5';
        // 15 bytes of globals, 8 per empty key and the end byte: 15 + 24 * 8 + 1 = 208, and 15 +
        // 48 * 8 + 1 = 400.
        EXPECT_EQ(expected.size(), model == 24 ? 208u : 400u);
        EXPECT_EQ(ReadBytes(Path("new.bin")), expected) << model;
    }
}

struct LevelCase {
    const char* name;
    std::string key0;
    // E4 02, the key index, the flags of level 2, the flags of level 1 and one more byte; then
    // level 1 and level 2, each as a length and its codes. The length counts a closing 00 too, so
    // the code 1C alone goes out as 02 1C 00, and a level without codes is a single 00. Mind that
    // the flags of level 2 come first while its codes come last.
    Bytes record; // the key's stream bytes
    std::vector<std::pair<int, LevelProblemReason>> problems;
};
// GoogleTest finds this by the argument's type and shows the case name in messages instead of the
// raw bytes of the struct.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class LevelRules : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelRules, GiveTheKeyRecord) {
    std::vector<LevelProblem> problems;
    EXPECT_EQ(KeyZeroStream(GetParam().key0, &problems), GetParam().record);
    std::vector<std::pair<int, LevelProblemReason>> found;
    for (const LevelProblem& p : problems) {
        EXPECT_EQ(p.keyIndex, 0);
        found.emplace_back(p.level, p.reason);
    }
    // The whole list is compared, so an extra problem or another order fails as well.
    EXPECT_EQ(found, GetParam().problems);
}

// What the preview plays of a level is what the image gives the keypad: its flags, its codes (with F0
// where the image has E3) and whether it goes empty.
TEST_P(LevelRules, StoredLevelIsWhatTheImageHolds) {
    const IniStore store("k.ckd", "[KEY0]\r\n" + GetParam().key0);
    DownloadImage image;
    BuildImage(image, store, 1);
    const auto& record = image.keys[0].bytes;
    // Level 1 has less room when level 2 holds text, so the preview needs this even when it is
    // asked about level 1.
    const bool level2Empty = store.ReadString("KEY0", "Level_2_Codes", "").empty();
    for (int level = 1; level <= 2; ++level) {
        const LevelKeyNames& names = LevelKeys(level);
        const std::string text = store.ReadString("KEY0", names.codes, "");
        const StoredLevel stored =
            StoredLevelOf(text, store.ReadInteger("KEY0", names.macroMode, 0), level, level2Empty);
        // In the record in memory level 2 has a fixed place: 7 + 224 = 231. Stream moves it up
        // behind the last byte of level 1, so these offsets do not fit a stream.
        const std::size_t lengthAt = level == 1 ? 6 : 231;
        // StoredLevelOf is not given the auto-repeat setting and cannot report it, so that bit is
        // left out of the comparison.
        const std::uint8_t flags = record[level == 1 ? 4 : 3] & ~levelflag::AutoRepeat;
        EXPECT_EQ(stored.flags, flags) << "level " << level;
        Bytes codes;
        // A length of 3 means two codes and the closing 00. With the 1 added to i, a length of 0
        // gives no rounds; length - 1 would turn into a huge number against an unsigned index.
        for (std::size_t i = 0; i + 1 < record[lengthAt]; ++i)
            codes.push_back(record[lengthAt + 1 + i] == 0xE3 ? 0xF0 : record[lengthAt + 1 + i]);
        EXPECT_EQ(stored.codes, codes) << "level " << level;
        // A length of 0 is a problem only where there was text to send; an empty level has that
        // length too.
        EXPECT_EQ(stored.problem.has_value(), record[lengthAt] == 0 && !text.empty()) << "level " << level;
    }
}

// Level 2 takes at most 111 codes; level 1 takes 223, or 111 when level 2 has text. One code more
// empties the whole level instead of cutting it.
constexpr auto kTooLong = LevelProblemReason::TooLong;
// A 00, a code above E4 and text that is not lowercase hex share this reason. One bad code is
// enough: 1c00 does not send its 1C either.
constexpr auto kBadCode = LevelProblemReason::ZeroOrHighCode;

// A level with text has flag 01, even when its codes are refused. Auto-repeat adds 02 and mode 3
// adds 04. In mode 0 a single key adds 08, so 1c with auto-repeat gives 01 + 02 + 08 = 0B. There
// 12f012 shrinks to 12, while mode 1 sends 12 E3 12, with E3 in place of F0. A lone last character
// is dropped after whole pairs, so e41c3 gives E4 1C, but a level of one character is refused.
INSTANTIATE_TEST_SUITE_P(
    FlashImage, LevelRules,
    ::testing::Values(
        LevelCase{"OneCodeAutoSense",
                  "Level_1_Codes=1c\r\nL1_AutoRepeat=1\r\nL2_AutoRepeat=1\r\n",
                  {0xE4, 0x02, 0x00, 0x02, 0x0B, 0x00, 0x02, 0x1C, 0x00, 0x00},
                  {}},
        LevelCase{"LoneShiftAutoSense",
                  "Level_1_Codes=12f012\r\nL1_AutoRepeat=1\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x0B, 0x00, 0x02, 0x12, 0x00, 0x00},
                  {}},
        LevelCase{"LoneShiftSeparateUp",
                  "Level_1_Codes=12f012\r\nL1_AutoRepeat=1\r\nL1_MacroMode=1\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x0B, 0x00, 0x04, 0x12, 0xE3, 0x12, 0x00, 0x00},
                  {}},
        LevelCase{"RightAltPressOnLevel2",
                  "Level_2_Codes=e011\r\n",
                  {0xE4, 0x02, 0x00, 0x09, 0x00, 0x00, 0x00, 0x03, 0xE0, 0x11, 0x00},
                  {}},
        LevelCase{"TableIgnoredOutsideAutoSense",
                  "Level_2_Codes=e011\r\nL2_MacroMode=2\r\n",
                  {0xE4, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x03, 0xE0, 0x11, 0x00},
                  {}},
        LevelCase{"ThreeCodesAutoSense",
                  "Level_1_Codes=1cf01c\r\nL1_AutoRepeat=1\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x03, 0x00, 0x04, 0x1C, 0xE3, 0x1C, 0x00, 0x00},
                  {}},
        LevelCase{"LiteralWithoutRepeat",
                  "Level_1_Codes=1c32\r\nL1_MacroMode=3\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x05, 0x00, 0x03, 0x1C, 0x32, 0x00, 0x00},
                  {}},
        LevelCase{"OneCodeMacroModeIsNoSingleKey",
                  "Level_1_Codes=1c\r\nL1_MacroMode=2\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x02, 0x1C, 0x00, 0x00},
                  {}},
        LevelCase{"ModeOutOfRangeSetsNoBit",
                  "Level_1_Codes=1c32\r\nL1_MacroMode=7\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x03, 0x1C, 0x32, 0x00, 0x00},
                  {}},
        LevelCase{"HighestCodeAndLoneLastCharacter",
                  "Level_1_Codes=e41c3\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x03, 0xE4, 0x1C, 0x00, 0x00},
                  {}},
        LevelCase{"ZeroEndsWithLengthZero",
                  "Level_1_Codes=1c00\r\nL1_AutoRepeat=1\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00},
                  {{1, kBadCode}}},
        LevelCase{"CodeAboveE4",
                  "Level_2_Codes=1ce5\r\n",
                  {0xE4, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00},
                  {{2, kBadCode}}},
        LevelCase{"UppercaseHex",
                  "Level_1_Codes=1C\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
                  {{1, kBadCode}}},
        LevelCase{"LoneCharacter",
                  "Level_1_Codes=1\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
                  {{1, kBadCode}}},
        LevelCase{"Level2Of112Codes",
                  "Level_2_Codes=" + Repeat("1c", 112) + "\r\n",
                  {0xE4, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00},
                  {{2, kTooLong}}},
        LevelCase{"Level1Of224CodesAlone",
                  "Level_1_Codes=" + Repeat("1c", 224) + "\r\n",
                  {0xE4, 0x02, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00},
                  {{1, kTooLong}}},
        LevelCase{"Level1Of112CodesBesideLevel2",
                  "Level_1_Codes=" + Repeat("1c", 112) + "\r\nLevel_2_Codes=" + Repeat("32", 112) + "\r\n",
                  {0xE4, 0x02, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00},
                  {{1, kTooLong}, {2, kTooLong}}},
        // Past the room only a whole pair counts: a lone character is dropped.
        LevelCase{"Level2Of111CodesAndALoneCharacter",
                  "Level_2_Codes=" + Repeat("1c", 111) + "7\r\n",
                  Concat({{0xE4, 0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 112}, Bytes(111, 0x1C), {0x00}}),
                  {}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(FlashImage, RoomOfLevel1FollowsLevel2) {
    const Bytes alone = KeyZeroStream("Level_1_Codes=" + Repeat("1c", 223) + "\r\n");
    // Eight bytes are there without any codes: six in front and two lengths. The rest is 223 codes
    // and their closing 00.
    ASSERT_EQ(alone.size(), 8u + 224u);
    EXPECT_EQ(alone[6], 224);
    EXPECT_EQ(alone[6 + 223], 0x1C);
    // This is the closing 00 of level 1; the length of level 2 comes right after it.
    EXPECT_EQ(alone[6 + 224], 0x00);

    const Bytes shared = KeyZeroStream("Level_1_Codes=" + Repeat("1c", 111) + "\r\nLevel_2_Codes=32\r\n");
    // Level 1 adds 111 codes and a 00, level 2 adds the code 32 and a 00.
    EXPECT_EQ(shared.size(), 8u + 112u + 2u);
    EXPECT_EQ(shared[6], 112);
}

TEST(FlashImage, LevelShiftAndToggleSlots) {
    const IniStore store("slots.ckd",
                         "[KEY3]\r\nKeyType=2\r\n[KEY7]\r\nKeyType=1\r\n[KEY10]\r\nKeyType=2\r\n"
                         "[KEY12]\r\nKeyType=2\r\n[KEY20]\r\nKeyType=1\r\n[KEY30]\r\nKeyType=1\r\n");
    DownloadImage image;
    BuildImage(image, store, 24);
    // Bytes 5 and 6 take the first two keys of KeyType 2, here 3 and 10 (0A); bytes 7 and 8 take
    // the first two of KeyType 1, here 7 and 20 (14). A slot without a key holds 80.
    EXPECT_EQ(Bytes(image.globals.bytes.begin() + 5, image.globals.bytes.begin() + 9),
              (Bytes{0x03, 0x0A, 0x07, 0x14}))
        << "a third toggle key is not recorded; key 30 lies past the 24 keys built";
}

TEST(FlashImage, GlobalsTakeTheLow8BitsAndTheBuildersDefaults) {
    DownloadImage image;
    BuildImage(image, IniStore("g.ckd", "[GLOBAL_PARAMETERS]\r\nKey_Roll_Over=258\r\nUSB_Device_Type=12\r\n"),
               24);
    // 258 is 0x102 and goes out as 02: a value above 255 loses its high bits and is not held at
    // FF. The 12 goes out as 0C.
    EXPECT_EQ(
        Bytes(image.globals.bytes.begin(), image.globals.bytes.end()),
        (Bytes{0xE4, 0x01, 0x0C, 0xE0, 0x70, 0x80, 0x80, 0x80, 0x80, 0x02, 0x0C, 0x04, 0x01, 0x02, 0x04}));
}

TEST(FlashImage, DownloaderOptions) {
    IniStore store("d.ckd", "[KEY65]\r\nLevel_1_Codes=1c\r\n");
    DownloadImage image(1);
    // Under these options byte 2 keeps what the caller put there, unlike the slot in byte 6 below.
    image.globals.bytes[2] = 0x0A;
    image.globals.bytes[6] = 0x05; // from an earlier build: reset
    BuildImage(image, store, 66, kDownloaderBuildOptions);
    // Stops the test if the image has not grown from its one key, since the checks below index key
    // 65.
    ASSERT_EQ(image.keys.size(), 66u);
    EXPECT_EQ(
        Bytes(image.globals.bytes.begin(), image.globals.bytes.end()),
        (Bytes{0xE4, 0x01, 0x0A, 0xE0, 0x70, 0x80, 0x80, 0x80, 0x80, 0x02, 0x0B, 0x04, 0x01, 0x00, 0x00}));
    EXPECT_EQ(image.keys[65].level1Length(), 2);
    EXPECT_EQ(image.keys[65].bytes[2], 65);
    EXPECT_EQ(image.Stream(66).size(), 15u + 66u * 8u + 2u + 1u);
}

TEST(FlashImage, RebuildResetsTheKeysItBuilds) {
    DownloadImage image;
    BuildImage(image, IniStore("a.ckd", "[KEY1]\r\nLevel_1_Codes=" + Repeat("1c", 200) + "\r\n"), 24);
    BuildImage(image, IniStore("b.ckd", "[KEY1]\r\nLevel_1_Codes=32\r\n"), 24);
    EXPECT_EQ(image.keys[1].level1Length(), 2);
    // After the first build this byte held 1C, the second of 200 codes. Now it is the 00 that
    // closes the single code 32.
    EXPECT_EQ(image.keys[1].bytes[7 + 1], 0x00);
}

TEST(FlashImage, StreamNeverReadsPastTheRecords) {
    DownloadImage image(2);
    image.keys[0].bytes[6] = 0xFF;
    image.keys[0].bytes[231] = 0xFF;
    // FF claims more bytes than a level has, so the lengths are held to 224 and 112. Five keys are
    // asked for, but only the two that exist are sent.
    EXPECT_EQ(image.Stream(5).size(), 15u + (8u + 224u + 112u) + 8u + 1u);
    EXPECT_EQ(image.Stream(-1).size(), 16u);
}

TEST(FlashImage, DescribesLevelProblemsWithKeyNumbersFromOne) {
    EXPECT_EQ(DescribeLevelProblem({4, 2, LevelProblemReason::TooLong}),
              "Key 5, Level 2 is sent empty: it holds more codes than the keypad can store.");
    EXPECT_EQ(DescribeLevelProblem({0, 1, LevelProblemReason::ZeroOrHighCode}),
              "Key 1, Level 1 is sent empty: it holds a code the keypad cannot take (00, a code above E4, or "
              "text that is not lowercase hex).");
}

TEST(FlashImage, BinPathReplacesOrAddsTheExtension) {
    // Only the last extension is replaced, in any case of letters, and a dot in a folder name does
    // not count as one.
    EXPECT_EQ(BinPathFor("/a/b/My Keys.ckd"), std::filesystem::path("/a/b/My Keys.bin"));
    EXPECT_EQ(BinPathFor("/a/b.d/keys"), std::filesystem::path("/a/b.d/keys.bin"));
    EXPECT_EQ(BinPathFor("x.tar.CKD"), std::filesystem::path("x.tar.bin"));
}

TEST_F(FlashFiles, WriteFlashImageReportsProblemsAndUnwritableFiles) {
    const auto ckd = Path("p.ckd");
    WriteBytes(ckd, "[KEY2]\r\nLevel_2_Codes=ff\r\n");
    DownloadImage image;
    std::vector<LevelProblem> problems;
    // ff lies above E4, so the level is sent empty and reported, but the image is still written.
    // An emptied level adds no bytes, hence the 208 below.
    EXPECT_EQ(WriteFlashImage(image, ckd, Path("p.bin"), 24, &problems), kFlashImageWritten);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].keyIndex, 2);
    EXPECT_EQ(problems[0].level, 2);
    EXPECT_EQ(ReadBytes(Path("p.bin")).size(), 208u);

    std::string reason;
    // The list of problems may be null. The reason is the system's own text for the error.
    EXPECT_EQ(WriteFlashImage(image, ckd, Path("missing") / "p.bin", 24, nullptr, &reason),
              kFlashImageCannotCreate);
    EXPECT_EQ(reason, "No such file or directory");
    std::filesystem::create_directory(Path("dir.bin"));
    EXPECT_EQ(WriteFlashImage(image, ckd, Path("dir.bin"), 24), kFlashImageCannotCreate);
}

// A definition saved under a .bin name is its own image path: writing the image would destroy it.
TEST_F(FlashFiles, ImageIsNeverWrittenOverItsDefinition) {
    const std::string text = "[KEY0]\r\nLevel_1_Codes=1c\r\n";
    WriteBytes(Path("def.bin"), text);
    std::filesystem::create_symlink(Path("def.bin"), Path("link.bin"));
    DownloadImage image;
    // The same path, a link to the definition as the image, and a link as the definition. The last
    // two pairs differ as text, so the check has to compare the files behind the paths.
    for (const auto& [ckd, bin] :
         {std::pair{Path("def.bin"), BinPathFor(Path("def.bin"))},
          std::pair{Path("def.bin"), Path("link.bin")}, std::pair{Path("link.bin"), Path(".") / "def.bin"}}) {
        std::string reason;
        EXPECT_EQ(WriteFlashImage(image, ckd, bin, 24, nullptr, &reason), kFlashImageIsDefinition) << bin;
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(ReadBytes(Path("def.bin")), text);
    }
}

} // namespace
} // namespace keyloom::definition
