#pragma once

#include "viewer/TrackedKeyboard.h"

#include <optional>

namespace keyloom::viewer::forms {

// The lock states as the window system shows them on the keyboard's lights; nothing when the window
// system cannot tell (then the viewer follows the lock keys' own events).
std::optional<LockStates> ReadWindowSystemLocks();

// Asks the window system to repeat a held key by presses alone, without the release before each
// one, as a keyboard does. Where it cannot, repeats arrive as flagged release and press pairs.
void UseDetectableAutoRepeat();

} // namespace keyloom::viewer::forms
