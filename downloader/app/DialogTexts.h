/*
 * Constant tables for three guides: PRG/TMode, flash drive, and the download-failed guide that
 * leads to one of the other two methods. Each SwitchChoice ties a button and its picture to a
 * DownloadMode, so the mode can be read from the row instead of being worked out from the button's
 * name. The constants are inline, so several source files can include them and share one object
 * for each.
 */
#pragma once

#include "downloader/app/DownloadMode.h"

#include <array>

namespace keyloom::downloader {

// The words and pictures of the guiding dialogs, shared by the window, the page and the command-line
// tool.

// One of the switch drawings, with what it shows for those who cannot see it.
struct GuidePicture {
    // Distinct only within one guide: imgSwitchKeyboard stands in both the PRG/TMode and the
    // flash-drive table, with a different file in each.
    const char* name;
    // Written without folder or extension. Two rows may share a file and still describe it
    // differently, as prg-switch-keyboard does.
    const char* file;
    const char* description;
};

// The button at the right end of the PRG/TMode and flash-drive guides, which closes them.
inline constexpr const char* kGuideDone = "Done";

inline constexpr const char* kTModeTitle = "Download via PRG/TMode Method";
inline constexpr const char* kTModeHeading = "How to download to your RKxx/LTxxx using the PRG/TMode method:";
// Each step carries its own number in the text, so inserting or moving one means renumbering the
// rest and changing the 5. Adjacent literals join into one string and only a comma ends a step: a
// dropped comma would merge two steps and leave the last element null, without a compile error.
inline constexpr std::array<const char*, 5> kTModeSteps{
    "1. On the back of your keypad, move the switch to the \"PRG\" position.",
    "2. The LED on the keypad should (eventually) turn solid purple/pink.",
    "3. Use the \"Connect via PRG\" button here or the \"Connect\" button on the main page to locate your "
    "keypad "
    "in PRG/TMode over USB.",
    "4. Click the \"Download\" button here or on the main page.  The file will be sent to the keypad. (Make "
    "sure "
    "you have loaded a CKD file first)",
    "5. After the download is complete, move the switch back to the normal keyboard position.  Your keypad "
    "will "
    "reboot with the new settings.",
};

// The outer braces are for std::array and the inner ones for the array it holds; with a single
// pair the braced rows would not compile.
inline constexpr std::array<GuidePicture, 2> kTModePictures{{
    {"imgSwitchPrg", "prg-switch-prg", "Rear panel switch in the PRG position"},
    {"imgSwitchKeyboard", "prg-switch-keyboard", "Rear panel switch in the keyboard position"},
}};
// Step 3 above quotes this label, so the two have to change together.
inline constexpr const char* kTModeConnect = "Connect via PRG";
inline constexpr const char* kTModeContacted = "Contacted!";
inline constexpr const char* kTModeDownloadFile = "Download File";
inline constexpr const char* kTModeNotFound = "Not found!";

inline constexpr const char* kFlashDriveTitle = "Download via Flash Drive Method";
inline constexpr const char* kFlashDriveHeading =
    "How to download to your RKxx/LTxx using the Flash Drive method:";
// The same rules hold as for kTModeSteps: numbers are part of the text, and commas alone separate
// the steps.
inline constexpr std::array<const char*, 5> kFlashDriveSteps{
    "1. On the back of your keypad, move the switch to the \"flash drive\" position.",
    "2. The LED on the keypad should turn red and you should see a removable drive on your computer called "
    "QUORIX.",
    "3. Find the file you are working with, but with the extension .BIN.  Copy that file to the QUORIX "
    "drive. You "
    "can click the \"Show Folders\" button to open your folders.",
    "4. After the BIN file is copied, close the folders.  Then, on the back of your keypad, move the switch "
    "to the "
    "\"keyboard\" 'position.",
    "5. The keypad LED will flicker for a while and then your keypad will reboot with the new settings.",
};
inline constexpr std::array<GuidePicture, 2> kFlashDrivePictures{{
    {"imgSwitchDrive", "drive-switch-drive", "Rear panel switch in the flash drive position"},
    {"imgSwitchKeyboard", "drive-switch-keyboard", "Rear panel switch in the keyboard position"},
}};

inline constexpr const char* kQuorixNotFound =
    "QUORIX drive not found. Switch keypad to Flash Drive mode and try again.";
// Download shows this after the flash-drive guide when the drive can still be found.
inline constexpr const char* kRestoreSwitch = "To return to normal operation, restore the REAR PANEL SWITCH.";

inline constexpr const char* kDownloadFailTitle = "Download Failed! -- Problems Downloading?";
inline constexpr const char* kDownloadFailHeading = "If standard downloading fails...";
inline constexpr const char* kDownloadFailText =
    "It is recommended to use the rear panel switch when downloading.  Examine the rear of your keypad and "
    "select "
    "the image that matches your keypad.  Click the corresponding button for that image.";
inline constexpr const char* kDownloadFailNote =
    "Do not change the position of the switch until directed to do so  by this downloader application.";

// The download-failed guide's choices: the switch a user finds on the keypad, and the mode it leads to.
struct SwitchChoice {
    const char* button;
    const char* caption;
    GuidePicture picture;
    // An unscoped enum, so it converts without a cast to the int that SetDownloadMode and
    // ChooseSwitchMethod take.
    DownloadMode mode;
};
// Standard mode has no row, since this guide is for when standard downloading fails. Both pictures
// use the file with the switch in the keyboard position, the one for normal use, because the user
// is asked to recognise the switch before moving it.
inline constexpr std::array<SwitchChoice, 2> kSwitchChoices{{
    {"btnPrgSwitch",
     "My keypad has this PRG switch",
     {"imgPrgSwitch", "prg-switch-keyboard", "Rear panel switch with a PRG position"},
     kPrgTModeMode},
    {"btnDriveSwitch",
     "My keypad has this Flash Drive switch",
     {"imgDriveSwitch", "drive-switch-keyboard", "Rear panel switch with a flash drive position"},
     kFlashDriveMode},
}};
inline constexpr const char* kDownloadFailCancel = "Cancel";

} // namespace keyloom::downloader
