/*
 * Turns the toolkit's key and mouse input into the values of a Windows message and stores them in
 * a ViewerEvent. For a key, HostKeyTranslator::Translate finds the scan code, extended flag and
 * virtual key in tables built at compile time, and FillKeyEvent writes them into the event. The
 * translator remembers what each press gave, so it has to see presses and releases in order.
 * FillMouseEvent handles a mouse action in one call, and ScanCodeForVirtualKey looks the key table
 * up the other way.
 */
#include "viewer/HostKeyTranslation.h"

#include "codes/KeyboardTable.h"

#include <array>
#include <limits>
#include <utility>

namespace keyloom::viewer {
namespace {

namespace tk = codes::toolkit;

// Linux input codes are the X11 key codes less this.
constexpr std::uint32_t kEvdevOffset = 8;

// Windows virtual keys the rules below name.
constexpr std::uint16_t kVkF10 = 0x79;

struct KeyRow {
    std::uint8_t evdev;      // Linux input code
    std::uint8_t scanCode;   // set-1
    bool extended;           // E0 prefix
    std::uint8_t virtualKey; // US English layout
    std::uint8_t navigation; // virtual key of a keypad key while it acts as a cursor key (Num Lock off)
};

// Gives the array its size at compile time. The test must stay the same as in MakeKeyRows, or rows
// would be left empty or written past the end.
constexpr std::size_t CountInputKeys() {
    std::size_t count = 0;
    for (const codes::PhysicalKey& key : codes::kPhysicalKeys)
        count += key.inputCode != 0 ? 1 : 0;
    return count;
}

// The keys the host names by Linux input code, in the order of the keyboard table.
constexpr std::array<KeyRow, CountInputKeys()> MakeKeyRows() {
    std::array<KeyRow, CountInputKeys()> rows{};
    std::size_t i = 0;
    for (const codes::PhysicalKey& key : codes::kPhysicalKeys)
        if (key.inputCode != 0)
            rows[i++] = {key.inputCode, key.scanCode, key.extended, key.virtualKey, key.numLockOffKey};
    return rows;
}
constexpr std::array<KeyRow, CountInputKeys()> kKeyRows = MakeKeyRows();

// The second meanings the layout gives Pause (with Ctrl) and PrintScreen (with Alt), told by keysym.
struct KeysymRow {
    std::uint32_t keysym;
    int toolkitKey;
    HostKey key;
};
constexpr KeysymRow kKeysymRows[] = {
    {0xFF6B, 0, {0x46, codes::E0, 0x03}},       // Break: Ctrl+Pause
    {0xFF15, tk::kSysReq, {0x54, false, 0x2C}}, // Sys_Req: Alt+PrintScreen
};

// Maps an input code straight to its place in kKeyRows, with -1 for codes that have no row.
constexpr std::array<std::int16_t, 256> MakeEvdevIndex() {
    std::array<std::int16_t, 256> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kKeyRows); ++i)
        index[kKeyRows[i].evdev] = static_cast<std::int16_t>(i);
    return index;
}
constexpr std::array<std::int16_t, 256> kEvdevIndex = MakeEvdevIndex();

const KeyRow* FindByNativeCode(std::uint32_t nativeScanCode) {
    // The lower bound is tested first because the subtraction is unsigned and would wrap. Native
    // code 38 becomes input code 30.
    if (nativeScanCode < kEvdevOffset || nativeScanCode - kEvdevOffset >= kEvdevIndex.size()) return nullptr;
    const std::int16_t i = kEvdevIndex[nativeScanCode - kEvdevOffset];
    return i < 0 ? nullptr : &kKeyRows[i];
}

// For an event without native codes: the key of the toolkit key's virtual key, the extended one of two
// that share it where the toolkit key names it, else the first.
const KeyRow* FindByToolkitKey(int toolkitKey) {
    const codes::ToolkitKeyRow* named = codes::FindToolkitKey(toolkitKey);
    const int virtualKey = codes::VirtualKeyOfToolkitKey(toolkitKey);
    if (virtualKey == 0) return nullptr;
    // A toolkit key without a row of its own counts as not extended, so a plain key is preferred
    // for it.
    const bool extended = named && named->extended;
    const KeyRow* first = nullptr;
    for (const KeyRow& row : kKeyRows) {
        if (row.virtualKey != virtualKey) continue;
        if (row.extended == extended) return &row;
        if (!first) first = &row;
    }
    return first;
}

const HostKey* FindByKeysym(const HostKeyInput& input) {
    for (const KeysymRow& row : kKeysymRows) {
        // The toolkit key is consulted only when there is no native scan code. A row with toolkit
        // key 0 can be found by keysym alone.
        if ((input.nativeVirtualKey != 0 && row.keysym == input.nativeVirtualKey) ||
            (input.nativeScanCode == 0 && row.toolkitKey != 0 && row.toolkitKey == input.toolkitKey)) {
            return &row.key;
        }
    }
    return nullptr;
}

bool IsKeypadDigitKey(int toolkitKey) {
    return (toolkitKey >= '0' && toolkitKey <= '9') || toolkitKey == '.' || toolkitKey == ',';
}

std::uint16_t VirtualKeyOf(const KeyRow& row, int toolkitKey) {
    // Letters follow the active layout, not the key's position: where a German layout types Z on
    // the US Y key, the result is the virtual key of Z.
    if (toolkitKey >= 'A' && toolkitKey <= 'Z') return static_cast<std::uint16_t>(toolkitKey);
    // A keypad key that arrives as something other than a digit or separator is acting as a cursor
    // key. Toolkit key 0 tells nothing, so the row's normal virtual key is kept.
    if (row.navigation != 0 && toolkitKey != 0 && !IsKeypadDigitKey(toolkitKey)) return row.navigation;
    return row.virtualKey;
}

} // namespace

HostKey TranslateHostKey(const HostKeyInput& input) {
    // Has to come before the lookup by native code, which would find the plain Pause or
    // PrintScreen key.
    if (const HostKey* key = FindByKeysym(input)) return *key;
    const KeyRow* row = input.nativeScanCode != 0 ? FindByNativeCode(input.nativeScanCode)
                                                  : FindByToolkitKey(input.toolkitKey);
    if (row) return {row->scanCode, row->extended, VirtualKeyOf(*row, input.toolkitKey)};
    // A real key the tables do not know still gets a line, as an unknown extended key.
    return {0, input.nativeScanCode != 0, 0};
}

// A release returns what its press returned, even if Num Lock, the layout or a modifier changed in
// between. Otherwise a key could go down as one key and come up as another.
HostKey HostKeyTranslator::Translate(const HostKeyInput& input, bool down) {
    const std::uint32_t code = input.nativeScanCode;
    // Without a native code, or with one beyond the table of held keys, there is no slot to
    // remember the press in, so each event is translated by itself.
    if (code == 0 || code >= held_.size()) return TranslateHostKey(input);
    if (down) return *(held_[code] = TranslateHostKey(input));
    // Empties the slot as it reads it. A release whose press was not seen is translated afresh.
    const std::optional<HostKey> pressed = std::exchange(held_[code], std::nullopt);
    return pressed ? *pressed : TranslateHostKey(input);
}

// A plain row wins over an extended one, also when it matches only through its cursor-key meaning.
// Returns 0 when no row matches.
std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey) {
    if (virtualKey == 0) return 0;
    const KeyRow* extendedMatch = nullptr;
    for (const KeyRow& row : kKeyRows) {
        if (row.virtualKey != virtualKey && row.navigation != virtualKey) continue;
        if (!row.extended) return row.scanCode;
        if (!extendedMatch) extendedMatch = &row;
    }
    return extendedMatch ? extendedMatch->scanCode : 0;
}

bool FillKeyEvent(ViewerEvent& event, const HostKey& key, bool down, bool autoRepeat, bool altDown) {
    // X11 reports a held key as pairs of release and press, while Windows repeats only the press.
    // Returning false here leaves the event untouched.
    if (!down && autoRepeat) return false;
    // Windows sends keys pressed with Alt, and F10 by itself, as system key messages.
    const bool system = altDown || key.virtualKey == kVkF10;
    event.message = down ? (system ? kSysKeyDown : kKeyDown) : (system ? kSysKeyUp : kKeyUp);
    event.keyDown = down;
    event.virtualKey = key.virtualKey;
    event.scanCode = key.scanCode;
    event.extended = key.extended;
    return true;
}

// Returns false, with the event unchanged, for a wheel delta of 0 or an unknown button.
// previousButtons is left alone on purpose of the comparison in FormatMouseEvent, which updates
// it.
bool FillMouseEvent(ViewerEvent& event, MouseAction action, unsigned button, unsigned buttons,
                    int wheelDelta) {
    std::uint16_t flags = 0;
    if (buttons & kHostLeftButton) flags |= kLeftButtonFlag;
    if (buttons & kHostRightButton) flags |= kRightButtonFlag;
    if (buttons & kHostMiddleButton) flags |= kMiddleButtonFlag;
    if (buttons & kHostBackButton) flags |= kFirstXButtonFlag;
    if (buttons & kHostForwardButton) flags |= kSecondXButtonFlag;

    std::uint32_t message = 0;
    std::int16_t highWord = 0;
    if (action == MouseAction::Wheel) {
        if (wheelDelta == 0) return false;
        message = kMouseWheel;
        constexpr int kMin = std::numeric_limits<std::int16_t>::min();
        constexpr int kMax = std::numeric_limits<std::int16_t>::max();
        // Limited before the cast, which would otherwise wrap: 40000 becomes 32767 and not -25536.
        highWord = static_cast<std::int16_t>(wheelDelta < kMin   ? kMin
                                             : wheelDelta > kMax ? kMax
                                                                 : wheelDelta);
    } else {
        switch (button) {
        case kHostLeftButton:
            message = kLeftButtonDown;
            break;
        case kHostRightButton:
            message = kRightButtonDown;
            break;
        case kHostMiddleButton:
            message = kMiddleButtonDown;
            break;
        case kHostBackButton:
            // Both X buttons share one message, and the high word tells them apart: 1 for back, 2
            // for forward.
            message = kXButtonDown, highWord = 1;
            break;
        case kHostForwardButton:
            message = kXButtonDown, highWord = 2;
            break;
        default:
            return false;
        }
        // Windows numbers down, up and double-click in sequence for each button, so left gives
        // 0x201, 0x202 and 0x203.
        message += action == MouseAction::Press ? 0 : action == MouseAction::Release ? 1 : 2;
    }
    event.message = message;
    // For mouse messages this field carries the button flags, which is how FormatMouseEvent reads
    // it.
    event.virtualKey = flags;
    event.wheelDelta = highWord;
    event.scanCode = 0;
    return true;
}

} // namespace keyloom::viewer
