/*
 * Feeds key events straight into a TrackedKeyboard and reads the outcome through ReadKeyStates,
 * with no window involved. Each event is a scan code, an extended flag and a virtual key, then
 * whether the key goes down and whether it is an auto-repeat. Modifiers follow the keys still
 * held, while locks flip on presses, so the order of events decides the result.
 */
#include "viewer/TrackedKeyboard.h"

#include <gtest/gtest.h>

namespace keyloom::viewer {
namespace {

TEST(TrackedKeyboard, EachShiftKeyIsHeldOnItsOwn) {
    TrackedKeyboard keyboard;
    keyboard.Observe({0x2A, false, 0x10}, true, false);
    keyboard.Observe({0x36, false, 0x10}, true, false);
    // Both keys carry virtual key 0x10, so only the scan code tells them apart; 0x36 is still held
    // here and keeps shiftDown true.
    keyboard.Observe({0x2A, false, 0x10}, false, false);
    EXPECT_TRUE(keyboard.ReadKeyStates().shiftDown);
    keyboard.Observe({0x36, false, 0x10}, false, false);
    EXPECT_FALSE(keyboard.ReadKeyStates().shiftDown);
}

TEST(TrackedKeyboard, LeftAndRightCtrlAndAltDifferByTheExtendedFlag) {
    TrackedKeyboard keyboard;
    keyboard.Observe({0x1D, false, 0x11}, true, false);
    keyboard.Observe({0x1D, true, 0x11}, true, false);
    keyboard.Observe({0x38, true, 0x12}, true, false);
    // Lets go of the extended Ctrl only; 0x1D without the flag stays down, so ctrlDown remains.
    keyboard.Observe({0x1D, true, 0x11}, false, false);
    EXPECT_EQ(keyboard.ReadKeyStates(), (KeyStates{.ctrlDown = true, .altDown = true}));
    keyboard.ReleaseAll();
    EXPECT_EQ(keyboard.ReadKeyStates(), KeyStates{});
}

TEST(TrackedKeyboard, LocksToggleOnFreshPressesOnly) {
    TrackedKeyboard keyboard;
    keyboard.Observe({0x3A, false, 0x14}, true, false);
    keyboard.Observe({0x3A, false, 0x14}, true, true); // held: repeats do not toggle
    keyboard.Observe({0x3A, false, 0x14}, false, false);
    keyboard.Observe({0x45, true, 0x90}, true, false);
    keyboard.Observe({0x46, false, 0x91}, true, false);
    EXPECT_EQ(keyboard.ReadKeyStates(),
              (KeyStates{.capsLockOn = true, .numLockOn = true, .scrollLockOn = true}));
    keyboard.Observe({0x3A, false, 0x14}, true, false);
    EXPECT_FALSE(keyboard.ReadKeyStates().capsLockOn);
}

TEST(TrackedKeyboard, WindowSystemAnswersForTheLocksWhenItCan) {
    std::optional<LockStates> fromHost = LockStates{.numLockOn = true};
    TrackedKeyboard keyboard([&] { return fromHost; });
    keyboard.Observe({0x3A, false, 0x14}, true, false);
    keyboard.Observe({0x2A, false, 0x10}, true, false);
    EXPECT_EQ(keyboard.ReadKeyStates(), (KeyStates{.shiftDown = true, .numLockOn = true}));
    // The callback captured fromHost by reference, so it now returns nothing and the tracked locks
    // answer: the Caps Lock press above was counted even while the host's answer hid it.
    fromHost.reset();
    EXPECT_EQ(keyboard.ReadKeyStates(), (KeyStates{.shiftDown = true, .capsLockOn = true}));
}

TEST(TrackedKeyboard, KeysWithoutScanCodeAreHeldByVirtualKey) {
    TrackedKeyboard keyboard;
    keyboard.Observe({0x00, false, 0xA0}, true, false);
    EXPECT_TRUE(keyboard.ReadKeyStates().shiftDown);
    keyboard.Observe({0x00, false, 0xA0}, false, false);
    EXPECT_FALSE(keyboard.ReadKeyStates().shiftDown);
    EXPECT_EQ(keyboard.ScanCodeForVirtualKey(0x41), 0x1E);
}

} // namespace
} // namespace keyloom::viewer
