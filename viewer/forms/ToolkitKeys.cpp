// The core speaks Qt's key and button numbers without including Qt; hold it to them.
#include "codes/ToolkitKeys.h"
#include "viewer/HostKeyTranslation.h"

#include <Qt>

namespace keyloom::viewer::forms {

namespace tk = codes::toolkit;
// These checks cost nothing at run time. If a constant here and Qt's own value ever differ, the
// build stops, where otherwise keys would be mistaken for others without any message.
static_assert(tk::kEscape == Qt::Key_Escape);
static_assert(tk::kTab == Qt::Key_Tab);
// Qt reports Shift+Tab as a key of its own, so Backtab needs a number beside Tab.
static_assert(tk::kBacktab == Qt::Key_Backtab);
static_assert(tk::kBackspace == Qt::Key_Backspace);
// Return is the key of the main block and Enter the one on the keypad; Qt gives them different
// numbers.
static_assert(tk::kReturn == Qt::Key_Return);
static_assert(tk::kEnter == Qt::Key_Enter);
static_assert(tk::kInsert == Qt::Key_Insert);
static_assert(tk::kDelete == Qt::Key_Delete);
static_assert(tk::kPause == Qt::Key_Pause);
static_assert(tk::kPrint == Qt::Key_Print);
static_assert(tk::kSysReq == Qt::Key_SysReq);
static_assert(tk::kClear == Qt::Key_Clear);
static_assert(tk::kHome == Qt::Key_Home);
static_assert(tk::kEnd == Qt::Key_End);
static_assert(tk::kLeft == Qt::Key_Left);
static_assert(tk::kUp == Qt::Key_Up);
static_assert(tk::kRight == Qt::Key_Right);
static_assert(tk::kDown == Qt::Key_Down);
static_assert(tk::kPageUp == Qt::Key_PageUp);
static_assert(tk::kPageDown == Qt::Key_PageDown);
static_assert(tk::kShift == Qt::Key_Shift);
static_assert(tk::kControl == Qt::Key_Control);
static_assert(tk::kMeta == Qt::Key_Meta);
static_assert(tk::kAlt == Qt::Key_Alt);
static_assert(tk::kCapsLock == Qt::Key_CapsLock);
static_assert(tk::kNumLock == Qt::Key_NumLock);
static_assert(tk::kScrollLock == Qt::Key_ScrollLock);
// Qt numbers the function keys without gaps, so checking both ends covers those between: F5 is F1
// + 4, and F24 is F1 + 23.
static_assert(tk::kF1 == Qt::Key_F1);
static_assert(tk::kF24 == Qt::Key_F24);
// The left and right Super keys have numbers of their own, apart from Meta above.
static_assert(tk::kSuperL == Qt::Key_Super_L);
static_assert(tk::kSuperR == Qt::Key_Super_R);
static_assert(tk::kMenu == Qt::Key_Menu);
static_assert(tk::kBack == Qt::Key_Back);
static_assert(tk::kForward == Qt::Key_Forward);
static_assert(tk::kStop == Qt::Key_Stop);
static_assert(tk::kRefresh == Qt::Key_Refresh);
static_assert(tk::kVolumeDown == Qt::Key_VolumeDown);
static_assert(tk::kVolumeMute == Qt::Key_VolumeMute);
static_assert(tk::kVolumeUp == Qt::Key_VolumeUp);
static_assert(tk::kMediaPlay == Qt::Key_MediaPlay);
static_assert(tk::kMediaStop == Qt::Key_MediaStop);
static_assert(tk::kMediaPrevious == Qt::Key_MediaPrevious);
static_assert(tk::kMediaNext == Qt::Key_MediaNext);
static_assert(tk::kHomePage == Qt::Key_HomePage);
static_assert(tk::kFavorites == Qt::Key_Favorites);
static_assert(tk::kSearch == Qt::Key_Search);
static_assert(tk::kLaunchMail == Qt::Key_LaunchMail);
static_assert(tk::kLaunchMedia == Qt::Key_LaunchMedia);
static_assert(tk::kCalculator == Qt::Key_Calculator);
// AltGr is distinct from Alt in Qt, so the two are checked separately.
static_assert(tk::kAltGr == Qt::Key_AltGr);
static_assert(tk::kMuhenkan == Qt::Key_Muhenkan);
static_assert(tk::kHenkan == Qt::Key_Henkan);
static_assert(tk::kHiraganaKatakana == Qt::Key_Hiragana_Katakana);
static_assert(tk::kZenkakuHankaku == Qt::Key_Zenkaku_Hankaku);
static_assert(tk::kSleep == Qt::Key_Sleep);
// Qt's value for a key it cannot name; note the small letter in Key_unknown.
static_assert(tk::kUnknown == Qt::Key_unknown);
// Keys of printable ASCII characters carry their upper-case code.
static_assert(Qt::Key_Space == ' ' && Qt::Key_0 == '0' && Qt::Key_A == 'A' && Qt::Key_Exclam == '!' &&
              Qt::Key_QuoteLeft == '`' && Qt::Key_AsciiTilde == '~' && Qt::Key_Question == '?');
// The mouse buttons are single bits that Qt combines into a set: left (1) and right (2) held
// together give 3. The handlers pass Qt's numbers on unchanged, so every bit must agree. The
// braces refuse a constant that does not fit an unsigned value.
static_assert(unsigned{kHostLeftButton} == Qt::LeftButton && unsigned{kHostRightButton} == Qt::RightButton &&
              unsigned{kHostMiddleButton} == Qt::MiddleButton &&
              unsigned{kHostBackButton} == Qt::BackButton &&
              unsigned{kHostForwardButton} == Qt::ForwardButton);

} // namespace keyloom::viewer::forms
