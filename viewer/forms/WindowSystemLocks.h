#pragma once

#include "viewer/TrackedKeyboard.h"

#include <optional>

namespace keyloom::viewer::forms {

// The lock states as the window system shows them on the keyboard's lights; nothing when the window
// system cannot tell (then the viewer follows the lock keys' own events).
std::optional<LockStates> ReadWindowSystemLocks();

} // namespace keyloom::viewer::forms
