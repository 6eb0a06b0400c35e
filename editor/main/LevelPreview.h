#pragma once

#include "codes/MacroPreview.h"
#include "definition/FlashImage.h"
#include "definition/KeypadDefinition.h"

#include <string>
#include <string_view>
#include <vector>

namespace keyloom::editor {

// What the preview plays of a level: its codes as the flash image hands them to the keypad (stored must
// outlive the input), played as its image flags say, at the definition's character pacing.
codes::PreviewInput PreviewInputOf(const definition::StoredLevel& stored,
                                   const definition::GlobalParameters& globals);

// The preview beside the level tabs: what a computer with the definition's host layout receives from
// the shown key and level.
inline constexpr std::string_view kPreviewPanelName = "PreviewPanel";
inline constexpr std::string_view kPreviewAccessibleName = "Preview";
inline constexpr std::string_view kPreviewTitle = "What the computer receives";
inline constexpr std::string_view kPreviewHeaderName = "lblPreviewHeader";
inline constexpr std::string_view kPreviewTextLabel = "Text it types:";
inline constexpr std::string_view kPreviewTextName = "memoPreviewText";
inline constexpr std::string_view kPreviewTextAccessibleName = "Text the computer receives";
inline constexpr std::string_view kPreviewNoText = "No text";
inline constexpr std::string_view kPlayName = "btnPlay";
inline constexpr std::string_view kPlayCaption = "Play";
inline constexpr std::string_view kStopCaption = "Stop";
inline constexpr std::string_view kPreviewTimeName = "lblPreviewTime";
inline constexpr std::string_view kTimelineLabel = "Timeline:";
inline constexpr std::string_view kTimelineName = "listboxTimeline";
inline constexpr std::string_view kTimelineAccessibleName = "Timeline of the keys, delays and codes sent";
inline constexpr std::string_view kTimelineColumns[] = {"Time", "Event", "Types"};
inline constexpr std::string_view kWarningsLabel = "Warnings:";
inline constexpr std::string_view kWarningsName = "memoPreviewWarnings";
inline constexpr std::string_view kWarningsAccessibleName = "Warnings";
inline constexpr std::string_view kNoWarnings = "No warnings.";

// One line of the timeline.
struct TimelineRow {
    std::string time;   // "200 ms"
    std::string event;  // "L Shift down", "y", "Delay 200 ms"
    std::string result; // what it types ("z", "↵"), takes back, or a note ("dead key ^")
    friend bool operator==(const TimelineRow&, const TimelineRow&) = default;
};

// The text box at one moment of Play: its text from then on, and the timeline's row that happens then.
struct PlayStep {
    int atMs = 0;
    std::string text;
    int row = 0;
    friend bool operator==(const PlayStep&, const PlayStep&) = default;
};

struct LevelPreviewDisplay {
    std::string header; // "Key 1, Level 1 with the German layout"
    std::string text;   // what a text box holds afterwards, UTF-8
    std::vector<TimelineRow> rows;
    std::string totalText; // "Total time: 28 ms"
    std::vector<std::string> warnings;
    // The warnings as the panel shows them and a screen reader reads them, one a line; kNoWarnings
    // when there are none.
    std::string warningsText;
    std::vector<PlayStep> steps;
    int totalMs = 0;
    bool Playable() const { return !steps.empty(); }
    friend bool operator==(const LevelPreviewDisplay&, const LevelPreviewDisplay&) = default;
};

// The preview of a key (0-based) and level (1 or 2) of the definition, for its host layout.
LevelPreviewDisplay PreviewOfLevel(const definition::KeypadDefinition& definition, int keyIndex, int level);

// Play's caption while it plays or not, which is also what a screen reader says, and its tooltip with
// its key (a key of the window's, KeyboardNavigation.h).
std::string_view PlayCaption(bool playing);
std::string PlayHint(bool playing);

} // namespace keyloom::editor
