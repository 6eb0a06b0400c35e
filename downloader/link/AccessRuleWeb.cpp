#include "downloader/link/AccessRule.h"

#include <emscripten/emscripten.h>

namespace keyloom::link {

// The page offers the seat's rule to save (web/app/keyferry.js); a browser cannot look at the system's
// rule folders, so no rule counts as installed. Only Linux (not ChromeOS or Android) refuses a listed
// keypad for want of a rule.
AccessRule FindAccessRule() {
    AccessRule rule;
    rule.seatSourcePlace = "that this page offers (Save 70-keyloom.rules), in the folder it was saved to";
    rule.seatSource = "70-keyloom.rules";
    rule.udev = MAIN_THREAD_EM_ASM_INT({
                    const agent = navigator.userAgent;
                    return / Linux /.test(agent) && ! / Android | CrOS /.test(agent) ? 1 : 0;
                }) != 0;
    return rule;
}

} // namespace keyloom::link
