#include "platform/services/PlatformWords.h"

namespace keyloom::platform {

// In a browser the programs are pages, named as the user sees them; a page makes no shortcuts.
const PlatformWords& Words() {
    static constexpr PlatformWords kWeb{
        "",
        "Hot keys belong to shortcuts on the desktop, which a web page cannot make: the desktop programs "
        "make them.",
    };
    return kWeb;
}

} // namespace keyloom::platform
