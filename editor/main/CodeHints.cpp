/*
 * Turns code bytes into the words shown on buttons and in tooltips. Each text comes from running
 * the bytes through a MacroDecoder and joining the names of its cells, so a hint names what the
 * decoder recognises, not the raw bytes. Key faces and tooltips read the same KeyRecord, and a
 * face carries its full tooltip with it.
 */
#include "editor/main/CodeHints.h"

#include "codes/KeyNameTable.h"
#include "codes/KeyNumberTable.h"
#include "codes/MacroDecoder.h"
#include "codes/ModifierState.h"

#include <algorithm>

namespace keyloom::editor {

namespace {

// How many codes of a level a keypad key's tooltip names, and how many its button shows.
constexpr int kHintCodes = 8;
constexpr int kFaceCodes = 4;

// The text starts with a space so that it can follow the number directly, as in "Key 3 (Level
// Shift)"; other types add nothing.
std::string_view KeyTypeName(std::int32_t keyType) {
    switch (keyType) {
    case definition::kLevelShift:
        return " (Level Shift)";
    case definition::kLevelToggle:
        return " (Level Toggle)";
    default:
        return "";
    }
}

// count must not exceed the decoder's cell count, since the index is not checked here; callers
// pass the cell count or a minimum with it.
std::string Names(const codes::MacroDecoder& decoder, int count, std::string_view separator = ", ") {
    std::string names;
    for (int i = 0; i < count; ++i)
        names += std::string(i ? separator : "") + decoder.Cells()[static_cast<std::size_t>(i)].name;
    return names;
}

std::string LevelHint(const definition::KeyRecord& key, int level) {
    std::string hint = "Level " + std::to_string(level) + ": ";
    codes::MacroDecoder decoder;
    decoder.Decode(key.Codes(level));
    const int cells = decoder.CellCount();
    // A level can hold bytes and still decode to no cell, so its stored length tells that case
    // from an empty level.
    if (cells == 0) return hint + (key.Length(level) > 0 ? "no code it knows" : "empty");
    hint += Names(decoder, std::min(cells, kHintCodes));
    // With 12 cells the text is eight names and then ", ... (12 codes)"; with exactly eight
    // nothing is added.
    if (cells > kHintCodes) hint += ", ... (" + std::to_string(cells) + " codes)";
    return hint;
}

} // namespace

std::string EntryHint(std::span<const std::uint8_t> bytes) {
    codes::MacroDecoder decoder;
    decoder.Decode(bytes);
    if (decoder.CellCount() == 0) return {};
    std::string codeText;
    for (const codes::MacroCell& cell : decoder.Cells())
        codeText += (codeText.empty() ? "" : " ") + cell.codeText;
    return "Enters " + Names(decoder, decoder.CellCount()) + " (" + codeText + ")";
}

std::string KeyNumberHint(int keyNumber) {
    const std::string press = EntryHint(codes::BytesForKeyNumber(keyNumber).span());
    // Modifier keys get a second part, because the same key enters the release when the modifier
    // is already down at that point.
    if (const codes::ModifierKey* modifier = codes::FindModifierKeyByNumber(keyNumber))
        return press + ", or " + std::string(modifier->releaseName) + " (" +
               std::string(modifier->releaseCodeText) + ") where it is down";
    return press;
}

// keyIndex counts from 0 and the text from 1. An index outside the key table gives an empty hint.
std::string KeypadKeyHint(const definition::KeypadDefinition& definition, int keyIndex) {
    if (keyIndex < 0 || keyIndex >= definition::kMaxKeys) return {};
    const definition::KeyRecord& key = definition.keys[static_cast<std::size_t>(keyIndex)];
    std::string hint = "Key " + std::to_string(keyIndex + 1) + std::string(KeyTypeName(key.KeyType));
    if (!key.Level_1_Name.empty()) hint += ": " + key.Level_1_Name;
    // The separator depends on the first name: "Key 1: Copy / Paste" with both, "Key 1: Paste"
    // with only the second.
    if (!key.Level_2_Name.empty()) hint += (key.Level_1_Name.empty() ? ": " : " / ") + key.Level_2_Name;
    return hint + "\n" + LevelHint(key, 1) + "\n" + LevelHint(key, 2);
}

KeypadKeyFace KeypadKeyFaceOf(const definition::KeypadDefinition& definition, int keyIndex, int level) {
    if (keyIndex < 0 || keyIndex >= definition::kMaxKeys) return {};
    const definition::KeyRecord& key = definition.keys[static_cast<std::size_t>(keyIndex)];
    KeypadKeyFace face;
    face.number = keyIndex + 1;
    face.caption = key.KeyType == definition::kLevelShift    ? "S"
                   : key.KeyType == definition::kLevelToggle ? "T"
                                                             : "";
    face.text = level == 2 ? key.Level_2_Name : key.Level_1_Name;
    // A key without a description on this level shows its first four codes, separated by spaces.
    // This comes before the accessible name is built, so a screen reader gets the same fallback.
    if (face.text.empty()) {
        codes::MacroDecoder decoder;
        decoder.Decode(key.Codes(level));
        face.text = Names(decoder, std::min(decoder.CellCount(), kFaceCodes), " ");
    }
    face.accessibleName = "Key " + std::to_string(keyIndex + 1) + std::string(KeyTypeName(key.KeyType));
    if (!face.text.empty()) face.accessibleName += ": " + face.text;
    face.hint = KeypadKeyHint(definition, keyIndex);
    return face;
}

} // namespace keyloom::editor
