// keyloom-layout-tables: writes layouts/LayoutTables.cpp from xkeyboard-config through libxkbcommon, so
// that the programs and the browser edition need neither at run time.
//
//   keyloom-layout-tables --xkb-root DIR --compose FILE --xkb-version V [-o OUT]
//
// Every key of the keyboard table that types a character on one of the layouts below is asked what it
// types with none, Shift, AltGr (Right Alt) and Shift+AltGr down, with Num Lock on, through a keymap state
// fed the same key presses the keypad sends. Dead keys keep their keysym; what a dead key followed by one
// character composes comes from the Compose file named, for the characters the layouts with that dead
// key type: libX11's en_US.UTF-8 one, which the other locales' files include and change in a few
// sequences (pt_BR's gives ç for ´ then c).
#include "codes/KeyboardTable.h"

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>
#include <xkbcommon/xkbregistry.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using keyloom::codes::kPhysicalKeys;
using keyloom::codes::PhysicalKey;

struct LayoutChoice {
    const char* layout;
    const char* variant;
    bool common;
    // Where Windows' layout of that name is known to differ, never a guess: its AltGr levels, with the
    // keys that have one there by the keyboard table's controls (none listed: not known), and its dead
    // keys.
    const char* windowsAltGr;
    std::vector<std::string_view> windowsAltGrKeys;
    const char* windowsDeadKeys;
};

const std::vector<LayoutChoice>& Choices() {
    // clang-format off
    static const std::vector<LayoutChoice> choices = {
        {"us", "", true, "", {}, ""},
        {"us", "intl", false, "", {},
         "Windows' US-International types \xC3\xA7 for ' then c, where this compose table gives \xC4\x87."},
        {"gb", "", true, "", {}, ""},
        {"ie", "", false, "", {}, ""},
        {"de", "", true,
         "Windows' German layout has AltGr characters only on Q, E, M, 2, 3, 7, 8, 9, 0, \xC3\x9F, + and <.",
         {"keyQ", "keyE", "keyM", "keyNum2", "keyNum3", "keyNum7", "keyNum8", "keyNum9", "keyNum0", "keyDash",
          "keyRBrace", "keyEurope2"},
         ""},
        {"ch", "", false, "", {}, ""},
        {"ch", "fr", false, "", {}, ""},
        {"at", "", false, "", {}, ""},
        {"fr", "", true, "", {}, ""},
        {"be", "", false, "", {}, ""},
        {"es", "", true, "", {}, ""},
        {"latam", "", false, "", {}, ""},
        {"pt", "", false, "", {}, ""},
        {"br", "", false, "", {}, ""},
        {"it", "", true, "", {}, ""},
        {"nl", "", false, "", {}, ""},
        {"se", "", false, "", {}, ""},
        {"fi", "", false, "", {}, ""},
        {"no", "", false, "", {}, ""},
        {"dk", "", false, "", {}, ""},
        {"is", "", false, "", {}, ""},
        {"pl", "", false, "", {}, ""},
        {"cz", "", false, "", {}, ""},
        {"sk", "", false, "", {}, ""},
        {"hu", "", false, "", {}, ""},
        {"tr", "", false, "", {}, ""},
        {"ca", "", false, "", {}, ""},
        {"de", "mac", false, "", {}, ""},
        {"fr", "mac", false, "", {}, ""},
        {"gb", "mac", false, "", {}, ""},
    };
    // clang-format on
    return choices;
}

// Linux input codes of the keys pressed for the levels; X key codes are 8 more.
constexpr xkb_keycode_t kEvdevOffset = 8;
constexpr xkb_keycode_t kLeftShift = 42 + kEvdevOffset;
constexpr xkb_keycode_t kRightAlt = 100 + kEvdevOffset;
constexpr xkb_keycode_t kCapsLock = 58 + kEvdevOffset;
constexpr xkb_keycode_t kNumLock = 69 + kEvdevOffset;

constexpr char16_t kDeadKeyBase = 0xE000;
constexpr char16_t kDeadKeyLimit = 0xE100;
constexpr std::uint8_t kCapsShifts = 0x01, kCapsShiftsAltGr = 0x02, kAltGrNotOnWindows = 0x04;

[[noreturn]] void Die(const std::string& why) {
    std::cerr << "keyloom-layout-tables: " << why << "\n";
    std::exit(1);
}

std::string LayoutName(const LayoutChoice& c) {
    return *c.variant ? std::string(c.layout) + "(" + c.variant + ")" : c.layout;
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The one character of a UTF-8 text, or 0 when it holds another number of characters.
char32_t OnlyCharacter(const char* text) {
    std::u32string chars;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p;) {
        char32_t c = *p;
        int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        c &= more ? (0x3F >> more) : 0x7F;
        ++p;
        for (; more > 0 && *p; --more, ++p)
            c = (c << 6) | (*p & 0x3F);
        chars += c;
    }
    return chars.size() == 1 ? chars[0] : 0;
}

bool Printable(char32_t c) {
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0);
}

std::string KeysymName(xkb_keysym_t sym) {
    char name[64];
    xkb_keysym_get_name(sym, name, sizeof name);
    return name;
}

bool IsDead(xkb_keysym_t sym) {
    return KeysymName(sym).rfind("dead_", 0) == 0;
}

// What a key gives: a character, a dead key, or nothing (0, 0).
struct Symbol {
    char32_t character = 0;
    xkb_keysym_t dead = 0;
    bool operator==(const Symbol&) const = default;
    bool empty() const { return character == 0 && dead == 0; }
};

struct KeyResult {
    Symbol levels[4];
    Symbol capsLocked[4]; // with Caps Lock on, where that differs and is no swap of a pair
    std::uint8_t flags = 0;
};

class Keymap {
public:
    Keymap(xkb_context* context, const LayoutChoice& choice) {
        const xkb_rule_names names{"evdev", "pc105", choice.layout, choice.variant, ""};
        keymap_ = xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS);
        if (!keymap_) Die("no keymap for " + LayoutName(choice));
    }
    ~Keymap() { xkb_keymap_unref(keymap_); }
    Keymap(const Keymap&) = delete;
    Keymap& operator=(const Keymap&) = delete;

    // Right Alt shifts to the third level, rather than being an Alt key.
    bool AltGr() const {
        State state(keymap_);
        return xkb_state_key_get_one_sym(state.get(), kRightAlt) == XKB_KEY_ISO_Level3_Shift;
    }

    // With Num Lock on, Caps Lock on or off, and the keys of the level held.
    Symbol At(xkb_keycode_t key, bool shift, bool altGr, bool capsLock) const {
        State state(keymap_);
        Tap(state.get(), kNumLock);
        if (capsLock) Tap(state.get(), kCapsLock);
        if (shift) xkb_state_update_key(state.get(), kLeftShift, XKB_KEY_DOWN);
        if (altGr) xkb_state_update_key(state.get(), kRightAlt, XKB_KEY_DOWN);
        // A key without a level of its own there types its lower level on Linux and nothing on
        // Windows: the tables say nothing.
        if (altGr && xkb_state_key_get_level(state.get(), key, 0) < 2) return {};
        const xkb_keysym_t sym = xkb_state_key_get_one_sym(state.get(), key);
        if (sym == XKB_KEY_NoSymbol) return {};
        if (IsDead(sym)) return {0, sym};
        const char32_t c = xkb_state_key_get_utf32(state.get(), key);
        if (!Printable(c)) return {};
        return {c, 0};
    }

private:
    struct State {
        explicit State(xkb_keymap* keymap) : state_(xkb_state_new(keymap)) {
            if (!state_) Die("no keymap state");
        }
        ~State() { xkb_state_unref(state_); }
        xkb_state* get() const { return state_; }
        xkb_state* state_;
    };
    static void Tap(xkb_state* state, xkb_keycode_t key) {
        xkb_state_update_key(state, key, XKB_KEY_DOWN);
        xkb_state_update_key(state, key, XKB_KEY_UP);
    }

    xkb_keymap* keymap_;
};

struct Layout {
    const LayoutChoice* choice;
    std::string name;
    std::string description;
    bool altGr;
    std::vector<KeyResult> keys; // by candidate key
};

std::string Description(rxkb_context* registry, const LayoutChoice& choice) {
    for (rxkb_layout* l = rxkb_layout_first(registry); l; l = rxkb_layout_next(l)) {
        const char* variant = rxkb_layout_get_variant(l);
        if (std::strcmp(rxkb_layout_get_name(l), choice.layout) == 0 &&
            std::strcmp(variant ? variant : "", choice.variant) == 0)
            return rxkb_layout_get_description(l);
    }
    Die("xkeyboard-config does not list " + LayoutName(choice));
}

// A character literal; the dead keys' own range is refused for characters.
std::string Literal(char16_t c) {
    if (c == 0) return "0";
    if (c == '\'' || c == '\\') return std::string("u'\\") + static_cast<char>(c) + "'";
    if (c >= 0x20 && c < 0x7F) return std::string("u'") + static_cast<char>(c) + "'";
    char text[16];
    std::snprintf(text, sizeof text, "u'\\u%04x'", static_cast<unsigned>(c));
    return text;
}

// How a character reads in a comment: itself, or U+XXXX for one that would not show.
std::string Shown(char32_t c) {
    const bool combining =
        (c >= 0x300 && c < 0x370) || (c >= 0x1AB0 && c < 0x1B00) || (c >= 0x20D0 && c < 0x2100);
    // A backslash would end a line comment with a line break.
    if (c == 0x20 || c == 0xA0 || c == 0x202F || c == '\\' || combining || c < 0x20) {
        char text[16];
        std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
        return text;
    }
    return Utf8(c);
}

struct Options {
    std::string xkbRoot = "/usr/share/X11/xkb";
    std::string compose;
    std::string xkbVersion;
    std::string output;
};

Options ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) Die(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--xkb-root")
            options.xkbRoot = value();
        else if (arg == "--compose")
            options.compose = value();
        else if (arg == "--xkb-version")
            options.xkbVersion = value();
        else if (arg == "-o")
            options.output = value();
        else
            Die("usage: keyloom-layout-tables --xkb-root DIR --compose FILE --xkb-version V [-o OUT]");
    }
    if (options.compose.empty() || options.xkbVersion.empty()) Die("--compose and --xkb-version are needed");
    return options;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);

    // Nothing from the environment or the user's own files: the same tables on every machine.
    xkb_context* context = xkb_context_new(
        static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context || !xkb_context_include_path_append(context, options.xkbRoot.c_str()))
        Die("cannot read " + options.xkbRoot);
    rxkb_context* registry = rxkb_context_new(RXKB_CONTEXT_NO_DEFAULT_INCLUDES);
    if (!registry || !rxkb_context_include_path_append(registry, options.xkbRoot.c_str()) ||
        !rxkb_context_parse(registry, "evdev"))
        Die("cannot read the layout list of " + options.xkbRoot);
    FILE* composeFile = std::fopen(options.compose.c_str(), "r");
    if (!composeFile) Die("cannot open " + options.compose);
    xkb_compose_table* compose = xkb_compose_table_new_from_file(
        context, composeFile, "en_US.UTF-8", XKB_COMPOSE_FORMAT_TEXT_V1, XKB_COMPOSE_COMPILE_NO_FLAGS);
    std::fclose(composeFile);
    if (!compose) Die("cannot read " + options.compose);

    // Every key that may type: the keypad plays it, and the host has an input code for it.
    std::vector<const PhysicalKey*> candidates;
    for (const PhysicalKey& key : kPhysicalKeys)
        if (key.keyNumber != 0 && key.inputCode != 0) candidates.push_back(&key);

    std::vector<Layout> layouts;
    for (const LayoutChoice& choice : Choices()) {
        Keymap keymap(context, choice);
        Layout layout{&choice, LayoutName(choice), Description(registry, choice), keymap.AltGr(), {}};
        for (const PhysicalKey* key : candidates) {
            const xkb_keycode_t code = key->inputCode + kEvdevOffset;
            KeyResult result;
            for (int level = 0; level < 4; ++level) {
                const bool altGr = level >= 2;
                if (altGr && !layout.altGr) continue;
                result.levels[level] = keymap.At(code, level % 2 == 1, altGr, false);
            }
            // Caps Lock swaps a pair of levels as Shift does, or changes single characters (é to É).
            for (int pair = 0; pair < 4; pair += 2) {
                Symbol locked[2];
                for (int i = 0; i < 2; ++i)
                    if (!result.levels[pair + i].empty())
                        locked[i] = keymap.At(code, i == 1, pair == 2, true);
                const Symbol& lower = result.levels[pair];
                const Symbol& upper = result.levels[pair + 1];
                if (!lower.empty() && !upper.empty() && !(lower == upper) && locked[0] == upper &&
                    locked[1] == lower) {
                    result.flags |= pair == 0 ? kCapsShifts : kCapsShiftsAltGr;
                    continue;
                }
                // A keysym without a character (xkbcommon's capital sharp s) types nothing: left out.
                for (int i = 0; i < 2; ++i)
                    if (!locked[i].empty() && !(locked[i] == result.levels[pair + i]))
                        result.capsLocked[pair + i] = locked[i];
            }
            const auto& windowsKeys = choice.windowsAltGrKeys;
            if (!windowsKeys.empty() &&
                std::find(windowsKeys.begin(), windowsKeys.end(), key->control) == windowsKeys.end() &&
                (!result.levels[2].empty() || !result.levels[3].empty()))
                result.flags |= kAltGrNotOnWindows;
            layout.keys.push_back(result);
        }
        layouts.push_back(std::move(layout));
    }

    // The keys some layout types with, in the keyboard table's order.
    std::vector<std::size_t> positions;
    for (std::size_t k = 0; k < candidates.size(); ++k)
        if (std::any_of(layouts.begin(), layouts.end(), [k](const Layout& l) {
                return std::any_of(std::begin(l.keys[k].levels), std::end(l.keys[k].levels),
                                   [](const Symbol& s) { return !s.empty(); });
            }))
            positions.push_back(k);

    // Dead keys in the order first met, with the characters the layouts that have them type.
    std::vector<xkb_keysym_t> deadKeys;
    std::map<xkb_keysym_t, std::set<char32_t>> bases;
    for (const Layout& layout : layouts) {
        std::set<char32_t> typed{U' '};
        std::vector<xkb_keysym_t> dead;
        for (const KeyResult& key : layout.keys)
            for (const Symbol& s : key.levels) {
                if (s.character) typed.insert(s.character);
                if (s.dead) dead.push_back(s.dead);
            }
        for (xkb_keysym_t d : dead) {
            if (std::find(deadKeys.begin(), deadKeys.end(), d) == deadKeys.end()) deadKeys.push_back(d);
            bases[d].insert(typed.begin(), typed.end());
        }
    }
    if (deadKeys.size() > static_cast<std::size_t>(kDeadKeyLimit - kDeadKeyBase)) Die("too many dead keys");

    const auto composed = [compose](std::initializer_list<xkb_keysym_t> keys) -> char32_t {
        xkb_compose_state* state = xkb_compose_state_new(compose, XKB_COMPOSE_STATE_NO_FLAGS);
        for (xkb_keysym_t k : keys)
            xkb_compose_state_feed(state, k);
        char32_t result = 0;
        if (xkb_compose_state_get_status(state) == XKB_COMPOSE_COMPOSED) {
            char text[64];
            xkb_compose_state_get_utf8(state, text, sizeof text);
            result = OnlyCharacter(text);
        }
        xkb_compose_state_unref(state);
        return result;
    };

    const auto check16 = [](char32_t c, const std::string& where) {
        if (c > 0xFFFF || (c >= kDeadKeyBase && c < kDeadKeyLimit))
            Die("the character U+" + std::to_string(static_cast<unsigned>(c)) + " at " + where +
                " does not fit the tables");
        return static_cast<char16_t>(c);
    };

    std::ostringstream out;
    out << "// The host keyboard layouts: what each key types at each level, and what the dead keys "
           "compose.\n"
           "// Written by keyloom-layout-tables from xkeyboard-config "
        << options.xkbVersion
        << " and libX11's en_US.UTF-8 Compose file; do\n"
           "// not edit. `cmake --build build --target layout-tables` writes it again, and the test\n"
           "// layout_tables_are_generated fails when it is not what that writes.\n"
           "//\n"
           "// A key is its set-1 scan code; its row gives what it types plain, with Shift, with AltGr "
           "(Right Alt)\n"
           "// and with Shift+AltGr, keypad keys with Num Lock on. Dead keys compose with one character "
           "after\n"
           "// them. Windows composes a dead key and a space into the accent alone (\xC2\xB4, \xC2\xA8) "
           "where this\n"
           "// Compose file gives ' and \".\n"
           "// clang-format off\n"
           "#include \"layouts/LayoutData.h\"\n\n"
           "namespace keyloom::layouts::data {\n\nnamespace {\n\n"
           "constexpr char16_t Dead(int n) {\n    return static_cast<char16_t>(kDeadKeyBase + n);\n}\n\n";

    out << "constexpr PositionRow kPositions[] = {\n";
    for (std::size_t k : positions)
        out << "    {0x" << std::hex << (candidates[k]->scanCode < 0x10 ? "0" : "")
            << static_cast<int>(candidates[k]->scanCode) << std::dec << ", "
            << (candidates[k]->extended ? "true" : "false") << "}, // " << candidates[k]->control << "\n";
    out << "};\n\n";

    const auto deadIndex = [&](xkb_keysym_t d) {
        return static_cast<int>(std::find(deadKeys.begin(), deadKeys.end(), d) - deadKeys.begin());
    };
    out << "constexpr DeadKeyRow kDeadKeys[] = {\n";
    std::ostringstream compositions;
    std::size_t compositionCount = 0;
    for (xkb_keysym_t d : deadKeys) {
        const std::string name = KeysymName(d).substr(5);
        std::vector<std::pair<char16_t, char16_t>> pairs;
        for (char32_t base : bases[d])
            if (const char32_t result = composed({d, xkb_utf32_to_keysym(base)}))
                pairs.emplace_back(check16(base, name), check16(result, name));
        const char32_t legend = composed({d, d});
        out << "    {\"" << name << "\", " << Literal(check16(legend, name)) << ", " << compositionCount
            << ", " << pairs.size() << "}, // " << (legend ? Shown(legend) : "-") << "\n";
        compositions << "    // " << name << "\n";
        for (std::size_t i = 0; i < pairs.size(); ++i)
            compositions << (i % 6 == 0 ? "    " : " ") << "{" << Literal(pairs[i].first) << ", "
                         << Literal(pairs[i].second) << "},"
                         << (i % 6 == 5 || i + 1 == pairs.size() ? "\n" : "");
        compositionCount += pairs.size();
    }
    out << "};\n\nconstexpr Composition kCompositions[] = {\n" << compositions.str() << "};\n\n";

    const auto symbolLiteral = [&](const Symbol& symbol, const std::string& where) {
        if (symbol.dead) return "Dead(" + std::to_string(deadIndex(symbol.dead)) + ")";
        return Literal(check16(symbol.character, where));
    };
    const auto symbolShown = [&](const Symbol& symbol) {
        if (symbol.dead) return KeysymName(symbol.dead);
        return symbol.character ? Shown(symbol.character) : std::string("-");
    };

    // One pool of rows shared by all layouts: most keys type the same on many of them.
    struct PooledRow {
        std::string text;
        std::string comment;
        std::vector<std::pair<int, std::string>> capsLocked; // level, literal
    };
    std::vector<PooledRow> pool;
    std::map<std::string, std::size_t> poolIndex;
    std::vector<std::vector<std::size_t>> layoutRows;
    for (const Layout& layout : layouts) {
        std::vector<std::size_t> rows;
        for (std::size_t k : positions) {
            const KeyResult& key = layout.keys[k];
            PooledRow row;
            row.text = "{{";
            for (int i = 0; i < 4; ++i) {
                row.text += (i ? ", " : "") + symbolLiteral(key.levels[i], layout.name);
                row.comment += " " + symbolShown(key.levels[i]);
            }
            row.text += "}, " + std::to_string(key.flags) + "}";
            std::string identity = row.text;
            for (int i = 0; i < 4; ++i)
                if (!key.capsLocked[i].empty()) {
                    row.capsLocked.emplace_back(i, symbolLiteral(key.capsLocked[i], layout.name));
                    identity += " " + std::to_string(i) + row.capsLocked.back().second;
                    row.comment += " (Caps Lock: " + symbolShown(key.capsLocked[i]) + ")";
                }
            auto [it, added] = poolIndex.emplace(identity, pool.size());
            if (added) pool.push_back(row);
            rows.push_back(it->second);
        }
        layoutRows.push_back(rows);
    }
    if (pool.size() > 0xFFFF) Die("too many rows");
    out << "constexpr Row kRows[] = {\n";
    for (std::size_t i = 0; i < pool.size(); ++i)
        out << "    " << pool[i].text << ", // " << i << ":" << pool[i].comment << "\n";
    out << "};\n\n";
    out << "// What Caps Lock changes besides swapping a pair of levels, by row.\n"
           "constexpr CapsLockRow kCapsLocked[] = {\n";
    for (std::size_t i = 0; i < pool.size(); ++i)
        for (const auto& [level, literal] : pool[i].capsLocked)
            out << "    {" << i << ", " << level << ", " << literal << "},\n";
    out << "};\n\n";

    out << "constexpr std::uint16_t kLayoutRows[][" << positions.size() << "] = {\n";
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        out << "    { // " << layouts[l].name << "\n";
        for (std::size_t i = 0; i < layoutRows[l].size(); ++i)
            out << (i % 16 == 0 ? "        " : " ") << layoutRows[l][i] << ","
                << (i % 16 == 15 || i + 1 == layoutRows[l].size() ? "\n" : "");
        out << "    },\n";
    }
    out << "};\n\n";

    out << "constexpr LayoutRow kLayouts[] = {\n";
    for (std::size_t l = 0; l < layouts.size(); ++l) {
        const Layout& layout = layouts[l];
        out << "    {\"" << layout.name << "\", \"" << layout.description << "\", "
            << (layout.choice->common ? "true" : "false") << ", " << (layout.altGr ? "true" : "false")
            << ",\n"
            << "     \"" << layout.choice->windowsAltGr << "\",\n"
            << "     \"" << layout.choice->windowsDeadKeys << "\",\n"
            << "     kLayoutRows[" << l << "]},\n";
    }
    out << "};\n\n"
           "} // namespace\n\n"
           "const Tables& GeneratedTables() {\n"
           "    static constexpr Tables tables{\"xkeyboard-config "
        << options.xkbVersion
        << "\",\n"
           "                                   kPositions, kRows, kCapsLocked, kDeadKeys, kCompositions, "
           "kLayouts};\n"
           "    return tables;\n"
           "}\n\n"
           "} // namespace keyloom::layouts::data\n"
           "// clang-format on\n";

    xkb_compose_table_unref(compose);
    rxkb_context_unref(registry);
    xkb_context_unref(context);

    if (options.output.empty()) {
        std::cout << out.str();
    } else {
        std::ofstream file(options.output, std::ios::binary);
        file << out.str();
        if (!file.flush()) Die("cannot write " + options.output);
    }
    return 0;
}
