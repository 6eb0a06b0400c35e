#include "downloader/link/AccessRule.h"

#include <emscripten/emscripten.h>

namespace keyloom::link {

// The page offers the seat's rule to save (web/app/keyferry.ts); a browser cannot look at the system's
// rule folders, so no rule counts as installed. Only Linux (not ChromeOS or Android) refuses a listed
// keypad for want of a rule.
AccessRule FindAccessRule() {
    AccessRule rule;
    rule.seatSourcePlace = "that this page offers (Save 70-keyloom.rules), in the folder it was saved to";
    rule.seatSource = "70-keyloom.rules";
    // No regular expressions here: the formatter spaces out what it takes for operators.
    const bool onLinux =
        MAIN_THREAD_EM_ASM_INT({
            const agent = navigator.userAgent;
            return agent.includes('Linux') && !agent.includes('Android') && !agent.includes('CrOS') ? 1 : 0;
        }) != 0;
    rule.manager = onLinux ? DeviceManager::Udev : DeviceManager::Browser;
    return rule;
}

} // namespace keyloom::link
