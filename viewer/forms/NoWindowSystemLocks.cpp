#include "WindowSystemLocks.h"

namespace keyloom::viewer {

std::optional<LockStates> ReadWindowSystemLocks() {
    return std::nullopt;
}

} // namespace keyloom::viewer
