#include "viewer/HostKeyTranslation.h"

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

constexpr bool E0 = true;

constexpr KeyRow kKeyRows[] = {
    {1, 0x01, false, 0x1B, 0},
    {2, 0x02, false, '1', 0},
    {3, 0x03, false, '2', 0},
    {4, 0x04, false, '3', 0},
    {5, 0x05, false, '4', 0},
    {6, 0x06, false, '5', 0},
    {7, 0x07, false, '6', 0},
    {8, 0x08, false, '7', 0},
    {9, 0x09, false, '8', 0},
    {10, 0x0A, false, '9', 0},
    {11, 0x0B, false, '0', 0},
    {12, 0x0C, false, 0xBD, 0},
    {13, 0x0D, false, 0xBB, 0},
    {14, 0x0E, false, 0x08, 0},
    {15, 0x0F, false, 0x09, 0},
    {16, 0x10, false, 'Q', 0},
    {17, 0x11, false, 'W', 0},
    {18, 0x12, false, 'E', 0},
    {19, 0x13, false, 'R', 0},
    {20, 0x14, false, 'T', 0},
    {21, 0x15, false, 'Y', 0},
    {22, 0x16, false, 'U', 0},
    {23, 0x17, false, 'I', 0},
    {24, 0x18, false, 'O', 0},
    {25, 0x19, false, 'P', 0},
    {26, 0x1A, false, 0xDB, 0},
    {27, 0x1B, false, 0xDD, 0},
    {28, 0x1C, false, 0x0D, 0},
    {29, 0x1D, false, 0x11, 0},
    {30, 0x1E, false, 'A', 0},
    {31, 0x1F, false, 'S', 0},
    {32, 0x20, false, 'D', 0},
    {33, 0x21, false, 'F', 0},
    {34, 0x22, false, 'G', 0},
    {35, 0x23, false, 'H', 0},
    {36, 0x24, false, 'J', 0},
    {37, 0x25, false, 'K', 0},
    {38, 0x26, false, 'L', 0},
    {39, 0x27, false, 0xBA, 0},
    {40, 0x28, false, 0xDE, 0},
    {41, 0x29, false, 0xC0, 0},
    {42, 0x2A, false, 0x10, 0},
    {43, 0x2B, false, 0xDC, 0},
    {44, 0x2C, false, 'Z', 0},
    {45, 0x2D, false, 'X', 0},
    {46, 0x2E, false, 'C', 0},
    {47, 0x2F, false, 'V', 0},
    {48, 0x30, false, 'B', 0},
    {49, 0x31, false, 'N', 0},
    {50, 0x32, false, 'M', 0},
    {51, 0x33, false, 0xBC, 0},
    {52, 0x34, false, 0xBE, 0},
    {53, 0x35, false, 0xBF, 0},
    {54, 0x36, false, 0x10, 0}, // right Shift
    {55, 0x37, false, 0x6A, 0},
    {56, 0x38, false, 0x12, 0},
    {57, 0x39, false, 0x20, 0},
    {58, 0x3A, false, 0x14, 0},
    {59, 0x3B, false, 0x70, 0},
    {60, 0x3C, false, 0x71, 0},
    {61, 0x3D, false, 0x72, 0},
    {62, 0x3E, false, 0x73, 0},
    {63, 0x3F, false, 0x74, 0},
    {64, 0x40, false, 0x75, 0},
    {65, 0x41, false, 0x76, 0},
    {66, 0x42, false, 0x77, 0},
    {67, 0x43, false, 0x78, 0},
    {68, 0x44, false, 0x79, 0},
    {69, 0x45, E0, 0x90, 0}, // shares 0x45 with Pause, told apart by the flag
    {70, 0x46, false, 0x91, 0},
    // The keypad: digits and the point, or cursor keys while Num Lock is off.
    {71, 0x47, false, 0x67, 0x24},
    {72, 0x48, false, 0x68, 0x26},
    {73, 0x49, false, 0x69, 0x21},
    {74, 0x4A, false, 0x6D, 0},
    {75, 0x4B, false, 0x64, 0x25},
    {76, 0x4C, false, 0x65, 0x0C},
    {77, 0x4D, false, 0x66, 0x27},
    {78, 0x4E, false, 0x6B, 0},
    {79, 0x4F, false, 0x61, 0x23},
    {80, 0x50, false, 0x62, 0x28},
    {81, 0x51, false, 0x63, 0x22},
    {82, 0x52, false, 0x60, 0x2D},
    {83, 0x53, false, 0x6E, 0x2E},
    {85, 0x76, false, 0xF3, 0},
    {86, 0x56, false, 0xE2, 0}, // the extra key left of Z on 102-key boards
    {87, 0x57, false, 0x7A, 0},
    {88, 0x58, false, 0x7B, 0},
    {89, 0x73, false, 0xC1, 0},
    {92, 0x79, false, 0x1C, 0},
    {93, 0x70, false, 0xF2, 0},
    {94, 0x7B, false, 0x1D, 0},
    {96, 0x1C, E0, 0x0D, 0},
    {97, 0x1D, E0, 0x11, 0}, // right Ctrl
    {98, 0x35, E0, 0x6F, 0},
    {99, 0x37, E0, 0x2C, 0},
    {100, 0x38, E0, 0x12, 0},
    {102, 0x47, E0, 0x24, 0},
    {103, 0x48, E0, 0x26, 0},
    {104, 0x49, E0, 0x21, 0},
    {105, 0x4B, E0, 0x25, 0},
    {106, 0x4D, E0, 0x27, 0},
    {107, 0x4F, E0, 0x23, 0},
    {108, 0x50, E0, 0x28, 0},
    {109, 0x51, E0, 0x22, 0},
    {110, 0x52, E0, 0x2D, 0},
    {111, 0x53, E0, 0x2E, 0},
    {113, 0x20, E0, 0xAD, 0},
    {114, 0x2E, E0, 0xAE, 0},
    {115, 0x30, E0, 0xAF, 0},
    {116, 0x5E, E0, 0x00, 0}, // Power
    {117, 0x59, false, 0x92, 0},
    {119, 0x45, false, 0x13, 0},
    {121, 0x7E, false, 0xC2, 0},
    {124, 0x7D, false, 0xDC, 0}, // Yen
    {125, 0x5B, E0, 0x5B, 0},
    {126, 0x5C, E0, 0x5C, 0},
    {127, 0x5D, E0, 0x5D, 0},
    {128, 0x68, E0, 0xA9, 0},
    {140, 0x21, E0, 0xB7, 0},
    {142, 0x5F, E0, 0x5F, 0},
    {155, 0x6C, E0, 0xB4, 0},
    {156, 0x66, E0, 0xAB, 0},
    {157, 0x6B, E0, 0xB6, 0}, // My Computer
    {158, 0x6A, E0, 0xA6, 0},
    {159, 0x69, E0, 0xA7, 0},
    {163, 0x19, E0, 0xB0, 0},
    {164, 0x22, E0, 0xB3, 0},
    {165, 0x10, E0, 0xB1, 0},
    {166, 0x24, E0, 0xB2, 0},
    {172, 0x32, E0, 0xAC, 0},
    {173, 0x67, E0, 0xA8, 0},
    {183, 0x64, false, 0x7C, 0},
    {184, 0x65, false, 0x7D, 0},
    {185, 0x66, false, 0x7E, 0},
    {186, 0x67, false, 0x7F, 0},
    {187, 0x68, false, 0x80, 0},
    {188, 0x69, false, 0x81, 0},
    {189, 0x6A, false, 0x82, 0},
    {190, 0x6B, false, 0x83, 0},
    {191, 0x6C, false, 0x84, 0},
    {192, 0x6D, false, 0x85, 0},
    {193, 0x6E, false, 0x86, 0},
    {194, 0x76, false, 0x87, 0},
    {217, 0x65, E0, 0xAA, 0},
    {226, 0x6D, E0, 0xB5, 0},
};

// The second meanings the layout gives Pause (with Ctrl) and PrintScreen (with Alt), told by keysym.
struct KeysymRow {
    std::uint32_t keysym;
    int toolkitKey;
    HostKey key;
};
constexpr KeysymRow kKeysymRows[] = {
    {0xFF6B, 0, {0x46, E0, 0x03}},              // Break: Ctrl+Pause
    {0xFF15, tk::kSysReq, {0x54, false, 0x2C}}, // Sys_Req: Alt+PrintScreen
};

constexpr std::array<std::int16_t, 256> MakeEvdevIndex() {
    std::array<std::int16_t, 256> index{};
    index.fill(-1);
    for (std::size_t i = 0; i < std::size(kKeyRows); ++i)
        index[kKeyRows[i].evdev] = static_cast<std::int16_t>(i);
    return index;
}
constexpr std::array<std::int16_t, 256> kEvdevIndex = MakeEvdevIndex();

const KeyRow* FindByNativeCode(std::uint32_t nativeScanCode) {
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
    if (toolkitKey >= 'A' && toolkitKey <= 'Z') return static_cast<std::uint16_t>(toolkitKey);
    if (row.navigation != 0 && toolkitKey != 0 && !IsKeypadDigitKey(toolkitKey)) return row.navigation;
    return row.virtualKey;
}

} // namespace

HostKey TranslateHostKey(const HostKeyInput& input) {
    if (const HostKey* key = FindByKeysym(input)) return *key;
    const KeyRow* row = input.nativeScanCode != 0 ? FindByNativeCode(input.nativeScanCode)
                                                  : FindByToolkitKey(input.toolkitKey);
    if (row) return {row->scanCode, row->extended, VirtualKeyOf(*row, input.toolkitKey)};
    // A real key the tables do not know still gets a line, as an unknown extended key.
    return {0, input.nativeScanCode != 0, 0};
}

HostKey HostKeyTranslator::Translate(const HostKeyInput& input, bool down) {
    const std::uint32_t code = input.nativeScanCode;
    if (code == 0 || code >= held_.size()) return TranslateHostKey(input);
    if (down) return *(held_[code] = TranslateHostKey(input));
    const std::optional<HostKey> pressed = std::exchange(held_[code], std::nullopt);
    return pressed ? *pressed : TranslateHostKey(input);
}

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
    if (!down && autoRepeat) return false;
    const bool system = altDown || key.virtualKey == kVkF10;
    event.message = down ? (system ? kSysKeyDown : kKeyDown) : (system ? kSysKeyUp : kKeyUp);
    event.keyDown = down;
    event.virtualKey = key.virtualKey;
    event.scanCode = key.scanCode;
    event.extended = key.extended;
    return true;
}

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
            message = kXButtonDown, highWord = 1;
            break;
        case kHostForwardButton:
            message = kXButtonDown, highWord = 2;
            break;
        default:
            return false;
        }
        message += action == MouseAction::Press ? 0 : action == MouseAction::Release ? 1 : 2;
    }
    event.message = message;
    event.virtualKey = flags;
    event.wheelDelta = highWord;
    event.scanCode = 0;
    return true;
}

} // namespace keyloom::viewer
