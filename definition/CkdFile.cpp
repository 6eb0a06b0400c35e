/*
 * Moves a keypad definition between memory and an INI-style text file, with the macro codes held
 * as hex text. The work is done on an IniStore; the overloads that take a path open one around it,
 * and the writing one commits it. One table for the globals and one for the key names of a level
 * serve both directions, so a name changed there changes what is read as well as what is written.
 * ReadDefinition accepts whatever the store holds and fills gaps with defaults, so
 * DefinitionProblem has to be asked before a file is taken as a definition.
 */
#include "definition/CkdFile.h"

#include "definition/IniStore.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace keyloom::definition {

namespace {

// The member pointer lets one loop read or write each global through definition.globals.*field.
// readDefault counts only in reading, when the file lacks the key.
struct GlobalKey {
    std::string_view name;
    std::int32_t GlobalParameters::*field;
    std::int32_t readDefault;
};
// In the order written. The reader's pacing default (2) is not a new definition's (1); files rely on it.
constexpr std::array<GlobalKey, 6> kGlobalKeys = {{
    {"Key_Roll_Over", &GlobalParameters::Key_Roll_Over, 2},
    {"LED_Function", &GlobalParameters::LED_Function, 1},
    {"LED2_Function", &GlobalParameters::LED2_Function, 2},
    {"LED3_Function", &GlobalParameters::LED3_Function, 4},
    {"Character_Pacing", &GlobalParameters::Character_Pacing, 2},
    {"USB_Device_Type", &GlobalParameters::USB_Device_Type, kMultimediaKeyboard},
}};

constexpr std::array<LevelKeyNames, 2> kLevelKeys = {{
    {"L1_AutoRepeat", "L1_MacroMode", "Level_1_Codes", "Level_1_Name"},
    {"L2_AutoRepeat", "L2_MacroMode", "Level_2_Codes", "Level_2_Name"},
}};

// Indexed by level - 1 like kLevelKeys. ReadDefinition passes it to the decoder, so codes in the
// file past a level's maximum are dropped silently.
constexpr int kLevelMaxBytes[2] = {kLevel1MaxBytes, kSharedLevelMaxBytes};

// The value of one character: "0" to "9", "a" to "f" and "A" to "F" give 0 to 15, others whatever the
// arithmetic gives.
std::uint8_t DigitOf(char c) {
    // 'a' is 97: 97 - 48 = 49 (0x31), the mask clears the 0x20 that sets small letters apart and
    // leaves 17, and 17 - 7 = 10. 'A' gives 17 at once and so the same 10.
    const auto d = static_cast<std::uint8_t>(static_cast<unsigned char>(c) - 48);
    return d <= 9 ? d : static_cast<std::uint8_t>((d & 0xDF) - 7);
}

// The layout the file names, or nothing when it has no such key.
std::optional<std::string> HostLayoutOfFile(const IniStore& store) {
    // No value holds a line break, so it cannot be a value read.
    constexpr std::string_view kMissing = "\n";
    // The odd default tells a missing key from one with an empty value; WriteDefinition needs the
    // difference to decide whether an empty layout is written.
    std::string layout = store.ReadString(kGlobalSection, kHostLayoutKey, kMissing);
    if (layout == kMissing) return std::nullopt;
    return layout;
}

// Section names match in any letter case.

} // namespace

bool IsDefinition(const IniStore& store) {
    if (store.HasSection(kGlobalSection)) return true;
    const auto names = store.SectionNames();
    // Setting bit 0x20 folds capitals to small letters, and at least one digit must follow: KEY7
    // and key12 count, KEY and KEYS do not. The number is not held against the key count, so KEY99
    // alone is enough.
    return std::any_of(names.begin(), names.end(), [](std::string_view name) {
        return name.size() > 3 && (name[0] | 0x20) == 'k' && (name[1] | 0x20) == 'e' &&
               (name[2] | 0x20) == 'y' && name.find_first_not_of("0123456789", 3) == std::string_view::npos;
    });
}

std::string DefinitionProblem(const IniStore& store) {
    const std::string path = store.path().string();
    // The order matters: a file that is absent or was not read may leave the store without
    // sections, and the last test would then blame its contents.
    if (!store.exists()) return "cannot find " + path;
    if (store.tooLarge()) {
        return path + " is too large for a definition file (over " +
               std::to_string(IniStore::kMaxFileSize >> 20) + " MB)";
    }
    if (store.readError()) return "cannot read " + path;
    if (!IsDefinition(store))
        return path + " is not a definition file (no [GLOBAL_PARAMETERS] or [KEYn] section)";
    return {};
}

std::string KeySectionName(int keyIndex) {
    return "KEY" + std::to_string(keyIndex);
}

const LevelKeyNames& LevelKeys(int level) {
    // A level other than 2 gets the names of level 1.
    return kLevelKeys[level == 2 ? 1 : 0];
}

std::string EncodeCodes(std::span<const std::uint8_t> codes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(codes.size() * 2);
    for (std::uint8_t code : codes) {
        // Level buffers are filled up with zeros, so the first one marks the end: 1C F0 1C 00
        // gives "1cf01c".
        if (code == 0) break;
        text += kHex[code >> 4];
        text += kHex[code & 0x0F];
    }
    return text;
}

void DecodeCodesInto(std::string_view text, std::span<std::uint8_t> buffer, int maxBytes) {
    std::fill(buffer.begin(), buffer.end(), 0);
    // A negative maxBytes becomes 0 before the cast, which would otherwise turn it into a huge
    // limit.
    const std::size_t limit = std::min(buffer.size(), static_cast<std::size_t>(std::max(maxBytes, 0)));
    for (std::size_t k = 0, count = 0; k < text.size() && count < limit; k += 2) {
        const char second = k + 1 < text.size() ? text[k + 1] : '\0';
        // For the text "1" the NUL partner gives DigitOf 201 (0 - 48 wraps to 208, less 7), so the
        // byte is 16 + 201 = 217, or D9.
        const auto byte = static_cast<std::uint8_t>(DigitOf(text[k]) * 16 + DigitOf(second));
        // A zero ends the level; nothing may stand behind it.
        if (byte == 0) break;
        buffer[count++] = byte;
    }
}

void WriteDefinition(const KeypadDefinition& definition, IniStore& store) {
    const Model model = definition.model();
    store.WriteString(kGlobalSection, "Model_Number", ModelName(model));
    store.WriteInteger(kGlobalSection, "Number_Of_Keys", KeyCount(model));
    for (const GlobalKey& key : kGlobalKeys) {
        store.WriteInteger(kGlobalSection, key.name, definition.globals.*key.field);
    }
    // Files that never named a layout stay as they were.
    if (!definition.Host_Keyboard_Layout.empty() || HostLayoutOfFile(store))
        store.WriteString(kGlobalSection, kHostLayoutKey, definition.Host_Keyboard_Layout);

    // An RK24 writes KEY0 to KEY23; sections KEY24 to KEY47 already in the file stay, and
    // ReadDefinition loads them again.
    const int n = KeyCount(model);
    for (int i = 0; i < n; ++i) {
        const KeyRecord& key = definition.keys[i];
        const std::string section = KeySectionName(i);
        store.WriteInteger(section, "KeyType", key.KeyType);
        store.WriteInteger(section, kLevelKeys[0].autoRepeat, key.L1_AutoRepeat);
        store.WriteInteger(section, kLevelKeys[1].autoRepeat, key.L2_AutoRepeat);
        store.WriteInteger(section, kLevelKeys[0].macroMode, key.L1_MacroMode);
        store.WriteInteger(section, kLevelKeys[1].macroMode, key.L2_MacroMode);
        store.WriteString(section, kLevelKeys[0].codes, EncodeCodes(key.Level_1_Codes));
        store.WriteString(section, kLevelKeys[1].codes, EncodeCodes(key.Level_2_Codes));
        store.WriteString(section, kLevelKeys[0].name, key.Level_1_Name);
        store.WriteString(section, kLevelKeys[1].name, key.Level_2_Name);
    }
}

void WriteDefinition(const KeypadDefinition& definition, const std::filesystem::path& path) {
    // The store takes in the present file first, which is how foreign sections and keys survive
    // the Commit.
    IniStore store(path);
    WriteDefinition(definition, store);
    store.Commit();
}

Model ModelOfFile(const IniStore& store) {
    // This name settles the model before the count is asked, so such a file is an RK24 even if
    // Number_Of_Keys says 48.
    if (store.ReadString(kGlobalSection, "Model_Number", "") == "Keyloom913") return Model::Rk24;
    return ModelWithKeys(store.ReadInteger(kGlobalSection, "Number_Of_Keys", KeyCount(Model::Rk48)));
}

int ReadDefinition(KeypadDefinition& definition, const IniStore& store) {
    const Model model = ModelOfFile(store);
    for (const GlobalKey& key : kGlobalKeys) {
        definition.globals.*key.field = store.ReadInteger(kGlobalSection, key.name, key.readDefault);
    }
    // Without the key, the layout already in the definition stays, one reason why the caller
    // clears it first.
    if (auto layout = HostLayoutOfFile(store)) definition.Host_Keyboard_Layout = std::move(*layout);

    for (int i = 0; i < kMaxKeys; ++i) {
        KeyRecord& key = definition.keys[i];
        const std::string section = KeySectionName(i);
        key.KeyType = store.ReadInteger(section, "KeyType", 0);
        for (int level = 1; level <= 2; ++level) {
            const LevelKeyNames& names = kLevelKeys[level - 1];
            key.MacroMode(level) = store.ReadInteger(section, names.macroMode, 0);
            // A nonzero number becomes 1, while KeyType and the macro mode are taken as they
            // stand.
            key.AutoRepeat(level) = store.ReadInteger(section, names.autoRepeat, 0) != 0 ? 1 : 0;
            DecodeCodesInto(store.ReadString(section, names.codes, ""), key.Codes(level),
                            kLevelMaxBytes[level - 1]);
            key.Name(level) = store.ReadString(section, names.name, "");
        }
    }
    definition.SetModel(model);
    return KeyCount(model);
}

int ReadDefinition(KeypadDefinition& definition, const std::filesystem::path& path) {
    return ReadDefinition(definition, IniStore(path));
}

} // namespace keyloom::definition
