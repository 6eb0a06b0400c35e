#include "web/bridge/BrowserInput.h"

#include "codes/KeyboardTable.h"
#include "codes/ToolkitKeys.h"
#include "definition/TextCodec.h"

#include <cmath>

namespace keyloom::web {

namespace {

namespace tk = codes::toolkit;

// X11's keysym of Break, which the host gives Ctrl+Pause (KeyboardEvent.key "Cancel").
constexpr std::uint32_t kBreakKeysym = 0xFF6B;
constexpr std::uint32_t kX11Offset = 8; // the core reads X11 key codes: Linux input codes + 8

// The keys a keypad key turns into while Num Lock is off, as KeyboardEvent.key names them.
struct NamedKey {
    std::string_view key;
    int toolkitKey;
};
constexpr NamedKey kNamedKeys[] = {
    {"Home", tk::kHome},         {"End", tk::kEnd},        {"PageUp", tk::kPageUp},
    {"PageDown", tk::kPageDown}, {"ArrowLeft", tk::kLeft}, {"ArrowUp", tk::kUp},
    {"ArrowRight", tk::kRight},  {"ArrowDown", tk::kDown}, {"Insert", tk::kInsert},
    {"Delete", tk::kDelete},     {"Clear", tk::kClear},
};

// The toolkit key of what the layout made of the key: a printable ASCII character by its upper-case
// code, a named key by its toolkit number; 0 for anything else.
int ToolkitKeyOf(std::string_view key) {
    if (key.size() == 1 && key[0] >= ' ' && key[0] < 0x7F) {
        const char c = key[0];
        return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    }
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.toolkitKey;
    return 0;
}

} // namespace

viewer::HostKeyInput HostKeyOf(std::string_view code, std::string_view key) {
    viewer::HostKeyInput input;
    if (const codes::PhysicalKey* physical = codes::FindKeyByWebCode(code); physical && physical->inputCode)
        input.nativeScanCode = physical->inputCode + kX11Offset;
    if (key == "Cancel") input.nativeVirtualKey = kBreakKeysym;
    input.toolkitKey = ToolkitKeyOf(key);
    return input;
}

int VirtualKeyOf(std::string_view code, std::string_view key) {
    const codes::PhysicalKey* physical = codes::FindKeyByWebCode(code);
    if (!physical) return codes::VirtualKeyOfToolkitKey(ToolkitKeyOf(key));
    if (physical->numLockOffKey && key.size() > 1 && ToolkitKeyOf(key) != 0) return physical->numLockOffKey;
    return physical->virtualKey;
}

codes::HostKeyPress GridKeyOf(std::string_view code, std::string_view key, bool ctrl) {
    if (!ctrl) {
        const std::u32string text = definition::DecodeUtf8(key);
        if (const char32_t character = codes::TypedCharacter(text)) return {0, character};
    }
    return {VirtualKeyOf(code, key), 0};
}

unsigned ToolkitButtonOf(int button) {
    switch (button) {
    case 0:
        return viewer::kHostLeftButton;
    case 1:
        return viewer::kHostMiddleButton;
    case 2:
        return viewer::kHostRightButton;
    case 3:
        return viewer::kHostBackButton;
    case 4:
        return viewer::kHostForwardButton;
    default:
        return 0;
    }
}

int WheelDeltaOf(int deltaY, int deltaMode, int wheelDeltaY) {
    if (wheelDeltaY != 0) return wheelDeltaY;
    if (deltaY == 0) return 0;
    // A notch: 100 pixels in Chromium, 3 lines, or a page.
    constexpr double kPerPixel = 120.0 / 100, kPerLine = 120.0 / 3, kPerPage = 120.0;
    const double scale = deltaMode == 1 ? kPerLine : deltaMode == 2 ? kPerPage : kPerPixel;
    const int delta = static_cast<int>(std::lround(-deltaY * scale));
    // The smallest turn still turns.
    return delta != 0 ? delta : (deltaY > 0 ? -1 : 1);
}

bool LeaveGesture::Observe(std::string_view code, bool down, bool repeat, int timeMs) {
    if (code != "Escape") return false;
    if (!down) {
        held_ = left_ = false;
        return false;
    }
    if (!held_ || !repeat) {
        held_ = true;
        left_ = false;
        since_ = timeMs;
        return false;
    }
    if (left_ || timeMs - since_ < kHoldMs) return false;
    left_ = true;
    return true;
}

} // namespace keyloom::web
