/*
 * Keeps one set of physical keys per modifier and a flag per lock, both updated by Observe.
 * ReadKeyStates then reports a modifier as held while its set has any bit. Observe must run before
 * the line of the same event is formatted.
 */
#include "viewer/TrackedKeyboard.h"

#include <utility>

namespace keyloom::viewer {
namespace {

// Windows virtual keys of the modifiers (generic, left and right) and of the locks. Returns the
// index into the held sets: Shift, Ctrl, Alt; -1 for any other key.
int ModifierOf(std::uint16_t virtualKey) {
    switch (virtualKey) {
    case 0x10:
    case 0xA0:
    case 0xA1:
        return 0;
    case 0x11:
    case 0xA2:
    case 0xA3:
        return 1;
    case 0x12:
    case 0xA4:
    case 0xA5:
        return 2;
    default:
        return -1;
    }
}
constexpr std::uint16_t kVkCapital = 0x14;
constexpr std::uint16_t kVkNumLock = 0x90;
constexpr std::uint16_t kVkScroll = 0x91;

// Three ranges that cannot collide fill the 0x300 bits: plain keys below 0x100, extended from
// 0x100, keys without a scan code from 0x200. Scan code 0x1D gives 0x01D plain and 0x11D extended.
std::size_t PhysicalKey(const HostKey& key) {
    if (key.scanCode == 0) return 0x200 | (key.virtualKey & 0xFF);
    return (key.extended ? 0x100 : 0) | key.scanCode;
}

} // namespace

TrackedKeyboard::TrackedKeyboard(LockReader readLocks) : readLocks_(std::move(readLocks)) {}

void TrackedKeyboard::Observe(const HostKey& key, bool down, bool autoRepeat) {
    const int modifier = ModifierOf(key.virtualKey);
    if (modifier >= 0) held_[modifier].set(PhysicalKey(key), down);
    // A repeat sets a held bit again harmlessly, but it would flip a lock back and forth.
    if (!down || autoRepeat) return;
    switch (key.virtualKey) {
    case kVkCapital:
        locks_.capsLockOn = !locks_.capsLockOn;
        break;
    case kVkNumLock:
        locks_.numLockOn = !locks_.numLockOn;
        break;
    case kVkScroll:
        locks_.scrollLockOn = !locks_.scrollLockOn;
        break;
    default:
        break;
    }
}

void TrackedKeyboard::ReleaseAll() {
    for (HeldSet& set : held_)
        set.reset();
}

KeyStates TrackedKeyboard::ReadKeyStates() const {
    LockStates locks = locks_;
    // An empty reader or an empty answer leaves the tracked flags in force.
    if (readLocks_) {
        if (std::optional<LockStates> fromHost = readLocks_()) locks = *fromHost;
    }
    return {held_[kShift].any(), held_[kCtrl].any(), held_[kAlt].any(),
            locks.capsLockOn,    locks.numLockOn,    locks.scrollLockOn};
}

std::uint8_t TrackedKeyboard::ScanCodeForVirtualKey(std::uint16_t virtualKey) const {
    // Without the qualifier the name would find this member and recurse forever.
    return viewer::ScanCodeForVirtualKey(virtualKey);
}

} // namespace keyloom::viewer
