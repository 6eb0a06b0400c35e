#include "platform/words/PlatformWords.h"

namespace keyloom::platform {

// Desktop entries carry the hot key for desktops that read it (KDE Plasma); elsewhere the user binds it.
const PlatformWords& Words() {
    static constexpr PlatformWords kLinux{
        "",
        "Hot keys work for shortcuts on the desktop or in the application menu where the desktop reads "
        "them, as KDE Plasma does; on other desktops, bind the same key combination to the shortcut in "
        "the keyboard settings.",
    };
    return kLinux;
}

} // namespace keyloom::platform
