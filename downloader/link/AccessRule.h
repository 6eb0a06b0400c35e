#pragma once

#include <string>

namespace keyloom::link {

// What this system offers a user refused access to a keypad: the advice of the refusal follows it.
struct AccessRule {
    std::string seatRule;    // the installed rules file that gives the seat's user access; empty: none
    std::string groupRule;   // the installed rules file that gives the plugdev group access; empty: none
    std::string groupSource; // the plugdev rules file to copy (the package's, or the source tree's)
    bool seatAccess = true;  // systemd-logind runs, so that the seat's rule takes effect
};

// Looks at the system's udev rule folders and at whether systemd-logind runs.
AccessRule FindAccessRule();

} // namespace keyloom::link
