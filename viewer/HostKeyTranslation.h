#pragma once

#include "viewer/ViewerEvent.h"

#include <array>
#include <cstdint>
#include <optional>

namespace keyloom::viewer {

// A key as the viewer's tables see it.
struct HostKey {
    std::uint8_t scanCode = 0; // set-1
    bool extended = false;     // the E0 prefix
    std::uint16_t virtualKey = 0;

    friend bool operator==(const HostKey&, const HostKey&) = default;
};

// A key event as the window system delivers it. On X11 (and Wayland) the native scan code is the
// Linux input code + 8 and the native virtual key is the keysym; the toolkit key code is the
// fallback when the native codes are missing (synthetic events, other hosts).
struct HostKeyInput {
    std::uint32_t nativeScanCode = 0;
    std::uint32_t nativeVirtualKey = 0;
    int toolkitKey = 0;
};

// The set-1 scan code, extended flag and Windows virtual-key code of a host key, for a US English
// keyboard. Letter keys take their virtual key from the toolkit key, as the host layout decides it.
// A key no table knows comes out extended with scan code 0 and virtual key 0.
HostKey TranslateHostKey(const HostKeyInput& input);

// TranslateHostKey with a memory of the held keys: a release reads as its press did, even when the
// modifiers changed in between (Ctrl let go before Pause still ends in the break code of Break).
class HostKeyTranslator {
public:
    HostKey Translate(const HostKeyInput& input, bool down);
    // Forget the held keys, when the program loses the keyboard and would miss their release.
    void Reset() { held_.fill(std::nullopt); }

private:
    std::array<std::optional<HostKey>, 256> held_; // by native scan code
};

// The host's translation of a virtual key into a set-1 scan code; 0 when there is none.
std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey);

// Fills the event from a key press or release. Returns false, leaving the event untouched, for the
// releases the toolkit inserts between auto-repeated presses: a held key makes one line per repeat and
// one break line when it is let go.
bool FillKeyEvent(ViewerEvent& event, const HostKey& key, bool down, bool autoRepeat, bool altDown);

enum class MouseAction { Press, Release, DoubleClick, Wheel };

// Mouse buttons by the toolkit's numbers (Qt::MouseButton).
enum HostMouseButton : unsigned {
    kHostLeftButton = 0x01,
    kHostRightButton = 0x02,
    kHostMiddleButton = 0x04,
    kHostBackButton = 0x08,
    kHostForwardButton = 0x10,
};

// Fills the event from a mouse button or vertical wheel event: button is the one that changed,
// buttons those held after the event, wheelDelta the vertical turn in eighths of a degree (120 a
// notch). Returns false, leaving the event untouched, for buttons and wheel turns the viewer does not
// show.
bool FillMouseEvent(ViewerEvent& event, MouseAction action, unsigned button, unsigned buttons,
                    int wheelDelta);

// Toolkit key numbers the translation uses (Qt::Key).
namespace toolkit {
inline constexpr int kEscape = 0x01000000;
inline constexpr int kTab = 0x01000001;
inline constexpr int kBackspace = 0x01000003;
inline constexpr int kReturn = 0x01000004;
inline constexpr int kEnter = 0x01000005;
inline constexpr int kInsert = 0x01000006;
inline constexpr int kDelete = 0x01000007;
inline constexpr int kPause = 0x01000008;
inline constexpr int kPrint = 0x01000009;
inline constexpr int kSysReq = 0x0100000a;
inline constexpr int kHome = 0x01000010;
inline constexpr int kEnd = 0x01000011;
inline constexpr int kLeft = 0x01000012;
inline constexpr int kUp = 0x01000013;
inline constexpr int kRight = 0x01000014;
inline constexpr int kDown = 0x01000015;
inline constexpr int kPageUp = 0x01000016;
inline constexpr int kPageDown = 0x01000017;
inline constexpr int kShift = 0x01000020;
inline constexpr int kControl = 0x01000021;
inline constexpr int kAlt = 0x01000023;
inline constexpr int kCapsLock = 0x01000024;
inline constexpr int kNumLock = 0x01000025;
inline constexpr int kScrollLock = 0x01000026;
inline constexpr int kF1 = 0x01000030; // F1 to F24 follow one by one
inline constexpr int kSuperL = 0x01000053;
inline constexpr int kSuperR = 0x01000054;
inline constexpr int kMenu = 0x01000055;
inline constexpr int kBack = 0x01000061;
inline constexpr int kForward = 0x01000062;
inline constexpr int kStop = 0x01000063;
inline constexpr int kRefresh = 0x01000064;
inline constexpr int kVolumeDown = 0x01000070;
inline constexpr int kVolumeMute = 0x01000071;
inline constexpr int kVolumeUp = 0x01000072;
inline constexpr int kMediaPlay = 0x01000080;
inline constexpr int kMediaStop = 0x01000081;
inline constexpr int kMediaPrevious = 0x01000082;
inline constexpr int kMediaNext = 0x01000083;
inline constexpr int kHomePage = 0x01000090;
inline constexpr int kFavorites = 0x01000091;
inline constexpr int kSearch = 0x01000092;
inline constexpr int kLaunchMail = 0x010000a0;
inline constexpr int kLaunchMedia = 0x010000a1;
inline constexpr int kCalculator = 0x010000cb;
inline constexpr int kAltGr = 0x01001103;
inline constexpr int kMuhenkan = 0x01001122;
inline constexpr int kHenkan = 0x01001123;
inline constexpr int kHiraganaKatakana = 0x01001127;
inline constexpr int kZenkakuHankaku = 0x0100112a;
inline constexpr int kSleep = 0x01020004;
} // namespace toolkit

} // namespace keyloom::viewer
