#pragma once

#include "layouts/HostLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace keyloom::editor {

// "Type Text...": a window that asks for a phrase and enters the codes that type it at the selection.

inline constexpr std::string_view kTypeTextName = "dlgTypeText";
inline constexpr std::string_view kTypeTextTitle = "Type Text";
inline constexpr std::string_view kTypeTextPrompt = "Text to enter as the codes that type it:";
inline constexpr std::string_view kPhraseAccessibleName = "Text to type";
inline constexpr std::string_view kTypeTextStatusAccessibleName = "Bytes needed and room left";
inline constexpr std::string_view kUntypableText = "These characters have no key on a US keyboard: ";
inline constexpr std::string_view kNothingEntered = "Nothing was entered.";
// kUntypableText on the US layout; another names its own.
std::string UntypableText(const layouts::HostLayout& layout);

// What Type Text would enter at the selection, shown while the phrase is typed.
struct TypeTextCheck {
    int bytesNeeded = 0;
    int roomLeft = 0;
    std::u32string untypable; // each once, in the order of the phrase
    bool Fits() const { return bytesNeeded <= roomLeft; }
    // The status line warns: the phrase would be refused.
    bool Problem() const { return !Fits() || !untypable.empty(); }
};

// "Needs 6 bytes, 5 left on this level." and, when some have no key, "No key types: ..."
std::string TypeTextStatus(const TypeTextCheck& check);
// How a message names a character: printable ones in quotes, the others by their code point.
std::string CharacterName(char32_t character);

// OK can be pressed once there is a phrase.
bool TypeTextOkEnabled(std::u32string_view phrase);

// A stretch of the phrase in UTF-16 units, as the toolkits and the browsers count a text's positions.
struct PhraseSpan {
    int start = 0;
    int length = 0;
    friend bool operator==(PhraseSpan, PhraseSpan) = default;
};
// Where the first character that no key types lies in the phrase; nothing when every one has a key.
std::optional<PhraseSpan> FirstUntypableSpan(std::u32string_view phrase, const TypeTextCheck& check);

// What OK did: the window closes (the phrase was entered, or there was none), or it stays with the
// refused phrase for the user to mend, its first character that no key types selected.
struct TypeTextOkResult {
    bool close = true;
    std::optional<PhraseSpan> select;
};

} // namespace keyloom::editor
