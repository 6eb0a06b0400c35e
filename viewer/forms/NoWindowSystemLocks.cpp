/*
 * Does nothing: lock states come back as unknown, not as off.
 */
#include "viewer/forms/WindowSystemLocks.h"

namespace keyloom::viewer::forms {

std::optional<LockStates> ReadWindowSystemLocks() {
    return std::nullopt;
}

void UseDetectableAutoRepeat() {}

} // namespace keyloom::viewer::forms
