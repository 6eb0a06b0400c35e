#include "viewer/forms/WindowSystemLocks.h"

namespace keyloom::viewer::forms {

std::optional<LockStates> ReadWindowSystemLocks() {
    return std::nullopt;
}

} // namespace keyloom::viewer::forms
