/*
 * Turns one keyboard or mouse message into a line of fixed columns and, for keys, into the status
 * texts as well. FormatKeyEvent copies the host's key states into the event, fills in a missing
 * scan code where it can, then picks the table and the line's shape by the extended flag and the
 * scan code. FormatMouseEvent picks its row by the low four bits of the message. Both write to the
 * event they are given, and X-button messages are compared with the buttons stored by an earlier
 * one, so previousButtons has to survive between calls.
 */
#include "viewer/EventFormatter.h"

#include "viewer/ViewerTables.h"

#include <cstdlib>

namespace keyloom::viewer {
namespace {

// The order must match the on array in FormatKeyEvent, since one index runs over both.
constexpr std::array<std::string_view, kStatusPanels> kStatusNames = {"Shift", "Ctrl",   "Alt", "Caps",
                                                                      "Num",   "Scroll", "Ext"};

// Pads but does not cut: a text longer than the width pushes the later columns to the right.
void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
    out += text;
    if (text.size() < width) out.append(width - text.size(), ' ');
}

// Digits come out lowest first, so they are collected in the buffer and appended backwards. At
// least two are written: 0 gives "00", 5 gives "05" and 0x1B gives "1b".
void AppendHex(std::string& out, unsigned value) {
    constexpr char kDigits[] = "0123456789abcdef";
    char buffer[8];
    int n = 0;
    do {
        buffer[n++] = kDigits[value & 0xF];
        value >>= 4;
    } while (value != 0);
    if (n == 1) buffer[n++] = '0';
    while (n > 0)
        out += buffer[--n];
}

// The Key column: "%02x" followed by five blanks before a comment, or "%-5d".
void AppendKeyColumn(std::string& out, unsigned virtualKey, bool decimal) {
    if (decimal) {
        AppendPadded(out, std::to_string(virtualKey), 5);
    } else {
        AppendHex(out, virtualKey);
    }
}

// " %-15s %02x     %s" or " %-15s %-5d  %s"
std::string MakeLine(std::string_view atText, unsigned virtualKey, std::string_view comment, bool decimal) {
    std::string line = " ";
    AppendPadded(line, atText, 15);
    line += ' ';
    AppendKeyColumn(line, virtualKey, decimal);
    // Keeps the comments in one column: two hex digits and five blanks take seven places, as do
    // five decimal places and two blanks.
    line += decimal ? "  " : "     ";
    line += comment;
    return line;
}

// "f0 %-13s %02x" or "f0 %-13s %-5d"
std::string NormalBreakLine(std::string_view makeText, unsigned virtualKey, bool decimal) {
    // The prefix and 13 places make 16, the same as one blank and 15 places in MakeLine, so the
    // Key column starts at the same place for press and release.
    std::string line = "f0 ";
    AppendPadded(line, makeText, 13);
    line += ' ';
    AppendKeyColumn(line, virtualKey, decimal);
    return line;
}

// "%-16s %02x" or "%-16s %-5d"
std::string ExtendedBreakLine(std::string_view breakText, unsigned virtualKey, bool decimal) {
    std::string line;
    AppendPadded(line, breakText, 16);
    line += ' ';
    AppendKeyColumn(line, virtualKey, decimal);
    return line;
}

// " %-15s %s     %s" with "--" in the Key column.
std::string MouseLine(std::string_view atText, std::string_view comment) {
    std::string line = " ";
    AppendPadded(line, atText, 15);
    line += " --     ";
    line += comment;
    return line;
}

const ViewerExtendedRow* FindExtendedRow(std::uint8_t scanCode) {
    for (const ViewerExtendedRow& row : ViewerExtendedTable) {
        if (row.scanCode == scanCode) return &row;
    }
    return nullptr;
}

// A scan code found by the media fallback stays in the event, even when the second lookup finds no
// row.
const ViewerExtendedRow* FindExtendedRowWithFallback(ViewerEvent& event) {
    if (const ViewerExtendedRow* row = FindExtendedRow(event.scanCode)) return row;
    for (const ViewerMediaPair& pair : ViewerMediaFallback) {
        if (pair.virtualKey == event.virtualKey) {
            event.scanCode = pair.scanCode;
            return FindExtendedRow(event.scanCode);
        }
    }
    return nullptr;
}

std::string ExtendedKeyLine(ViewerEvent& event, bool decimal) {
    const ViewerExtendedRow* row = FindExtendedRowWithFallback(event);
    if (event.keyDown) {
        return row ? MakeLine(row->makeText, event.virtualKey, row->comment.text(), decimal)
                   : MakeLine("e0 ??", event.virtualKey, "?", decimal);
    }
    return ExtendedBreakLine(row ? row->breakText : "e0 f0 ??", event.virtualKey, decimal);
}

std::string ScanKeyLine(const ViewerEvent& event, bool decimal) {
    // FormatKeyEvent lets only scan codes 0x01 to 0x7E through to this index.
    const ViewerScanRow& row = ViewerScanTable[event.scanCode];
    if (!event.keyDown) return NormalBreakLine(row.atText, event.virtualKey, decimal);
    // Shift and Caps Lock cancel each other: with both on, the plain comment is used. So it is for
    // a row without a shifted text.
    const bool shifted = event.shiftDown != event.capsLockOn;
    const std::string_view comment = shifted && !row.shifted.empty() ? row.shifted : row.comment.text();
    return MakeLine(row.atText, event.virtualKey, comment, decimal);
}

} // namespace

KeyEventText FormatKeyEvent(ViewerEvent& event, bool decimal, const HostKeyboard& keyboard) {
    // Must come first: the status texts and the choice of a shifted comment both use these states.
    const KeyStates states = keyboard.ReadKeyStates();
    event.shiftDown = states.shiftDown;
    event.ctrlDown = states.ctrlDown;
    event.altDown = states.altDown;
    event.capsLockOn = states.capsLockOn;
    event.numLockOn = states.numLockOn;
    event.scrollLockOn = states.scrollLockOn;

    KeyEventText result;
    const bool on[kStatusPanels] = {event.shiftDown, event.ctrlDown,     event.altDown, event.capsLockOn,
                                    event.numLockOn, event.scrollLockOn, event.extended};
    for (std::size_t i = 0; i < kStatusPanels; ++i)
        result.status[i] = on[i] ? kStatusNames[i] : "";

    // An extended key keeps scan code 0 here, and ExtendedKeyLine then tries the media fallback.
    if (event.scanCode == 0 && event.virtualKey != 0 && !event.extended) {
        event.scanCode = keyboard.ScanCodeForVirtualKey(event.virtualKey);
    }

    // The extended test comes first, so such a key gets a line whatever its scan code. A plain key
    // whose scan code is still 0 leaves the line unset.
    if (event.extended) {
        result.line = ExtendedKeyLine(event, decimal);
    } else if (event.scanCode >= 0x7F) {
        result.line = event.keyDown ? MakeLine("??", event.virtualKey, "?", decimal)
                                    : ExtendedBreakLine("f0 ??", event.virtualKey, decimal);
    } else if (event.scanCode != 0) {
        result.line = ScanKeyLine(event, decimal);
    }
    return result;
}

std::string FormatMouseEvent(ViewerEvent& event) {
    const unsigned k = event.message & 0xF;
    if (k == 10) {
        const int delta = event.wheelDelta;
        const bool forward = delta > 0;
        std::string line = forward ? " (94 " : " (95 ";
        // One wheel notch is 120, so a delta of -240 gives " (95 02)".
        AppendHex(line, static_cast<unsigned>(std::abs(delta) / 120));
        line += ")         --     ";
        line += ViewerMouseTable[forward ? kMouseRowWheelForward : kMouseRowWheelBack].comment;
        return line;
    }

    // In a mouse message virtualKey holds the flags of the buttons that are down.
    const std::uint16_t now = event.virtualKey;
    const std::uint16_t before = event.previousButtons;
    const auto pressed = [&](std::uint16_t flag) { return (now & flag) && !(before & flag); };
    const auto released = [&](std::uint16_t flag) { return (before & flag) && !(now & flag); };

    std::size_t index = kMouseRowUnmatched;
    // Messages 0x201 to 0x209 use the table row of the same number.
    if (k >= 1 && k <= 9) {
        index = k;
    } else if (k == 11) {
        // The message does not say here which X button changed, so the flags are compared with the
        // stored ones. If the first X button was down before and both are down now, only the
        // second counts as pressed.
        index = pressed(kFirstXButtonFlag)    ? kMouseRowRevDown
                : pressed(kSecondXButtonFlag) ? kMouseRowFwdDown
                                              : kMouseRowUnmatched;
    } else if (k == 12) {
        index = released(kFirstXButtonFlag)    ? kMouseRowRevUp
                : released(kSecondXButtonFlag) ? kMouseRowFwdUp
                                               : kMouseRowUnmatched;
    } else if (k == 13) {
        index = (now & kFirstXButtonFlag)    ? kMouseRowRevDblClick
                : (now & kSecondXButtonFlag) ? kMouseRowFwdDblClick
                                             : kMouseRowUnmatched;
    }
    // Stored only after the comparison above, which would otherwise find no change.
    if (k >= 11 && k <= 13) event.previousButtons = now;

    const ViewerMouseRow& row = ViewerMouseTable[index];
    return MouseLine(row.atText, row.comment);
}

} // namespace keyloom::viewer
