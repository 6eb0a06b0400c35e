/*
 * Turns a definition file into the byte image a keypad is loaded with, and writes that image to a
 * file. BuildImage sets the globals record, then fills one fixed-size record per key straight from
 * the store's text; Stream later packs these records, sending of each level only what its length
 * byte covers. A level that cannot be stored whole is left empty and reported as a LevelProblem,
 * without stopping the rest. StoredLevelOf runs the same StoreLevel on a scratch area, so its
 * answer for a single level follows the rules of the image.
 */
#include "definition/FlashImage.h"

#include "definition/CkdFile.h"
#include "definition/IniStore.h"
#include "definition/SafeFile.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>

namespace keyloom::definition {

namespace {

// Offsets in a key record.
constexpr std::size_t kLevel2FlagsAt = 3;
// The flags of level 2 stand before those of level 1, while lengths and codes come in level order.
constexpr std::size_t kLevel1FlagsAt = 4;
constexpr std::size_t kLevel1LengthAt = 6;
constexpr std::size_t kLevel2LengthAt = kLevel1LengthAt + 1 + kLevel1AreaSize;

// Offsets in the globals record.
constexpr std::size_t kGlobalsLengthAt = 2;
constexpr std::size_t kToggleSlotsAt = 5;
constexpr std::size_t kShiftSlotsAt = 7;

constexpr std::uint8_t kBreakPrefix = 0xF0;
constexpr std::uint8_t kStoredBreakPrefix = 0xE3;
// F0 lies above the highest code, which is why a break prefix is swapped for E3 before the range
// is checked.
constexpr std::uint8_t kHighestCode = 0xE4;
// One byte short of the area, so that a zero remains behind the codes; the length byte counts it
// and Stream sends it.
constexpr std::size_t kLevel1Room = kLevel1AreaSize - 1;
constexpr std::size_t kSharedRoom = kLevel2AreaSize - 1;

// text is compared with a level's whole codes text; count says how many of the two bytes are
// copied.
struct SpecialLevel {
    std::string_view text;
    std::array<std::uint8_t, 2> bytes;
    std::size_t count;
};
// A lone modifier key in Auto Sense: stored as the key alone, which the keypad then holds as a modifier.
constexpr std::array<SpecialLevel, 12> SpecialLevelTable = {{
    {"12f012", {0x12}, 1},
    {"14f014", {0x14}, 1},
    {"e01fe0f01f", {0xE0, 0x1F}, 2},
    {"11f011", {0x11}, 1},
    {"e011e0f011", {0xE0, 0x11}, 2},
    {"e027e0f027", {0xE0, 0x27}, 2},
    {"e014e0f014", {0xE0, 0x14}, 2},
    {"59f059", {0x59}, 1},
    {"e011", {0xE0, 0x11}, 2},
    {"e014", {0xE0, 0x14}, 2},
    {"e01f", {0xE0, 0x1F}, 2},
    {"e027", {0xE0, 0x27}, 2},
}};

struct GlobalByte {
    std::string_view name;
    std::size_t at;
    std::int32_t BuildOptions::*optionDefault; // when the default differs between the programs
    std::int32_t fixedDefault;
};
// These defaults are the image's own: a file without Character_Pacing gives 4 here, while
// ReadDefinition takes 2 for it.
constexpr std::array<GlobalByte, 6> kGlobalBytes = {{
    {"Character_Pacing", 11, nullptr, 4},
    {"Key_Roll_Over", 9, nullptr, 2},
    {"LED_Function", 12, nullptr, 1},
    {"LED2_Function", 13, &BuildOptions::led2Default, 0},
    {"LED3_Function", 14, &BuildOptions::led3Default, 0},
    {"USB_Device_Type", 10, nullptr, kMultimediaKeyboard},
}};

// Lowercase hex only: uppercase letters give wrong values, which the code check then refuses.
std::uint8_t PairDigit(char c) {
    const auto x = static_cast<unsigned char>(c);
    return static_cast<std::uint8_t>(x <= '9' ? x - 0x30 : x - 0x57);
}

// Stores the codes of the text into the area and returns the level's length byte: codes + 1, or 0 when
// the level cannot be stored whole (then problem says why and the area stays clear).
std::uint8_t ParseCodePairs(std::string_view text, std::size_t room, std::span<std::uint8_t> area,
                            std::optional<LevelProblemReason>& problem) {
    std::size_t codes = 0;
    // Only full pairs count: "1cf" stores 1C and passes over the f.
    for (std::size_t k = 0; k + 1 < text.size(); k += 2) {
        if (codes == room) {
            problem = LevelProblemReason::TooLong;
            break;
        }
        auto code = static_cast<std::uint8_t>(PairDigit(text[k]) * 16 + PairDigit(text[k + 1]));
        if (code == kBreakPrefix) code = kStoredBreakPrefix;
        if (code == 0 || code > kHighestCode) {
            problem = LevelProblemReason::ZeroOrHighCode;
            break;
        }
        area[codes++] = code;
    }
    // A lone character holds no code at all.
    if (codes == 0 && !problem) problem = LevelProblemReason::ZeroOrHighCode;
    // problem must come in empty, or a level that parsed well would be wiped here; BuildKey has a
    // fresh one for each level.
    if (problem) {
        std::fill(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(codes), 0);
        return 0;
    }
    // The extra one is for the zero behind the codes: "1cf01c" is stored as 1C E3 1C with length
    // 4.
    return static_cast<std::uint8_t>(codes + 1);
}

// Fills one level from its codes text; returns its length byte.
std::uint8_t StoreLevel(std::string_view text, std::int32_t mode, std::size_t room,
                        std::span<std::uint8_t> area, std::uint8_t& flags,
                        std::optional<LevelProblemReason>& problem) {
    if (text.empty()) return 0;
    // The flag goes by the text, so a level refused below keeps it with length 0.
    flags |= levelflag::HasCodes;
    // Only mode 0 looks for lone modifiers: in another mode "12f012" is stored as its three codes,
    // 12 E3 12.
    if (mode != 0) return ParseCodePairs(text, room, area, problem);

    std::uint8_t length;
    const auto special = std::find_if(SpecialLevelTable.begin(), SpecialLevelTable.end(),
                                      [text](const SpecialLevel& entry) { return entry.text == text; });
    if (special != SpecialLevelTable.end()) {
        std::copy_n(special->bytes.begin(), special->count, area.begin());
        length = static_cast<std::uint8_t>(special->count + 1);
        flags |= levelflag::SingleKey;
    } else {
        length = ParseCodePairs(text, room, area, problem);
    }
    // One code is a single key even outside the table: "1c" has length 2. Modifiers such as E0 11
    // have length 3, so the table branch sets the flag itself.
    if (length == 2) flags |= levelflag::SingleKey;
    return length;
}

// Mode 0 gives no flag here, as StoreLevel settles SingleKey from the codes.
std::uint8_t FlagsOfMode(std::int32_t mode) {
    if (mode == 1) return levelflag::SingleKey;
    if (mode == 3) return levelflag::Literal;
    return 0;
}

// Takes the first free one of the two bytes from at on. Both must hold kNoSlot before the first
// key is built; a third key of the same type leaves the globals as they are.
void TakeSlot(DownloadGlobals& globals, std::size_t at, int keyIndex) {
    for (std::size_t slot = at; slot < at + 2; ++slot) {
        if (globals.bytes[slot] == kNoSlot) {
            globals.bytes[slot] = static_cast<std::uint8_t>(keyIndex);
            return;
        }
    }
}

// Clears the whole record, since an image may be built a second time and shorter codes would leave
// old bytes behind them.
void ResetKey(DownloadKey& key, int keyIndex) {
    key.bytes.fill(0);
    key.bytes[0] = 0xE4;
    key.bytes[1] = 0x02;
    key.bytes[2] = key.bytes[5] = static_cast<std::uint8_t>(keyIndex);
}

void BuildKey(DownloadImage& image, const IniStore& store, int i, std::vector<LevelProblem>& problems) {
    DownloadKey& key = image.keys[static_cast<std::size_t>(i)];
    ResetKey(key, i);
    const std::string section = KeySectionName(i);

    const std::int32_t type = store.ReadInteger(section, "KeyType", 0);
    // BuildImage goes through the keys upward, so of three toggle keys the two with the lowest
    // indexes are recorded.
    if (type == kLevelToggle) TakeSlot(image.globals, kToggleSlotsAt, i);
    if (type == kLevelShift) TakeSlot(image.globals, kShiftSlotsAt, i);

    // Level 1 may fill its own area only when level 2 has no codes text. The text decides, even
    // where level 2 is refused later.
    const bool level2Empty = store.ReadString(section, LevelKeys(2).codes, "").empty();
    struct LevelPlace {
        std::size_t flagsAt, lengthAt, areaSize, room;
    };
    const LevelPlace places[2] = {
        {kLevel1FlagsAt, kLevel1LengthAt, kLevel1AreaSize, level2Empty ? kLevel1Room : kSharedRoom},
        {kLevel2FlagsAt, kLevel2LengthAt, kLevel2AreaSize, kSharedRoom},
    };
    for (int level = 1; level <= 2; ++level) {
        const LevelPlace& place = places[level - 1];
        const LevelKeyNames& names = LevelKeys(level);
        const std::int32_t mode = store.ReadInteger(section, names.macroMode, 0);
        std::uint8_t& flags = key.bytes[place.flagsAt];
        flags = FlagsOfMode(mode);
        if (store.ReadInteger(section, names.autoRepeat, 0) != 0) flags |= levelflag::AutoRepeat;

        std::optional<LevelProblemReason> problem;
        const std::span<std::uint8_t> area(key.bytes.data() + place.lengthAt + 1, place.areaSize);
        key.bytes[place.lengthAt] =
            StoreLevel(store.ReadString(section, names.codes, ""), mode, place.room, area, flags, problem);
        if (problem) problems.push_back({i, level, *problem});
    }
}

} // namespace

// Does for one level what BuildKey does in a record, but the flags lack AutoRepeat, which is not
// passed in. Empty or refused text comes back without codes.
StoredLevel StoredLevelOf(std::string_view codesText, std::int32_t mode, int level, bool level2Empty) {
    StoredLevel stored;
    stored.flags = FlagsOfMode(mode);
    std::array<std::uint8_t, kLevel1AreaSize> area{};
    const std::size_t room = level == 1 && level2Empty ? kLevel1Room : kSharedRoom;
    const std::span<std::uint8_t> place(area.data(), level == 1 ? kLevel1AreaSize : kLevel2AreaSize);
    const std::uint8_t length = StoreLevel(codesText, mode, room, place, stored.flags, stored.problem);
    if (length == 0) return stored;
    const auto count = static_cast<std::size_t>(length - 1);
    // A lone modifier as the table stores it; any other level as its text has it, the break prefix F0
    // rather than the image's E3.
    const bool special =
        mode == 0 && std::any_of(SpecialLevelTable.begin(), SpecialLevelTable.end(),
                                 [codesText](const SpecialLevel& e) { return e.text == codesText; });
    if (special) {
        stored.codes.assign(area.begin(), area.begin() + static_cast<std::ptrdiff_t>(count));
        return stored;
    }
    // Each stored code came from one pair, so code k is read again at 2 * k. Turning E3 back into
    // F0 in the area would not do, as an E3 in the text looks the same there.
    for (std::size_t k = 0; k < count; ++k)
        stored.codes.push_back(
            static_cast<std::uint8_t>(PairDigit(codesText[2 * k]) * 16 + PairDigit(codesText[2 * k + 1])));
    return stored;
}

StoredLevel StoredLevelOf(const KeyRecord& key, int level) {
    // Going through text puts a record in memory under the same rules as a file.
    return StoredLevelOf(EncodeCodes(key.Codes(level)), level == 2 ? key.L2_MacroMode : key.L1_MacroMode,
                         level, key.Length(2) == 0);
}

std::string DescribeLevelProblem(const LevelProblem& problem) {
    std::string text = "Key " + std::to_string(problem.keyIndex + 1) + ", Level " +
                       std::to_string(problem.level) + " is sent empty: ";
    switch (problem.reason) {
    case LevelProblemReason::TooLong:
        return text + "it holds more codes than the keypad can store.";
    case LevelProblemReason::ZeroOrHighCode:
        break;
    }
    return text + "it holds a code the keypad cannot take (00, a code above E4, or text that is not "
                  "lowercase hex).";
}

std::vector<std::uint8_t> DownloadImage::Stream(int n) const {
    const auto count = static_cast<std::size_t>(std::clamp(n, 0, static_cast<int>(keys.size())));
    std::vector<std::uint8_t> out(globals.bytes.begin(), globals.bytes.end());
    out.reserve(kGlobalsSize + count * kKeyRecordSize + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const auto& bytes = keys[i].bytes;
        // The cap keeps the copies inside their areas whatever the length byte holds, and the
        // capped value is what is sent. Codes 1C E3 1C go out as 04 1C E3 1C 00, an empty level as
        // a single 00.
        const auto l1 = std::min<std::size_t>(bytes[kLevel1LengthAt], kLevel1AreaSize);
        const auto l2 = std::min<std::size_t>(bytes[kLevel2LengthAt], kLevel2AreaSize);
        out.insert(out.end(), bytes.begin(), bytes.begin() + kLevel1LengthAt);
        out.push_back(static_cast<std::uint8_t>(l1));
        out.insert(out.end(), bytes.begin() + kLevel1LengthAt + 1, bytes.begin() + kLevel1LengthAt + 1 + l1);
        out.push_back(static_cast<std::uint8_t>(l2));
        out.insert(out.end(), bytes.begin() + kLevel2LengthAt + 1, bytes.begin() + kLevel2LengthAt + 1 + l2);
    }
    out.push_back(kEndByte);
    return out;
}

std::vector<LevelProblem> BuildImage(DownloadImage& image, const IniStore& store, int n,
                                     const BuildOptions& options) {
    // Grows the image but never shrinks it; records from n on are not rebuilt and stay as they
    // were.
    if (options.recordCount > 0 && image.keys.size() < static_cast<std::size_t>(options.recordCount)) {
        image.keys.resize(static_cast<std::size_t>(options.recordCount));
    }
    n = std::clamp(n, 0, static_cast<int>(image.keys.size()));

    auto& globals = image.globals.bytes;
    globals[0] = 0xE4;
    globals[1] = 0x01;
    if (options.fixGlobalsLength) globals[kGlobalsLengthAt] = 0x0C;
    globals[3] = 0xE0;
    globals[4] = 0x70;
    // Must come before the keys are built, as TakeSlot writes only over kNoSlot.
    std::fill(globals.begin() + kToggleSlotsAt, globals.begin() + kShiftSlotsAt + 2, kNoSlot);
    for (const GlobalByte& global : kGlobalBytes) {
        const std::int32_t def = global.optionDefault ? options.*global.optionDefault : global.fixedDefault;
        globals[global.at] = static_cast<std::uint8_t>(store.ReadInteger(kGlobalSection, global.name, def));
    }

    std::vector<LevelProblem> problems;
    for (int i = 0; i < n; ++i)
        BuildKey(image, store, i, problems);
    return problems;
}

std::vector<LevelProblem> BuildImage(DownloadImage& image, const std::filesystem::path& ckdPath, int n,
                                     const BuildOptions& options) {
    return BuildImage(image, IniStore(ckdPath), n, options);
}

// "pad.ckd" gives "pad.bin". A path that already ends in .bin comes back unchanged, and
// WriteFlashImage refuses to write over its own source.
std::filesystem::path BinPathFor(const std::filesystem::path& ckdPath) {
    std::filesystem::path bin = ckdPath;
    return bin.replace_extension(".bin");
}

int WriteFlashImage(DownloadImage& image, const IniStore& store, const std::filesystem::path& binPath, int n,
                    std::vector<LevelProblem>* problems, std::string* error) {
    // Tested before the image is built, so a refusal leaves image and problems untouched.
    if (IsSameFile(store.path(), binPath)) {
        if (error) *error = "it is the definition file itself";
        return kFlashImageIsDefinition;
    }
    auto found = BuildImage(image, store, n);
    // Problems do not stop the file: it is written with those levels empty, and the caller learns
    // of them only through this list.
    if (problems) *problems = std::move(found);
    const std::vector<std::uint8_t> stream = image.Stream(n);
    const std::string_view bytes(reinterpret_cast<const char*>(stream.data()), stream.size());
    return WriteFileAtomically(binPath, bytes, error) ? kFlashImageWritten : kFlashImageCannotCreate;
}

int WriteFlashImage(DownloadImage& image, const std::filesystem::path& ckdPath,
                    const std::filesystem::path& binPath, int n, std::vector<LevelProblem>* problems,
                    std::string* error) {
    return WriteFlashImage(image, IniStore(ckdPath), binPath, n, problems, error);
}

} // namespace keyloom::definition
