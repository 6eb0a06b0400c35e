/*
 * Finds what a key press means for the focus, and words the hints that name those keys. Commands
 * and hints both read kFocusKeys, so a change in that table reaches the two together. Arrow keys
 * go another way: ArrowOf gives a direction, and NeighbourOf picks a control from the places it is
 * handed. No state is kept here and no focus is moved; the caller acts on the result.
 */
#include "editor/main/KeyboardNavigation.h"

#include <algorithm>
#include <cstdlib>

namespace keyloom::editor {

namespace {

// Named here because this key has no entry in kFocusKeys for KeysOf to find.
constexpr std::string_view kMenuKey = "the Menu key";

std::string Keys(FocusCommand command) {
    return std::string(KeysOf(command));
}

bool OverlapAcross(const ControlPlace& a, const ControlPlace& b) {
    // The comparisons are strict, so two places that merely share an edge, one's right() equal to
    // the other's x, do not overlap.
    return a.x < b.right() && b.x < a.right();
}

bool OverlapDown(const ControlPlace& a, const ControlPlace& b) {
    return a.y < b.bottom() && b.y < a.bottom();
}

// Twice the centre, so that it stays whole.
int CentreX(const ControlPlace& p) {
    // For x 3 and width 5 this gives 11, standing for a centre of 5.5. Such values can only be
    // compared with other doubled ones.
    return 2 * p.x + p.width;
}
int CentreY(const ControlPlace& p) {
    return 2 * p.y + p.height;
}

} // namespace

std::optional<FocusCommand> FocusCommandFor(int virtualKey, unsigned held) {
    // The modifiers must match as a whole: Tab with held 3 (Ctrl and Shift) is PreviousControl and
    // not NextControl, and Tab with held 5 (Ctrl and Alt) is no command.
    for (const FocusKey& key : kFocusKeys)
        if (key.virtualKey == virtualKey && key.held == held) return key.command;
    return std::nullopt;
}

std::string_view KeysOf(FocusCommand command) {
    for (const FocusKey& key : kFocusKeys)
        if (key.command == command) return key.keys;
    // A command without a table entry gives empty text, which would leave a gap in the hint built
    // from it.
    return {};
}

std::string TabHint() {
    return "Tab enters a Tab code; " + Keys(FocusCommand::NextControl) + " and " +
           Keys(FocusCommand::PreviousControl) + " move to the next or previous control";
}

std::string GridHint() {
    return TabHint() + "; " + Keys(FocusCommand::OpenMenu) + " opens the key's menu; " +
           Keys(FocusCommand::GoToKeypad) + " goes to the keypad, " + Keys(FocusCommand::GoToKeyboard) +
           " to the on-screen keyboard and " + Keys(FocusCommand::GoToGrid) + " back here; " +
           Keys(FocusCommand::Play) + " plays the preview";
}

std::string KeypadKeysHint() {
    return Keys(FocusCommand::GoToKeypad) +
           " goes to the keypad, the arrow keys from key to key; Space selects a key, " +
           Keys(FocusCommand::OpenMenu) + " or " + std::string(kMenuKey) + " opens its menu";
}

std::string KeyboardKeysHint() {
    return Keys(FocusCommand::GoToKeyboard) +
           " goes to the on-screen keyboard, the arrow keys from key to key and " +
           Keys(FocusCommand::NextControl) + " to the next block of keys; Space enters a key";
}

std::string ToolBarKeysHint() {
    return "The arrow keys go from button to button";
}

std::optional<Direction> ArrowOf(int virtualKey) {
    switch (virtualKey) {
    case 0x25:
        return Direction::Left;
    case 0x26:
        return Direction::Up;
    case 0x27:
        return Direction::Right;
    case 0x28:
        return Direction::Down;
    default:
        return std::nullopt;
    }
}

std::optional<std::size_t> NeighbourOf(std::span<const ControlPlace> places, std::size_t from,
                                       Direction direction) {
    // Also covers an empty list, where no index is valid.
    if (from >= places.size()) return std::nullopt;
    const ControlPlace& start = places[from];
    const bool across = direction == Direction::Left || direction == Direction::Right;
    const bool forward = direction == Direction::Right || direction == Direction::Down;
    std::optional<std::size_t> best;
    // How far the candidate is that way, then how far off the line it lies.
    int bestDistance = 0;
    int bestOffset = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const ControlPlace& place = places[i];
        if (i == from) continue;
        // Left and right consider only controls sharing some height with the start, up and down
        // only those sharing some width.
        if (across ? !OverlapDown(start, place) : !OverlapAcross(start, place)) continue;
        // Sideways a control inside another (the Caps Lock light in its key) lies on the side of its
        // centre; up and down only what lies wholly beyond counts, or the two would swap.
        const int ahead = across ? CentreX(place) - CentreX(start) : CentreY(place) - CentreY(start);
        // A control whose centre is level with the start's lies in neither direction and is passed
        // over.
        if (forward ? ahead <= 0 : ahead >= 0) continue;
        if (!across && OverlapDown(start, place)) continue;
        // The gap between the facing edges, negative when the two overlap. Going right from a key
        // spanning 0 to 40, a light inside it at x 30 gets -10 and the next key at x 42 gets 2, so
        // the light comes first.
        const int distance = across ? (forward ? place.x - start.right() : start.x - place.right())
                                    : (forward ? place.y - start.bottom() : start.y - place.bottom());
        const int offset =
            std::abs(across ? CentreY(place) - CentreY(start) : CentreX(place) - CentreX(start));
        // Offset decides only between equal gaps. If that is equal too, the place earlier in the
        // list stays, so the order of places matters.
        if (!best || distance < bestDistance || (distance == bestDistance && offset < bestOffset)) {
            best = i;
            bestDistance = distance;
            bestOffset = offset;
        }
    }
    return best;
}

} // namespace keyloom::editor
