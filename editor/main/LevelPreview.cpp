/*
 * Turns one level of one key into everything the preview panel shows: header, text, timeline rows,
 * play steps and warnings. PreviewOfLevel takes the level in its stored form, has PreviewMacro
 * play it for the host layout, and words the resulting events. Rows and steps come from the same
 * event list in the same order, which is how Play finds the timeline row for a step. No state is
 * kept between calls.
 */
#include "editor/main/LevelPreview.h"

#include "editor/main/KeyboardNavigation.h"

#include "layouts/HostLayout.h"

namespace keyloom::editor {

namespace {

using codes::PreviewEventKind;

// How the timeline words each kind of event, around its name.
struct EventWords {
    std::string_view before;
    std::string_view after;
};
// Indexed by the number of the event kind, so the rows must keep the order of PreviewEventKind. A
// kind added in the middle needs its row in the same place, or every later kind gets the wrong
// words.
constexpr EventWords kEventWords[] = {
    {"", " down"},             // KeyDown
    {"", " up"},               // KeyUp
    {"", ""},                  // KeyPress
    {"Delay ", ""},            // Delay
    {"Mouse ", ""},            // MouseClick
    {"Mouse ", ""},            // MouseMove
    {"", ""},                  // Led
    {"", ""},                  // Media
    {"Keypad code ", ""},      // Special
    {"Keypad key let go", ""}, // Released: its name says nothing more
    {"No code: ", ""},         // Stop
};

// A kind beyond the table shows its bare name. Otherwise the name goes between the two parts, so
// "y" of a KeyDown reads "y down".
std::string EventText(const codes::PreviewEvent& event) {
    const auto at = static_cast<std::size_t>(event.kind);
    if (at >= std::size(kEventWords)) return event.name;
    const EventWords& words = kEventWords[at];
    if (event.kind == PreviewEventKind::Released) return std::string(words.before);
    return std::string(words.before) + event.name + std::string(words.after);
}

// Typed text in a timeline cell: the characters that show nothing by themselves as signs.
std::string Shown(std::string_view typed) {
    // Going byte by byte does not split UTF-8 characters: every byte of a longer character is 0x80
    // or above and cannot equal a line feed, tab or blank.
    std::string shown;
    for (const char c : typed) {
        if (c == '\n')
            shown += "\u21B5"; // ↵
        else if (c == '\t')
            shown += "\u21E5"; // ⇥
        else if (c == ' ')
            shown += "\u2423"; // ␣
        else
            shown += c;
    }
    return shown;
}

std::string ResultText(const codes::PreviewEvent& event) {
    std::string result = Shown(event.typed);
    if (event.erases > 0)
        result += event.erases == 1 ? "erases a character"
                                    : "erases " + std::to_string(event.erases) + " characters";
    // A note gets brackets only after other text: an event that erases one character reads "erases
    // a character (note)", while a note alone stands bare.
    if (!event.note.empty()) result += result.empty() ? event.note : " (" + event.note + ")";
    return result;
}

std::string Ms(int ms) {
    return std::to_string(ms) + " ms";
}

// The text after each event, as Play shows it.
std::vector<PlayStep> StepsOf(const codes::MacroPreview& preview) {
    // Makes a step for each event, even one that leaves the text as it was, so a step's row equals
    // its event's index. The text adds up: typing "a", then "b", then a Backspace gives "a", "ab",
    // "a". Erasing stops at an empty text.
    std::vector<PlayStep> steps;
    std::string text;
    for (std::size_t i = 0; i < preview.events.size(); ++i) {
        const codes::PreviewEvent& event = preview.events[i];
        // A Backspace takes a whole character: its continuation bytes, then its first.
        for (int n = 0; n < event.erases && !text.empty(); ++n) {
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                text.pop_back();
            if (!text.empty()) text.pop_back();
        }
        // Typed text is added after the erasing, so an event that does both never takes back its
        // own characters.
        text += event.typed;
        steps.push_back({event.atMs, text, static_cast<int>(i)});
    }
    return steps;
}

} // namespace

// SingleKey is tested before Literal and wins when both flags are set. The pacing keeps only its
// low byte: 260 becomes 4 and so 8 ms.
codes::PreviewInput PreviewInputOf(const definition::StoredLevel& stored,
                                   const definition::GlobalParameters& globals) {
    codes::PreviewInput input;
    input.codes = stored.codes;
    if (stored.flags & definition::levelflag::SingleKey)
        input.play = codes::LevelPlay::HeldAsKey;
    else if (stored.flags & definition::levelflag::Literal)
        input.play = codes::LevelPlay::Literal;
    else
        input.play = codes::LevelPlay::Macro;
    // As the image keeps it: one byte, in 2 ms units.
    input.pacingMs = (globals.Character_Pacing & 0xFF) * 2;
    return input;
}

LevelPreviewDisplay PreviewOfLevel(const definition::KeypadDefinition& definition, int keyIndex, int level) {
    LevelPreviewDisplay display;
    // An invalid index returns a display with every field empty, even warningsText, and with no
    // steps, so it is not playable.
    if (keyIndex < 0 || keyIndex >= definition::kMaxKeys) return display;
    level = level == 2 ? 2 : 1;
    const layouts::HostLayout& layout = layouts::LayoutOrDefault(definition.Host_Keyboard_Layout);
    display.header = "Key " + std::to_string(keyIndex + 1) + ", Level " + std::to_string(level) +
                     " with the " + std::string(layout.description()) + " layout";

    // Kept in a local of its own, because the input made from it below must not outlive it.
    const definition::StoredLevel stored =
        definition::StoredLevelOf(definition.keys[static_cast<std::size_t>(keyIndex)], level);
    const codes::MacroPreview preview =
        codes::PreviewMacro(PreviewInputOf(stored, definition.globals), layout);

    display.text = preview.text;
    display.totalMs = preview.totalMs;
    display.totalText = "Total time: " + Ms(preview.totalMs);
    for (const codes::PreviewEvent& event : preview.events)
        display.rows.push_back({Ms(event.atMs), EventText(event), ResultText(event)});
    display.steps = StepsOf(preview);

    // An unknown name still yields a layout, so comparing the names is what reveals the
    // substitution. A definition that names no layout gets the default without a warning.
    if (!definition.Host_Keyboard_Layout.empty() && layout.name() != definition.Host_Keyboard_Layout)
        display.warnings.push_back("The definition names the layout " + definition.Host_Keyboard_Layout +
                                   ", which the editor does not know: shown for " +
                                   std::string(layout.description()) + ".");
    if (stored.problem)
        display.warnings.push_back(definition::DescribeLevelProblem({keyIndex, level, *stored.problem}));
    // Warnings about the definition come first, then the storage problem, then what playing the
    // codes brought up; the panel lists them in this order.
    display.warnings.insert(display.warnings.end(), preview.warnings.begin(), preview.warnings.end());
    for (const std::string& warning : display.warnings)
        display.warningsText += (display.warningsText.empty() ? "" : "\n") + warning;
    if (display.warnings.empty()) display.warningsText = std::string(kNoWarnings);
    return display;
}

// Names what a press of the button does next, so it reads Stop while playing.
std::string_view PlayCaption(bool playing) {
    return playing ? kStopCaption : kPlayCaption;
}

// The key is looked up through KeysOf, so the hint follows a change of the Play shortcut.
std::string PlayHint(bool playing) {
    return std::string(playing ? "Stops typing"
                               : "Types the text into the box at the pace the keypad sends it") +
           " (" + std::string(KeysOf(FocusCommand::Play)) + ")";
}

} // namespace keyloom::editor
