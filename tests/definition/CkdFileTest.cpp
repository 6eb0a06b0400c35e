/*
 * Checks that keypad definitions survive being written to and read from .ckd files, which are INI
 * text with one section of globals and one for each key. WriteDefinition and ReadDefinition are
 * run against files in a temporary folder, or the reader alone against an IniStore built from a
 * string. Other tests take the steps between one at a time: codes to hex and back, the choice of
 * model, and telling a definition from any other file. Two tests also build the flash image from
 * the files, to show that the layout and the key names do not change it. Where a test reads into
 * an existing definition, that definition usually starts with other values, so that a match can
 * only come from the file.
 */
#include "definition/CkdFile.h"

#include "definition/FlashImage.h"
#include "definition/IniStore.h"
#include "tests/definition/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace keyloom::definition {
namespace {

using testkit::TempFolder;

// The model is given as its number of keys, 24 or 48. Clear does not touch the host layout, as a
// test below shows, but here the object is new anyway.
KeypadDefinition NewDefinition(int model) {
    KeypadDefinition definition;
    definition.Clear();
    definition.SetModel(model);
    return definition;
}

// The section header lines of a file, in order.
std::vector<std::string> SectionsOf(const std::string& bytes) {
    std::vector<std::string> sections;
    // The position found is that of the carriage return, so the name starts 3 further on. For
    // "\r\n[KEY0]" at 0 the bracket closes at 7, and 7 - 0 - 3 = 4 characters are taken.
    for (std::size_t at = 0; (at = bytes.find("\r\n[", at)) != std::string::npos; at += 3) {
        sections.push_back(bytes.substr(at + 3, bytes.find(']', at) - at - 3));
    }
    // A section at the very start has no line break before it, so the loop misses it and it is put
    // in front here.
    if (bytes.starts_with('[')) sections.insert(sections.begin(), bytes.substr(1, bytes.find(']') - 1));
    return sections;
}

class CkdFiles : public TempFolder {};

TEST_F(CkdFiles, NewDefinitionIsWrittenInTheFilesOrder) {
    const auto path = Path("new.ckd");
    WriteDefinition(NewDefinition(24), path);
    const std::string bytes = ReadBytes(path);

    // A 24-key definition must write KEY0 to KEY23 and no more, in number order with the globals
    // first.
    std::vector<std::string> expected{"GLOBAL_PARAMETERS"};
    for (int i = 0; i < 24; ++i)
        expected.push_back("KEY" + std::to_string(i));
    EXPECT_EQ(SectionsOf(bytes), expected);
    // The bytes are compared exactly, line ends and order included, so a new key in the file or
    // another default has to be entered here too. AutoRepeat is 1 in a new definition, while the
    // reader takes a missing one as 0.
    EXPECT_TRUE(
        bytes.starts_with("[GLOBAL_PARAMETERS]\r\nModel_Number=RK24\r\nNumber_Of_Keys=24\r\n"
                          "Key_Roll_Over=2\r\nLED_Function=1\r\nLED2_Function=2\r\nLED3_Function=4\r\n"
                          "Character_Pacing=1\r\nUSB_Device_Type=11\r\n[KEY0]\r\nKeyType=0\r\n"
                          "L1_AutoRepeat=1\r\nL2_AutoRepeat=1\r\nL1_MacroMode=0\r\nL2_MacroMode=0\r\n"
                          "Level_1_Codes=\r\nLevel_2_Codes=\r\nLevel_1_Name=\r\nLevel_2_Name=\r\n[KEY1]\r\n"))
        << bytes.substr(0, 400);
}

TEST_F(CkdFiles, DefinitionRoundTrips) {
    KeypadDefinition written = NewDefinition(48);
    written.globals = {16, 10, 6, 0, 3, 12};
    for (int i = 0; i < kMaxKeys; ++i) {
        KeyRecord& key = written.keys[i];
        // The remainders give neighbouring keys different values, so a reader that mixed up two
        // sections would be noticed.
        key.KeyType = i % 3;
        key.L1_AutoRepeat = i % 2;
        key.L2_MacroMode = i % 4;
        // Odd keys get 220 codes on level 1 and none on level 2. Even keys get 111 on both, so
        // long and short levels are both written and read.
        std::vector<std::uint8_t> codes(static_cast<std::size_t>(i % 2 ? 220 : 111));
        // The remainder of 255 plus 1 stays within 1 to 255. A zero must not occur, because it
        // ends a level and the codes behind it would be lost.
        for (std::size_t b = 0; b < codes.size(); ++b)
            codes[b] = static_cast<std::uint8_t>(1 + (b * 7 + i) % 255);
        key.SetCodes(1, codes);
        if (i % 2 == 0) key.SetCodes(2, codes);
        key.Level_1_Name = "Key " + std::to_string(i) + " caf\xC3\xA9";
    }
    const auto path = Path("round.ckd");
    WriteDefinition(written, path);

    // It starts as a 24-key definition, so the 48 checked next must have come from the file.
    KeypadDefinition read = NewDefinition(24);
    EXPECT_EQ(ReadDefinition(read, path), 48);
    EXPECT_EQ(read.Number_Of_Keys, 48);
    EXPECT_EQ(read.globals.Key_Roll_Over, 16);
    EXPECT_EQ(read.globals.USB_Device_Type, 12);
    for (int i = 0; i < kMaxKeys; ++i) {
        const KeyRecord& a = written.keys[i];
        const KeyRecord& b = read.keys[i];
        EXPECT_EQ(a.KeyType, b.KeyType);
        EXPECT_EQ(a.L1_AutoRepeat, b.L1_AutoRepeat);
        EXPECT_EQ(a.L2_MacroMode, b.L2_MacroMode);
        // The whole buffers are compared, not just the codes in use, so leftovers behind the end
        // would fail too.
        EXPECT_EQ(a.Level_1_Codes, b.Level_1_Codes) << i;
        EXPECT_EQ(a.Level_2_Codes, b.Level_2_Codes) << i;
        EXPECT_EQ(a.Level_1_Name, b.Level_1_Name);
    }
}

// The host layout travels in the file where one is named, and nowhere else: files that never named one
// are written as before, a file without one leaves the definition's, and the flash image never has it.
TEST_F(CkdFiles, HostLayoutIsKeptWhereNamed) {
    const auto path = Path("layout.ckd");
    KeypadDefinition definition = NewDefinition(24);
    WriteDefinition(definition, path);
    EXPECT_EQ(ReadBytes(path).find("Host_Keyboard_Layout"), std::string::npos);
    // This image is taken before a layout is named and compared with the one built afterwards from
    // the same path. Equal streams mean that the layout name does not get into the flash.
    DownloadImage before;
    BuildImage(before, path, 24);

    definition.Host_Keyboard_Layout = "ch(fr)";
    WriteDefinition(definition, path);
    EXPECT_NE(
        ReadBytes(path).find("Character_Pacing=1\r\nUSB_Device_Type=11\r\nHost_Keyboard_Layout=ch(fr)\r\n"),
        std::string::npos);
    KeypadDefinition read = NewDefinition(24);
    // A different layout is set first, so the test can tell a value read from the file from one
    // left alone.
    read.Host_Keyboard_Layout = "de";
    ReadDefinition(read, path);
    EXPECT_EQ(read.Host_Keyboard_Layout, "ch(fr)");
    DownloadImage after;
    BuildImage(after, path, 24);
    EXPECT_EQ(after.Stream(24), before.Stream(24));

    // Back to none: the file's key is emptied, not left naming the old one.
    definition.Host_Keyboard_Layout.clear();
    // An empty entry and a missing one mean different things. This file keeps the entry with
    // nothing in it, so reading replaces "de" by an empty name; the file written next never had
    // the entry, and "de" stays.
    WriteDefinition(definition, path);
    read.Host_Keyboard_Layout = "de";
    ReadDefinition(read, path);
    EXPECT_EQ(read.Host_Keyboard_Layout, "");

    const auto old = Path("old.ckd");
    WriteDefinition(NewDefinition(24), old);
    read.Host_Keyboard_Layout = "de";
    ReadDefinition(read, old);
    EXPECT_EQ(read.Host_Keyboard_Layout, "de");
    // Clear leaves the host layout as it is, so code that needs none has to empty it separately.
    read.Clear();
    EXPECT_EQ(read.Host_Keyboard_Layout, "de");
}

TEST(CodesText, IsLowercaseHexUpToTheFirstZero) {
    // The 0x32 stands behind the zero and so must not appear in the text.
    const std::uint8_t codes[] = {0x1C, 0xF0, 0x1C, 0x00, 0x32};
    EXPECT_EQ(EncodeCodes(codes), "1cf01c");
    EXPECT_EQ(EncodeCodes({}), "");
}

struct DecodeCase {
    std::string text;
    int maxBytes;
    std::vector<std::uint8_t> expected;
};
// GoogleTest finds this function by the argument's type and uses it to show the parameter. Only 16
// characters are shown, as some cases hold hundreds of digits.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.text.substr(0, 16) << " max " << c.maxBytes;
}

class CodesDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(CodesDecoding, TakesPairsOfAnyCase) {
    const DecodeCase& c = GetParam();
    std::array<std::uint8_t, kLevel1BufferSize> buffer;
    // The buffer is filled with a value other than zero, so that bytes the decoder failed to clear
    // are seen.
    buffer.fill(0xAA);
    DecodeCodesInto(c.text, buffer, c.maxBytes);
    // For a level that fills the buffer there is no zero to find. end is then the buffer's own
    // end, and the check on the rest passes over an empty range.
    const auto end = std::find(buffer.begin(), buffer.end(), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), end), c.expected);
    EXPECT_TRUE(std::all_of(end, buffer.end(), [](std::uint8_t b) { return b == 0; }))
        << "nothing stands behind the end of the level";
}

// A pair of digits makes one byte, and decoding stops at a 00 pair or at the limit. Of 500 digits,
// which are 250 pairs, 220 bytes are kept; of 300 digits, which are 150 pairs, the limit of 111
// leaves 111.
INSTANTIATE_TEST_SUITE_P(
    CkdFile, CodesDecoding,
    ::testing::Values(DecodeCase{"1c32", 220, {0x1C, 0x32}}, DecodeCase{"1C32", 220, {0x1C, 0x32}},
                      DecodeCase{"E0f0", 220, {0xE0, 0xF0}}, DecodeCase{"1c001c", 220, {0x1C}},
                      DecodeCase{"", 220, {}}, DecodeCase{"1c1c1c", 2, {0x1C, 0x1C}},
                      // Meaningless but stable: non-hex characters and a lone last digit.
                      DecodeCase{"zz", 220, {0x73}}, DecodeCase{"1c3", 220, {0x1C, 0xF9}},
                      DecodeCase{std::string(500, '7'), 220, std::vector<std::uint8_t>(220, 0x77)},
                      DecodeCase{std::string(300, '7'), 111, std::vector<std::uint8_t>(111, 0x77)}));

struct ModelCase {
    std::string globals;
    int model;
};
// Line ends are replaced so that a parameter of several lines is shown on one.
void PrintTo(const ModelCase& c, std::ostream* os) {
    for (char ch : c.globals)
        *os << (ch == '\r' ? ' ' : ch == '\n' ? ';' : ch);
}

class ModelRules : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelRules, DecideTheKeyCount) {
    const IniStore store("m.ckd", "[GLOBAL_PARAMETERS]\r\n" + GetParam().globals);
    // The definition begins with the other key count, so a reader that left it alone would fail.
    KeypadDefinition definition = NewDefinition(GetParam().model == 48 ? 24 : 48);
    EXPECT_EQ(KeyCount(ModelOfFile(store)), GetParam().model);
    EXPECT_EQ(ReadDefinition(definition, store), GetParam().model);
    EXPECT_EQ(definition.Number_Of_Keys, GetParam().model);
}

// With no count in the file the answer is 48. A count of 48 gives 48, also when written as 0x30,
// and other numbers such as 35 or 66 give 24. One exact Model_Number gives 24 even beside a count
// of 48; in lower case, or with another last digit, it has no effect and the default of 48
// applies.
INSTANTIATE_TEST_SUITE_P(CkdFile, ModelRules,
                         ::testing::Values(ModelCase{"", 48}, ModelCase{"Number_Of_Keys=48\r\n", 48},
                                           ModelCase{"Number_Of_Keys=24\r\n", 24},
                                           ModelCase{"Number_Of_Keys=35\r\n", 24},
                                           ModelCase{"Number_Of_Keys=66\r\n", 24},
                                           ModelCase{"Number_Of_Keys=0x30\r\n", 48},
                                           ModelCase{"Model_Number=Keyloom913\r\n", 24},
                                           ModelCase{"Model_Number=Keyloom913\r\nNumber_Of_Keys=48\r\n", 24},
                                           ModelCase{"Model_Number=keyloom913\r\n", 48},
                                           ModelCase{"Model_Number=Keyloom912\r\n", 48}));

// Only a file with the globals or a key section is a definition; anything else would load blank.
TEST(CkdReader, KnowsADefinitionFromOtherFiles) {
    // Section names match in any case, but KEY needs digits and nothing else after it. The last
    // row gives its length because the text holds zero bytes, at the first of which a plain
    // string_view would end. Its first byte is a literal of its own, since the E after it would
    // otherwise be read as a hex digit.
    const struct {
        std::string_view bytes;
        bool definition;
    } cases[] = {
        {"[GLOBAL_PARAMETERS]\r\n", true},
        {"; comment\r\n[global_parameters]\r\nNumber_Of_Keys=48\r\n", true},
        {"[KEY0]\r\n", true},
        {"[Key47]\r\nLevel_1_Codes=1c\r\n", true},
        {"[other]\r\na=1\r\n[KEY12]\r\n", true},
        {"", false},
        {"Dear diary,\r\ntoday I bought a keypad.\r\n", false},
        {"[KEY]\r\n[KEYS]\r\n[KEY1a]\r\n[MYKEY1]\r\n", false},
        {"Level_1_Codes=1c\r\nNumber_Of_Keys=48\r\n", false},
        {std::string_view("\x7F"
                          "ELF\x02\x01\x01\0\0\0[KEY",
                          15),
         false},
    };
    for (const auto& c : cases) {
        const IniStore store("f.ckd", c.bytes);
        EXPECT_EQ(IsDefinition(store), c.definition) << c.bytes;
        // The two functions must agree: the problem text is empty exactly when the store is a
        // definition.
        EXPECT_EQ(DefinitionProblem(store).empty(), c.definition) << c.bytes;
    }
    EXPECT_EQ(DefinitionProblem(IniStore("f.ckd", "text")),
              "f.ckd is not a definition file (no [GLOBAL_PARAMETERS] or [KEYn] section)");
    // Built from a path alone, the store looks on disk, and a file that is not there gets a
    // message different from that for a file with the wrong contents.
    EXPECT_EQ(DefinitionProblem(IniStore("/no/such/f.ckd")), "cannot find /no/such/f.ckd");
}

TEST(CkdReader, MissingFileGivesTheReadersDefaults) {
    KeypadDefinition definition = NewDefinition(24);
    // A missing file does not throw. It reads like an empty one, so the count is 48 although the
    // definition had 24.
    EXPECT_EQ(ReadDefinition(definition, std::filesystem::path("/nonexistent/none.ckd")), 48);
    const GlobalParameters& g = definition.globals;
    EXPECT_EQ((std::vector<int>{g.Key_Roll_Over, g.Character_Pacing, g.LED_Function, g.LED2_Function,
                                g.LED3_Function, g.USB_Device_Type}),
              (std::vector<int>{2, 2, 1, 2, 4, 11}));
    // A new definition has AutoRepeat on, so the zeros show that the reader overwrites each key
    // even when its section is missing.
    for (const KeyRecord& key : definition.keys) {
        EXPECT_EQ(key.L1_AutoRepeat, 0);
        EXPECT_EQ(key.L2_AutoRepeat, 0);
        EXPECT_EQ(key.Length(1) + key.Length(2), 0);
    }
}

TEST(CkdReader, LegacyFileWithOddValues) {
    KeypadDefinition definition = NewDefinition(48);
    EXPECT_EQ(ReadDefinition(definition, testkit::DataFile("legacy-913.ckd")), 24);
    const KeyRecord& key = definition.keys[0];
    EXPECT_EQ(key.KeyType, kLevelShift);
    EXPECT_EQ(key.L1_AutoRepeat, 1) << "any value but 0 is on";
    EXPECT_EQ(key.L2_AutoRepeat, 0) << "missing is off";
    EXPECT_EQ(key.Length(1), 2);
    EXPECT_EQ(key.Level_1_Codes[0], 0x1C);
    EXPECT_EQ(key.Level_2_Codes[0], 0xE0);
    EXPECT_EQ(key.Level_1_Name, "Trailing blanks");
    // Key 30 lies beyond the 24 keys that the file's model has, so the loop over sections must not
    // stop at the key count.
    EXPECT_EQ(definition.keys[30].Level_1_Codes[0], 0x2A) << "all 48 sections are read whatever the model";
    EXPECT_EQ(definition.keys[1].L1_AutoRepeat, 0);
}

TEST(CkdReader, KeepsBothLevelsFullAsRead) {
    // Two digits make one byte, so 440 digits are 220 codes and 222 digits are 111. The reader has
    // to keep both levels at full length together, which leaves level 2 with no room.
    const IniStore store("full.ckd", "[KEY2]\r\nLevel_1_Codes=" + std::string(440, '1') +
                                         "\r\nLevel_2_Codes=" + std::string(222, '2') + "\r\n");
    KeypadDefinition definition = NewDefinition(24);
    ReadDefinition(definition, store);
    EXPECT_EQ(definition.keys[2].Length(1), 220);
    EXPECT_EQ(definition.keys[2].Length(2), 111);
    EXPECT_EQ(definition.keys[2].Room(2), 0);
}

TEST_F(CkdFiles, SavingOverALargerFileKeepsWhatItDoesNotWrite) {
    const auto path = Path("keep.ckd");
    KeypadDefinition rk48 = NewDefinition(48);
    rk48.keys[40].Level_1_Name = "Forty";
    WriteDefinition(rk48, path);
    {
        // The store edits the file as another program would, adding a foreign section and a
        // foreign entry within a key section. Commit writes them out before the next save opens
        // the same path.
        IniStore store(path);
        store.WriteString("OtherProgram", "Setting", "kept");
        store.WriteString("KEY3", "Extra", "kept too");
        store.Commit();
    }

    KeypadDefinition rk24 = NewDefinition(24);
    rk24.keys[3].Level_2_Name = "Three";
    // Saving over an existing file merges into it: entries the writer knows are replaced, the rest
    // stays. The old sections KEY24 to KEY47 stay too, even though the model is now the smaller
    // one.
    WriteDefinition(rk24, path);

    const IniStore store(path);
    EXPECT_EQ(store.ReadString("GLOBAL_PARAMETERS", "Model_Number", ""), "RK24");
    EXPECT_EQ(store.ReadString("OtherProgram", "Setting", ""), "kept");
    EXPECT_EQ(store.ReadString("KEY3", "Extra", ""), "kept too");
    EXPECT_EQ(store.ReadString("KEY3", "Level_2_Name", ""), "Three");

    KeypadDefinition read = NewDefinition(24);
    EXPECT_EQ(ReadDefinition(read, path), 24);
    EXPECT_EQ(read.keys[40].Level_1_Name, "Forty") << "old sections come back into records 24 to 47";
}

TEST_F(CkdFiles, NameTheCodePageCannotHoldIsKept) {
    const auto path = Path("wide.ckd");
    KeypadDefinition written = NewDefinition(24);
    written.keys[0].Level_1_Codes[0] = 0x1C;
    // The name mixes an accented Latin letter with Japanese characters, in UTF-8, so that no
    // single-byte code page can hold all of it.
    written.keys[3].Level_2_Name = "caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC";
    WriteDefinition(written, path);
    EXPECT_EQ(ReadBytes(path).find("\xEF\xBB\xBF"), std::string::npos) << "no byte-order mark";

    KeypadDefinition back = NewDefinition(48);
    EXPECT_EQ(ReadDefinition(back, path), 24);
    EXPECT_EQ(back.keys[3].Level_2_Name, written.keys[3].Level_2_Name);
    EXPECT_EQ(back.keys[0].Level_1_Codes[0], 0x1C);

    // The image builder, which Keyferry and the command line share, reads such a file as before.
    written.keys[3].Level_2_Name = "plain";
    // The second file differs from the first in this one name only, so equal images show that
    // neither the name nor the way it is stored affects what is built.
    WriteDefinition(written, Path("plain.ckd"));
    DownloadImage wide, plain;
    BuildImage(wide, path, 24);
    BuildImage(plain, Path("plain.ckd"), 24);
    EXPECT_EQ(wide.Stream(24), plain.Stream(24));
}

TEST_F(CkdFiles, SavingWhereTheSystemRefusesThrowsAndKeepsTheOldFile) {
    const auto path = Path("missing") / "x.ckd";
    // A try block is used instead of EXPECT_THROW because the message is checked too, and it has
    // to name the path. FAIL is reached only if nothing was thrown.
    try {
        WriteDefinition(NewDefinition(24), path);
        FAIL() << "no error";
    } catch (const IniWriteError& error) {
        EXPECT_STREQ(error.what(), ("Unable to write to " + path.string()).c_str());
    }

    // A folder that already has the target's name makes the write fail in another way, and it must
    // still be there afterwards, not removed or replaced.
    const auto folder = Path("a-folder.ckd");
    std::filesystem::create_directory(folder);
    EXPECT_THROW(WriteDefinition(NewDefinition(24), folder), IniWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

} // namespace
} // namespace keyloom::definition
