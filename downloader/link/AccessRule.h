#pragma once

#include <string>

namespace keyloom::link {

// What this system offers a user refused access to a keypad: the advice of the refusal follows it.
struct AccessRule {
    std::string seatRule;    // the installed rules file that gives the seat's user access; empty: none
    std::string groupRule;   // the installed rules file that gives the plugdev group access; empty: none
    std::string groupSource; // the plugdev rules file to copy (the package's, or the source tree's)
    bool seatAccess = true;  // systemd-logind runs, so that the seat's rule takes effect
    // Where the seat's rules file comes from when none is installed, and its name there.
    std::string seatSourcePlace = "from the source tree";
    std::string seatSource = "packaging/udev/70-keyloom.rules";
    bool udev = true; // false: a browser on a system without udev, where refusals have other causes
};

// Looks at the system's udev rule folders and at whether systemd-logind runs; in a browser, at the
// system the browser runs on.
AccessRule FindAccessRule();

} // namespace keyloom::link
