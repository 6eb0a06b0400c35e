/*
 * Words the messages for typing a phrase into a level and finds the character to point out. The
 * functions only read a finished TypeTextCheck, the layout or the phrase; they change nothing and
 * need no order of calls.
 */
#include "editor/main/TypeTextRules.h"

#include "codes/KeyCharacter.h"
#include "definition/TextCodec.h"

#include <cstdio>

namespace keyloom::editor {

std::string CharacterName(char32_t character) {
    if (!codes::IsPrintableCharacter(character)) {
        char name[16];
        // Pads to at least four digits, so a tab reads "U+0009"; even eight digits fit the buffer.
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(character));
        return name;
    }
    std::string text = "\"";
    definition::AppendUtf8(text, character);
    return text + "\"";
}

std::string UntypableText(const layouts::HostLayout& layout) {
    if (layout == layouts::DefaultLayout()) return std::string(kUntypableText);
    return "These characters have no key in the " + std::string(layout.description()) + " layout: ";
}

std::string TypeTextStatus(const TypeTextCheck& check) {
    std::string status = "Needs " + std::to_string(check.bytesNeeded) + " bytes, " +
                         std::to_string(check.roomLeft) + " left on this level.";
    if (!check.Fits()) status += " Too long.";
    if (!check.untypable.empty()) {
        status += "\nNo key types:";
        for (const char32_t character : check.untypable)
            status += " " + CharacterName(character);
    }
    return status;
}

// A phrase that is too long or has untypable characters still enables OK; only an empty one does
// not.
bool TypeTextOkEnabled(std::u32string_view phrase) {
    return !phrase.empty();
}

std::optional<PhraseSpan> FirstUntypableSpan(std::u32string_view phrase, const TypeTextCheck& check) {
    int at = 0;
    for (const char32_t character : phrase) {
        // Positions count UTF-16 units, so a character above U+FFFF takes two: an untypable one
        // right after it starts at 2.
        const int units = character > 0xFFFF ? 2 : 1;
        if (check.untypable.find(character) != std::u32string::npos) return PhraseSpan{at, units};
        at += units;
    }
    return std::nullopt;
}

} // namespace keyloom::editor
