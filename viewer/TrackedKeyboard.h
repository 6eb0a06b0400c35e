#pragma once

#include "viewer/HostKeyTranslation.h"
#include "viewer/HostKeyboard.h"

#include <bitset>
#include <functional>
#include <optional>

namespace keyloom::viewer {

struct LockStates {
    bool capsLockOn = false;
    bool numLockOn = false;
    bool scrollLockOn = false;
};

// A HostKeyboard that follows the key events the program sees: a modifier is held from its press to
// its release (each physical key on its own, so letting go of one Shift while the other is down keeps
// Shift held), and a lock toggles on each press that is not a repeat. When the window system can tell
// the lock states, the reader given here answers for them instead.
class TrackedKeyboard final : public HostKeyboard {
public:
    using LockReader = std::function<std::optional<LockStates>()>;

    explicit TrackedKeyboard(LockReader readLocks = {});

    // Call for every key event of the program before its line is formatted.
    void Observe(const HostKey& key, bool down, bool autoRepeat);
    // Forget the held keys, when the program loses the keyboard and would miss their release.
    void ReleaseAll();

    KeyStates ReadKeyStates() const override;
    std::uint8_t ScanCodeForVirtualKey(std::uint16_t virtualKey) const override;

private:
    enum Modifier { kShift, kCtrl, kAlt, kModifiers };
    // A physical key: scan code and extended flag, or the virtual key when there is no scan code.
    using HeldSet = std::bitset<0x300>;

    LockReader readLocks_;
    HeldSet held_[kModifiers];
    LockStates locks_;
};

} // namespace keyloom::viewer
