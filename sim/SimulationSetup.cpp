/*
 * Turns the value of --simulate into a list of device configurations. ParseSimulationSetup splits
 * the text at "+", looks up the name before ":" in kKindNames for a kind and its default model,
 * and takes the key count from the model's row in kModels. The options after ":" then run from
 * left to right through kOptionRules, whose functions change one ParseState. Errors travel back as
 * text, empty meaning success, and gain context at each step up; the first one ends the parse and
 * drops the devices read so far.
 */
#include "sim/SimulationSetup.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace keyloom::sim {

using link::DeviceKind;
using namespace std::string_view_literals;

namespace {

// Fills unused places in ModelInfo::kinds. No row of kKindNames has this kind, so a parsed device
// cannot match a filler in Fits.
constexpr DeviceKind kNo = DeviceKind::None;

// The first row is also what InfoOf falls back to. The sv suffix keeps the NUL bytes in the
// length: "RK24v\0\0"sv has 7 characters, where a plain C string would end after 5. The 913 tag is
// written as two literals because "\013" in one would be read as a single octal character.
const std::array<ModelInfo, 7> kModels{{
    {Model::K913,
     "913"sv,
     24,
     DeviceKind::Keypad91xV5,
     DeviceKind::Bootloader913,
     {DeviceKind::Keypad91xV4, DeviceKind::Keypad91xV5, DeviceKind::Bootloader913, kNo},
     "\0\0\0\0\0"
     "13"sv,
     ""sv,
     false},
    {Model::Rk24,
     "RK24"sv,
     24,
     DeviceKind::Rk24,
     DeviceKind::Bootloader,
     {DeviceKind::Rk24, DeviceKind::Rk24Mouse, DeviceKind::Bootloader, DeviceKind::PrgTMode},
     "RK24v\0\0"sv,
     "RK24"sv,
     true},
    {Model::Rk48,
     "RK48"sv,
     48,
     DeviceKind::Rk48,
     DeviceKind::Bootloader,
     {DeviceKind::Rk48, DeviceKind::Rk48Mouse, DeviceKind::Bootloader, DeviceKind::PrgTMode},
     "RK48v\0\0"sv,
     "RK48"sv,
     true},
    {Model::Rks24,
     "RKS24"sv,
     24,
     DeviceKind::Rk24,
     DeviceKind::RksBootloader,
     {DeviceKind::Rk24, DeviceKind::Rk24Mouse, DeviceKind::RksBootloader, DeviceKind::PrgTMode},
     "RK24s\0\0"sv,
     "RK24"sv,
     true},
    {Model::Rks48,
     "RKS48"sv,
     48,
     DeviceKind::Rk48,
     DeviceKind::RksBootloader,
     {DeviceKind::Rk48, DeviceKind::Rk48Mouse, DeviceKind::RksBootloader, DeviceKind::PrgTMode},
     "RK48s\0\0"sv,
     "RK48"sv,
     true},
    {Model::Lt500,
     "LT500"sv,
     66,
     DeviceKind::Lt500,
     DeviceKind::Bootloader,
     {DeviceKind::Lt500, DeviceKind::Lt500Mouse, DeviceKind::Bootloader, DeviceKind::PrgTMode},
     "T500\0\0\0"sv,
     "T500"sv,
     false},
    {Model::M940,
     "940"sv,
     40,
     DeviceKind::Minidex940,
     DeviceKind::Bootloader,
     {DeviceKind::Minidex940, DeviceKind::Bootloader, kNo, kNo},
     "M940\0\0\0"sv,
     ""sv,
     false},
}};

// The member pointer chooses which text of a row is listed, so one function serves the model,
// option and kind tables in the error messages.
template <typename Table, typename Row>
std::string JoinNames(const Table& table, std::string_view Row::*name) {
    std::string list;
    for (const Row& row : table) {
        if (!list.empty()) list += ", ";
        list += row.*name;
    }
    return list;
}

// Passing both ends makes texts of different length unequal without reading past the shorter one.
bool SameText(std::string_view a, std::string_view b) {
    // tolower is undefined for negative values other than EOF, hence the casts for characters
    // above 127.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Takes decimal or 0x-prefixed hexadecimal and wants the whole text used: "0x1F" gives 31, "12a"
// gives nullopt. A bare "0x" is too short for the prefix test, so it is read as decimal, stops at
// the x and is refused.
std::optional<long long> ParseNumber(std::string_view text, long long low, long long high) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // Covers an empty text, a number too large for long long and characters left over after the
    // digits.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Tells whether a model can appear as this kind: RKS24 fits rk24 and rks-bootloader, but not
// bootloader.
bool Fits(Model model, DeviceKind kind) {
    const auto& kinds = InfoOf(model).kinds;
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// What the options of one device build up. keysGiven makes the order of keys= and model=
// irrelevant: "prg:keys=30,model=RK24" and the reverse both end with 30 keys.
struct ParseState {
    DeviceConfig config;
    bool keysGiven = false;
};

// Each rule returns an error text, empty when the option was taken.
struct OptionRule {
    std::string_view name;
    // Must agree with the text exactly: ApplyOption refuses a missing value as well as a
    // superfluous one.
    bool takesValue;
    std::string (*apply)(ParseState& state, std::string_view value);
};

// Keeps empty parts, so that callers can report them: "a,,b" gives three parts, "a," two and ""
// one. The parts are views into text and are valid no longer than its characters.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    // With <= a separator at the very end still yields a last, empty part; with < it would vanish
    // unreported.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(separator, start), text.size());
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Leaves target untouched on failure. The caller's low and high must fit T, since the cast does
// not check.
template <typename T>
std::string SetNumber(std::string_view value, long long low, long long high, T& target) {
    const auto number = ParseNumber(value, low, high);
    if (!number) return "needs a number from " + std::to_string(low) + " to " + std::to_string(high);
    target = static_cast<T>(*number);
    return {};
}

// Parses into a temporary first, so a bad value leaves the optional as it was. Zero counts as
// given: "silent=0" stores 0, which differs from no silent option.
template <auto Field, long long High> std::string SetOptional(ParseState& s, std::string_view value) {
    typename std::remove_reference_t<decltype(s.config.*Field)>::value_type number{};
    std::string error = SetNumber(value, 0, High, number);
    if (error.empty()) s.config.*Field = number;
    return error;
}

// Repeated options add up: "mute=8,mute=9" holds both commands, and naming one twice changes
// nothing.
template <std::set<std::uint8_t> DeviceConfig::*Field>
std::string AddCommand(ParseState& s, std::string_view value) {
    std::uint8_t command = 0;
    std::string error = SetNumber(value, 0, 255, command);
    if (error.empty()) (s.config.*Field).insert(command);
    return error;
}

template <bool DeviceConfig::*Field> std::string SetFlag(ParseState& s, std::string_view) {
    s.config.*Field = true;
    return {};
}

std::string SetKeys(ParseState& s, std::string_view value) {
    s.keysGiven = true;
    return SetNumber(value, 1, 255, s.config.keys);
}

std::string SetProtocol(ParseState& s, std::string_view value) {
    return SetNumber(value, 0, 255, s.config.protocolLevel);
}

// Checks the model against the kind already set by DefaultConfig, so "lt500:model=RK24" is
// answered with "does not fit lt500".
std::string SetModel(ParseState& s, std::string_view value) {
    for (const ModelInfo& info : kModels) {
        if (!SameText(info.name, value)) continue;
        if (!Fits(info.model, s.config.kind)) return "does not fit " + std::string(NameOf(s.config.kind));
        s.config.model = info.model;
        // For "prg" the count starts at 48 and model=RK24 turns it into 24, unless keys= came
        // earlier.
        if (!s.keysGiven) s.config.keys = info.keys;
        return {};
    }
    return "needs one of " + JoinNames(kModels, &ModelInfo::name);
}

// A later ping= replaces an earlier one, unlike mute= and wrong=. "8/18" stores the bytes 8 and
// 18. Split returns at least one part, so an empty value reaches ParseNumber and is refused.
std::string SetPing(ParseState& s, std::string_view value) {
    const std::vector<std::string_view> parts = Split(value, '/');
    s.config.pingReply.clear();
    for (const std::string_view part : parts) {
        const auto byte = ParseNumber(part, 0, 255);
        if (!byte || parts.size() > 8) return "needs 1 to 8 bytes from 0 to 255, joined by /";
        s.config.pingReply.push_back(static_cast<std::uint8_t>(*byte));
    }
    return {};
}

// The order here is the order in the "unknown option" message. The array size must match the rows:
// with too few, the rest would have an empty name and a null apply.
const std::array<OptionRule, 16> kOptionRules{{
    {"keys", true, &SetKeys},
    {"protocol", true, &SetProtocol},
    {"model", true, &SetModel},
    {"ping", true, &SetPing},
    {"vid", true, &SetOptional<&DeviceConfig::vendorId, 0xFFFF>},
    {"pid", true, &SetOptional<&DeviceConfig::productId, 0xFFFF>},
    {"silent", true, &SetOptional<&DeviceConfig::silentAfter, 1 << 30>},
    {"unplug", true, &SetOptional<&DeviceConfig::unplugAfter, 1 << 30>},
    {"mute", true, &AddCommand<&DeviceConfig::mute>},
    {"wrong", true, &AddCommand<&DeviceConfig::wrong>},
    {"corrupt", false, &SetFlag<&DeviceConfig::corruptReadback>},
    {"short", false, &SetFlag<&DeviceConfig::shortReadback>},
    {"refuse", false, &SetFlag<&DeviceConfig::refuseAccess>},
    {"noreturn", false, &SetFlag<&DeviceConfig::noReturn>},
    {"noid", false, &SetFlag<&DeviceConfig::noIdentification>},
    {"leftfirst", false, &SetFlag<&DeviceConfig::leftFirst>},
}};

// Splits at the first "=". "mute=" counts as having an empty value, which the number parser
// refuses, and "corrupt=" is refused because a flag takes none.
std::string ApplyOption(ParseState& state, std::string_view option) {
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? option.substr(equals + 1) : std::string_view();
    for (const OptionRule& rule : kOptionRules) {
        if (!SameText(rule.name, name)) continue;
        if (rule.takesValue != hasValue) {
            return "option \"" + std::string(name) +
                   (rule.takesValue ? "\" needs a value" : "\" takes no value");
        }
        // The rule supplies the end of the sentence, as in: option "keys=0" needs a number from 1
        // to 255.
        const std::string error = rule.apply(state, value);
        return error.empty() ? error : "option \"" + std::string(option) + "\" " + error;
    }
    return "unknown option \"" + std::string(name) +
           "\" (known: " + JoinNames(kOptionRules, &OptionRule::name) + ")";
}

} // namespace

// Each kind stands here once, so NameOf has one answer. Where several models share a kind, the row
// picks the default: a plain "bootloader" is an RK48 until model= says otherwise.
const std::array<KindName, 13> kKindNames{{
    {"91x-v4", DeviceKind::Keypad91xV4, Model::K913},
    {"91x-v5", DeviceKind::Keypad91xV5, Model::K913},
    {"913-bootloader", DeviceKind::Bootloader913, Model::K913},
    {"bootloader", DeviceKind::Bootloader, Model::Rk48},
    {"rk24", DeviceKind::Rk24, Model::Rk24},
    {"rk48", DeviceKind::Rk48, Model::Rk48},
    {"rks-bootloader", DeviceKind::RksBootloader, Model::Rks48},
    {"lt500", DeviceKind::Lt500, Model::Lt500},
    {"prg", DeviceKind::PrgTMode, Model::Rk48},
    {"rk24-mouse", DeviceKind::Rk24Mouse, Model::Rk24},
    {"rk48-mouse", DeviceKind::Rk48Mouse, Model::Rk48},
    {"lt500-mouse", DeviceKind::Lt500Mouse, Model::Lt500},
    {"minidex940", DeviceKind::Minidex940, Model::M940},
}};

// Every Model has a row, so the first row is returned just for a value outside the enumeration.
// The reference is to the constant table and stays valid.
const ModelInfo& InfoOf(Model model) {
    for (const ModelInfo& info : kModels) {
        if (info.model == model) return info;
    }
    return kModels.front();
}

std::string_view NameOf(DeviceKind kind) {
    for (const KindName& entry : kKindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return {};
}

// Sets kind, model and keys from the tables; the other fields keep the initial values of
// DeviceConfig.
std::optional<DeviceConfig> DefaultConfig(std::string_view kindName) {
    for (const KindName& entry : kKindNames) {
        if (!SameText(entry.name, kindName)) continue;
        DeviceConfig config;
        config.kind = entry.kind;
        config.model = entry.model;
        config.keys = InfoOf(entry.model).keys;
        return config;
    }
    return std::nullopt;
}

// On success there is at least one device, as an empty text still gives one part, which fails with
// "a device kind is missing".
SimulationSetup ParseSimulationSetup(std::string_view text) {
    SimulationSetup setup;
    for (const std::string_view part : Split(text, '+')) {
        const std::size_t colon = part.find(':');
        const std::string_view name = part.substr(0, colon);
        const std::optional<DeviceConfig> config = DefaultConfig(name);
        std::string error;
        if (!config) {
            error = (name.empty() ? "a device kind is missing"
                                  : "unknown device kind \"" + std::string(name) + "\"") +
                    " (known: " + JoinNames(kKindNames, &KindName::name) + ")";
        }
        // For an unknown name this holds a default device, which is not stored: the error set
        // above returns first.
        ParseState state{config.value_or(DeviceConfig{})};
        if (config && colon != std::string_view::npos) {
            // A colon with nothing after it gives one empty option, so "rk24:" is an error and not
            // a plain rk24.
            for (const std::string_view option : Split(part.substr(colon + 1), ',')) {
                error = option.empty() ? "an empty option" : ApplyOption(state, option);
                if (!error.empty()) {
                    error = std::string(name) + ": " + error;
                    break;
                }
            }
        }
        if (!error.empty()) return {{}, error};
        setup.devices.push_back(state.config);
    }
    return setup;
}

} // namespace keyloom::sim
