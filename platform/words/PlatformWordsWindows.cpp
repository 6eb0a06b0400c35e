#include "platform/words/PlatformWords.h"

namespace keyloom::platform {

const PlatformWords& Words() {
    static constexpr PlatformWords kWindows{
        ".exe",
        "Hot keys work only for shortcuts on the desktop, in the Start menu or in its Programs folder.",
    };
    return kWindows;
}

} // namespace keyloom::platform
