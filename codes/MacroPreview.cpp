/*
 * Simulates what a computer receives when a level is played. PreviewMacro decodes the bytes once,
 * and a Player then walks the cells in order, tracking the clock, modifiers, Caps Lock, held keys
 * and a pending dead key while it records events and builds the typed text. Warn has to run after
 * Play, because it reports the state Play leaves behind. When something was typed, fresh Players
 * repeat the same cells on the other common layouts, and a differing text becomes one more
 * warning.
 */
#include "codes/MacroPreview.h"

#include "codes/HostTyping.h"
#include "codes/KeyNameTable.h"
#include "codes/MacroDecoder.h"
#include "codes/ModifierState.h"

#include <algorithm>
#include <array>

namespace keyloom::codes {

namespace {

using layouts::HostLayout;
using layouts::Level;

// These are key numbers of the keyboard table, to be compared with PhysicalKey::keyNumber and not
// with the codes in a level.
enum : int { kBackspaceKey = 14, kTabKey = 15, kEnterKey = 28, kKeypadEnterKey = 86 };
// Codes that count as mouse buttons when they follow E0, both ends included.
constexpr std::uint8_t kFirstMouseButton = 0x61, kLastMouseButton = 0x65;
// How much of another layout's text a warning quotes.
constexpr std::size_t kQuotedCharacters = 40;

// The keys of the keyboard table by their set-2 code, without and with E0.
struct KeysByCode {
    std::array<const PhysicalKey*, 256> plain{};
    std::array<const PhysicalKey*, 256> extended{};
};
const KeysByCode& Keys() {
    // Built on the first call and shared by all Players afterwards. The slots point into the
    // keyboard table and stay null for codes without a key.
    static const KeysByCode keys = [] {
        KeysByCode table;
        for (const PhysicalKey& key : kPhysicalKeys) {
            if (key.keyNumber == 0 || key.code == 0) continue;
            auto& slot = (key.prefix ? table.extended : table.plain)[key.code];
            // When two rows share a code, the first one in the table keeps the slot.
            if (!slot) slot = &key;
        }
        return table;
    }();
    return keys;
}

// A key by the grid's name, without the "Dn" of a modifier's press.
std::string KeyName(const PhysicalKey& key) {
    std::string_view name = key.name.empty() ? CharText(key.plain) : key.name;
    if (name.ends_with(" Dn")) name.remove_suffix(3);
    return std::string(name);
}

// Left and right keys share one word, and each word ends in "+" so that a key name can follow
// directly: left Ctrl with both Shifts gives "Ctrl+Shift+". Right Alt is called "AltGr" or "Alt"
// depending on the layout.
std::string ModifierWords(ModifierState mods, bool altIsAltGr) {
    std::string words;
    const auto add = [&words](std::string_view word) { words += std::string(word) + "+"; };
    if (mods & (modifier::LeftCtrl | modifier::RightCtrl)) add("Ctrl");
    if ((mods & modifier::LeftAlt) || ((mods & modifier::RightAlt) && !altIsAltGr)) add("Alt");
    if (mods & (modifier::LeftWin | modifier::RightWin)) add("Win");
    if (mods & modifier::AnyShift) add("Shift");
    if ((mods & modifier::RightAlt) && altIsAltGr) add("AltGr");
    return words;
}

// A text in a warning: quoted, line breaks and tabs as \n and \t, cut short.
std::string Quoted(const std::u32string& text) {
    if (text.empty()) return "nothing";
    std::string quoted = "\"";
    // The limit counts characters of the text, not bytes of the result, so a multi-byte UTF-8
    // character is never split. A text of 41 characters shows 40 and then the dots.
    for (std::size_t i = 0; i < text.size() && i < kQuotedCharacters; ++i) {
        if (text[i] == U'\n')
            quoted += "\\n";
        else if (text[i] == U'\t')
            quoted += "\\t";
        else
            AppendUtf8(quoted, text[i]);
    }
    return quoted + (text.size() > kQuotedCharacters ? "...\"" : "\"");
}

std::string Listed(const std::u32string& characters) {
    std::string list;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The last separator is "and": three characters give "a, b and c", two give "a and b", and
        // one stands alone.
        if (i) list += i + 1 == characters.size() ? " and " : ", ";
        AppendUtf8(list, characters[i]);
    }
    return list;
}

std::string HexByte(std::uint8_t byte) {
    static constexpr char kHex[] = "0123456789abcdef";
    return {kHex[byte >> 4], kHex[byte & 0xF]};
}

void AddOnce(std::u32string& characters, char32_t c) {
    if (characters.find(c) == std::u32string::npos) characters.push_back(c);
}

// A key that is down, identified by its code together with the extended mark. The name is kept
// from the press so that the release event shows the same one.
struct HeldKey {
    bool extended;
    std::uint8_t code;
    std::string name;
    ModifierState flag; // a modifier's, else none
};

// Plays the cells of a level on a layout, as the computer would take them.
class Player {
public:
    // Both arguments are kept as references, so they must outlive the Player.
    Player(const PreviewInput& input, const HostLayout& layout) : input_(input), layout_(layout) {}

    void Play(const MacroDecoder& decoder) {
        for (const MacroCell& cell : decoder.Cells())
            Cell(cell);
        if (input_.play == LevelPlay::HeldAsKey) {
            Event(PreviewEventKind::Released, "keypad key", false);
            // Release removes the entry it finds, and Press adds a key only once, so each pass
            // shortens the list and the loop ends. Taking the back entry lets the keys come up in
            // reverse order of their presses.
            while (!held_.empty())
                Release(held_.back().extended, held_.back().code);
        }
        out_.totalMs = time_;
    }

    void Warn(const MacroDecoder& decoder, int decoded) {
        // Asking for the position past the last cell gives the number of bytes that were decoded,
        // which is also the index of the byte that stopped the decoder.
        const int stopAt = decoder.PositionOfCell(decoder.CellCount());
        // Decode returns 0 for an empty level too. The second test tells them apart, since the
        // codes were already cut at the first zero and an empty level has no byte left at stopAt.
        if (decoded == 0 && stopAt < static_cast<int>(input_.codes.size())) {
            Event(PreviewEventKind::Stop, HexByte(input_.codes[static_cast<std::size_t>(stopAt)]), false);
            Warning("The byte " + HexByte(input_.codes[static_cast<std::size_t>(stopAt)]) + " at position " +
                    std::to_string(stopAt + 1) + " is no code: the preview stops there.");
        }
        // With HeldAsKey Play has already emptied this list. In the other modes it holds whatever
        // the level pressed without releasing, which for Macro can only be modifiers.
        if (!held_.empty()) {
            std::string names;
            for (const HeldKey& key : held_)
                names += (names.empty() ? "" : ", ") + key.name;
            const bool one = held_.size() == 1;
            Warning("Still held down when the macro ends: " + names + ". The computer keeps " +
                    (one ? "it" : "them") + " held until the keypad sends " + (one ? "its" : "their") +
                    " release.");
        }
        if (capsChanges_)
            Warning("Caps Lock, pressed at " + std::to_string(capsPressedAtMs_) +
                    " ms, changes what the keys after it type (shown with Caps Lock off before the macro).");
        if (capsLock_) Warning("Caps Lock is left on after the macro.");
        if (pendingDead_)
            Warning("The macro ends with the dead key " + DeadName(*pendingDead_) +
                    ": the computer puts it on the next character typed.");
        if (!uncomposed_.empty())
            Warning("A dead key followed by " + Listed(uncomposed_) +
                    " composes nothing: shown as the accent and the character, which systems handle "
                    "differently.");
        if (!altGr_.empty())
            Warning(Listed(altGr_) + (altGr_.size() == 1 ? " needs" : " need") +
                    " AltGr (Right Alt), the level where Linux, Windows and macOS differ most.");
        if (!notOnWindows_.empty())
            Warning("On Windows " + Listed(notOnWindows_) + (notOnWindows_.size() == 1 ? " types" : " type") +
                    " nothing: " + std::string(layout_.windowsAltGrNote()));
        if (usedDeadKey_ && !layout_.windowsDeadKeyNote().empty())
            Warning("On Windows: " + std::string(layout_.windowsDeadKeyNote()));
    }

    MacroPreview& result() { return out_; }
    const std::u32string& text() const { return text_; }

private:
    void Warning(std::string text) { out_.warnings.push_back(std::move(text)); }

    static std::string DeadName(const layouts::DeadKey& dead) {
        return dead.legend() ? Utf8(dead.legend()) : std::string(dead.name());
    }

    // Stamps the event with the current time and only then moves the clock, so a duration or the
    // pacing delays what follows: with a pacing of 2, three sent codes fall at 0, 2 and 4 ms.
    // Events that are not sent add no pacing. The returned reference is valid only until the next
    // event is added, because the vector may move its elements.
    PreviewEvent& Event(PreviewEventKind kind, std::string name, bool sent, int lastsMs = 0) {
        PreviewEvent& event = out_.events.emplace_back();
        event.atMs = time_;
        event.kind = kind;
        event.name = std::move(name);
        time_ += lastsMs + (sent ? input_.pacingMs : 0);
        return event;
    }

    void Cell(const MacroCell& cell) {
        const std::uint8_t first = cell.bytes[0];
        // The decoder delivers a lone f0 or e0 as a cell of its own, so its meaning has to be
        // carried over to the next cell. The marks are copied here and cleared by any cell that is
        // not a prefix: f0 then 1c ends in Release(false, 0x1c), while e0, f0 and a code collect
        // both marks and release the extended key.
        const bool released = pendingBreak_, extended = pendingExt_;
        const bool prefix = cell.byteCount == 1 && (first == kBreakPrefix || first == kExtendedPrefix);
        if (!prefix) pendingBreak_ = pendingExt_ = false;
        if (first == kSpecialPrefix) {
            if (cell.bytes[1] == kDelayCommand) {
                const int ms = cell.bytes[2] * kDelayUnitMs;
                Event(PreviewEventKind::Delay, std::to_string(ms) + " ms", false, ms);
            } else if (!cell.name.empty()) {
                Event(PreviewEventKind::Led, cell.name, false);
            } else {
                Event(PreviewEventKind::Special, cell.codeText, false).note = "a code of the keypad's own";
            }
        } else if (first == kBreakPrefix) {
            if (cell.byteCount == 1)
                pendingBreak_ = true;
            else
                Release(extended, cell.bytes[1]);
        } else if (first == kExtendedPrefix) {
            // A cell that begins with e0 is either the prefix alone, a complete three-byte
            // release, or e0 with its code. The last is a press unless a lone f0 came before it.
            if (cell.byteCount == 1) {
                pendingExt_ = true;
            } else if (cell.byteCount == 3) {
                Release(true, cell.bytes[2]);
            } else if (released) {
                Release(true, cell.bytes[1]);
            } else {
                Press(true, cell.bytes[1], cell.name);
            }
        } else if (IsMovementCode(first)) {
            Event(PreviewEventKind::MouseMove, cell.name, true);
        } else if (released) {
            Release(extended, first);
        } else {
            Press(extended, first, cell.name);
        }
    }

    void Press(bool extended, std::uint8_t code, const std::string& cellName) {
        // Clicks are settled before the key lookup, so a mouse button is never entered as held,
        // even in the modes where keys stay down.
        if (extended && code >= kFirstMouseButton && code <= kLastMouseButton) {
            Event(PreviewEventKind::MouseClick, cellName, true);
            return;
        }
        const PhysicalKey* key = (extended ? Keys().extended : Keys().plain)[code];
        if (!key) {
            // The computer still receives such a code, so it takes its pacing time, but it types
            // nothing.
            Event(PreviewEventKind::KeyPress, std::string(CodeText(extended ? kExtendedPrefix : 0, code)),
                  true)
                .note = "no key of a PC keyboard";
            return;
        }
        if (key->block == KeyBlock::Media) {
            Event(PreviewEventKind::Media, KeyName(*key), true);
            return;
        }
        const ModifierKey* modifier = FindModifierKey(code, extended);
        // Modifiers stay down in every mode. Other keys do so only outside Macro, where a make
        // code alone stands for the whole press and release.
        const bool stays = modifier || input_.play != LevelPlay::Macro;
        PreviewEvent& event =
            Event(stays ? PreviewEventKind::KeyDown : PreviewEventKind::KeyPress, KeyName(*key), true);
        // A repeated make code of a held key makes another event and types again, but adds no
        // second entry, so one release is enough to let the key go.
        if (stays && !IsHeld(extended, code))
            held_.push_back({extended, code, event.name, modifier ? modifier->flag : modifier::None});
        if (modifier) {
            mods_ |= modifier->flag;
            if (modifier->flag == modifier::RightAlt && layout_.altGr()) event.note = "AltGr";
        } else if (code == kCapsLockCode && !extended) {
            // Caps Lock toggles on the press only; its release leaves the state alone. The time of
            // the first press is kept for the warning.
            capsLock_ = !capsLock_;
            if (capsPressedAtMs_ < 0) capsPressedAtMs_ = event.atMs;
        } else {
            Type(*key, event);
        }
    }

    void Release(bool extended, std::uint8_t code) {
        const auto found = std::find_if(held_.begin(), held_.end(), [&](const HeldKey& key) {
            return key.extended == extended && key.code == code;
        });
        std::string name;
        if (found != held_.end()) {
            // The name and flag have to be read before the erase, which invalidates the iterator.
            name = found->name;
            mods_ &= ~found->flag;
            held_.erase(found);
        } else if (const PhysicalKey* key = (extended ? Keys().extended : Keys().plain)[code]) {
            // A release without a matching press still makes an event and takes pacing time. In
            // Macro mode this is the usual case for ordinary keys, which are not entered as held.
            name = KeyName(*key);
        } else {
            name = std::string(CodeText(extended ? kExtendedPrefix : 0, code));
        }
        if (const ModifierKey* modifier = FindModifierKey(code, extended)) mods_ &= ~modifier->flag;
        Event(PreviewEventKind::KeyUp, std::move(name), true);
    }

    bool IsHeld(bool extended, std::uint8_t code) const {
        return std::any_of(held_.begin(), held_.end(),
                           [&](const HeldKey& key) { return key.extended == extended && key.code == code; });
    }

    void Append(PreviewEvent& event, char32_t c) {
        // The text is kept as whole code points so that Backspace can take one off the end, while
        // the event receives the same character as UTF-8.
        text_.push_back(c);
        AppendUtf8(event.typed, c);
    }

    // A pending dead key meets a character it does not compose with: both come out, as Windows has it.
    void FlushDead(PreviewEvent& event, char32_t next) {
        if (!pendingDead_) return;
        if (pendingDead_->legend()) Append(event, pendingDead_->legend());
        // The next character is 0 when another dead key takes over; the accent still comes out,
        // but there is no character to report as uncomposed.
        if (next) AddOnce(uncomposed_, next);
        pendingDead_ = nullptr;
    }

    // What the key types where it goes down, with the modifiers and Caps Lock as they are.
    void Type(const PhysicalKey& key, PreviewEvent& event) {
        const bool altIsAltGr = layout_.altGr();
        // Shift is left out because it only selects another level. Right Alt counts as a shortcut
        // key only on a layout without AltGr; elsewhere it selects a level as well.
        const ModifierState shortcut = modifier::LeftCtrl | modifier::RightCtrl | modifier::LeftAlt |
                                       modifier::LeftWin | modifier::RightWin |
                                       (altIsAltGr ? modifier::None : modifier::RightAlt);
        if (mods_ & shortcut) {
            event.note = "shortcut " + ModifierWords(mods_, altIsAltGr) + event.name;
            return;
        }
        // These keys are handled before the layout lookup and give the same character on every
        // layout. A waiting accent is written first, so it lands in front of the line break or
        // tab.
        if (key.keyNumber == kEnterKey || key.keyNumber == kKeypadEnterKey || key.keyNumber == kTabKey) {
            const char32_t c = key.keyNumber == kTabKey ? U'\t' : U'\n';
            FlushDead(event, c);
            Append(event, c);
            return;
        }
        if (key.keyNumber == kBackspaceKey) {
            // Backspace after a dead key only cancels the waiting accent and leaves the text as it
            // is. Otherwise it removes one code point, and on an empty text it does nothing and
            // reports no erasure.
            if (pendingDead_) {
                pendingDead_ = nullptr;
            } else if (!text_.empty()) {
                text_.pop_back();
                event.erases = 1;
            }
            return;
        }
        const Level level =
            layouts::LevelWith(mods_ & modifier::AnyShift, (mods_ & modifier::RightAlt) && altIsAltGr);
        const layouts::KeyPosition position = HostPositionOf(key);
        const layouts::Symbol symbol = layout_.At(position, level, capsLock_);
        // The symbol is looked up again with Caps Lock off, so the warning appears only when Caps
        // Lock really changes a result and not merely because it is on.
        if (capsLock_ && !(symbol == layout_.At(position, level, false))) capsChanges_ = true;
        if (symbol.empty()) {
            if (layouts::HasAltGr(level)) event.note = "types nothing with AltGr";
            return;
        }
        // A symbol that is not empty carries either a character or a dead key, and this line
        // depends on that. For a dead key its accent is listed; one without a legend gives 0 and
        // is left out of both lists.
        const char32_t shown = symbol.character ? symbol.character : symbol.dead->legend();
        if (layouts::HasAltGr(level) && shown) {
            AddOnce(altGr_, shown);
            if (layout_.AltGrMissingOnWindows(position)) AddOnce(notOnWindows_, shown);
        }
        if (symbol.dead) {
            usedDeadKey_ = true;
            event.note = "dead key " + DeadName(*symbol.dead);
            // The same dead key pressed twice types its accent once and leaves nothing pending. A
            // different one first pushes out the waiting accent and then waits in its place.
            if (pendingDead_ == symbol.dead) {
                Append(event, symbol.dead->legend());
                pendingDead_ = nullptr;
            } else {
                FlushDead(event, 0);
                pendingDead_ = symbol.dead;
            }
            return;
        }
        if (pendingDead_) {
            // Compose gives 0 when the pair has no combined form. The accent is then written by
            // FlushDead and the character by the Append below, so both appear in the order they
            // were pressed.
            if (const char32_t composed = pendingDead_->Compose(symbol.character)) {
                pendingDead_ = nullptr;
                Append(event, composed);
                return;
            }
            FlushDead(event, symbol.character);
        }
        Append(event, symbol.character);
    }

    const PreviewInput& input_;
    const HostLayout& layout_;
    MacroPreview out_;
    std::u32string text_;
    int time_ = 0;
    ModifierState mods_ = modifier::None;
    bool capsLock_ = false, capsChanges_ = false;
    // Stays at -1 until Caps Lock is first pressed, since 0 is a valid time.
    int capsPressedAtMs_ = -1;
    bool pendingBreak_ = false, pendingExt_ = false;
    // Points to a dead key that belongs to the layout; null means that none is waiting.
    const layouts::DeadKey* pendingDead_ = nullptr;
    bool usedDeadKey_ = false;
    // In the order the keys went down, which the release at the end of a HeldAsKey level relies
    // on.
    std::vector<HeldKey> held_;
    std::u32string altGr_, notOnWindows_, uncomposed_;
};

std::span<const std::uint8_t> UpToZero(std::span<const std::uint8_t> codes) {
    const auto zero = std::find(codes.begin(), codes.end(), 0);
    return codes.first(static_cast<std::size_t>(zero - codes.begin()));
}

} // namespace

std::string_view EventKindName(PreviewEventKind kind) {
    // Indexed by the enum's value, so the names must keep the order of PreviewEventKind: KeyPress
    // has the value 2 and gives "press". A value past the end gives an empty view.
    static constexpr std::string_view kNames[] = {"down", "up",    "press",   "delay",    "click", "move",
                                                  "led",  "media", "special", "released", "stop"};
    const auto at = static_cast<std::size_t>(kind);
    return at < std::size(kNames) ? kNames[at] : std::string_view{};
}

MacroPreview PreviewMacro(const PreviewInput& given, const HostLayout& layout) {
    // A copy is needed because the codes are shortened to the level itself, and Warn measures
    // against that length. Only the view is copied; the bytes stay with the caller.
    PreviewInput input = given;
    input.codes = UpToZero(given.codes);
    MacroDecoder decoder;
    const int decoded = decoder.Decode(input.codes);

    Player player(input, layout);
    player.Play(decoder);
    player.Warn(decoder, decoded);
    // The same keys on the layouts most computers have.
    if (!player.text().empty())
        for (const HostLayout& other : layouts::Layouts()) {
            // The chosen layout is skipped because it would only repeat the text just produced.
            if (!other.common() || other == layout) continue;
            Player there(input, other);
            // Only the text of this run is used. Warn is not called, so the other layout's own
            // notes do not reach the result.
            there.Play(decoder);
            if (there.text() != player.text())
                player.result().warnings.push_back("On " + std::string(other.description()) + " it types " +
                                                   Quoted(there.text()) + ".");
        }
    // This moves the events and warnings out of the Player but leaves its text, which is a
    // separate member, intact for the loop below.
    MacroPreview preview = std::move(player.result());
    for (const char32_t c : player.text())
        AppendUtf8(preview.text, c);
    return preview;
}

} // namespace keyloom::codes
