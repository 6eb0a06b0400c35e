#pragma once

#include "downloader/app/DialogTexts.h"

#include <array>
#include <string_view>

// The words of the pages where a page does what a desktop program does otherwise: files it hands to the
// browser, storage it keeps, another page's tab.
namespace keyloom::web {

inline constexpr std::string_view kSaveBinCaption = "Save the .bin";
// The flash-drive way's steps where the page saves the .bin and cannot open the user's folders.
inline constexpr std::array<const char*, 5> kPageFlashDriveSteps{
    downloader::kFlashDriveSteps[0],
    downloader::kFlashDriveSteps[1],
    "3. Save the file with the extension .BIN with the button below (the browser puts it in your Downloads "
    "folder unless it asks where), then copy that file to the QUORIX drive.",
    "4. After the BIN file is copied, on the back of your keypad, move the switch to the \"keyboard\" "
    "position.",
    downloader::kFlashDriveSteps[4],
};
// Keyferry's page where it finds no keypad: it reaches only the keypads the user picked in the browser.
inline constexpr std::string_view kNoKeypadHint =
    "\r\nIf your keypad is plugged in, press Connect and pick it in the browser's list.";
// Keyferry's page, and the editor's in a browser without WebHID.
inline constexpr std::string_view kPageFlashDriveNote =
    "A web page cannot copy to the QUORIX drive: save the .bin here, then copy it to the drive as step 3 "
    "says.";
inline constexpr std::string_view kNoWebHidFlashDriveNote =
    "This browser cannot talk to USB keypads (it has no WebHID), but the keypad takes the definition "
    "from a flash drive too: save the .bin here, then copy it to the keypad's drive as step 3 says. In "
    "Chrome, Edge or Opera, Download sends it to the keypad directly.";

// Keyferry's list of the definitions the editor's page handed to it.
inline constexpr std::string_view kDownloadAgainCaption = "Download again";
inline constexpr std::string_view kDownloadAgainHint =
    "The definitions the editor sent here last: one click loads one and downloads it to the keypad";

// The editor's page.
inline constexpr std::string_view kEditorAlreadyOpen =
    "KeyloomRKxx is already open in another tab or window of this browser. Only one editor page works at a "
    "time, so that no two of them keep different unsaved work: close the other one, and this page starts "
    "by itself.";
inline constexpr std::string_view kGridTabHint =
    "Tab enters a Tab code; press Esc, then Tab or Shift+Tab, to move to the next or previous control";
inline constexpr std::string_view kPageDocumentsArea =
    "this browser (files open and save where you choose; unsaved work is kept here)";
inline constexpr std::string_view kExamplesCaption = "Examples";
inline constexpr std::string_view kExamplesHint = "Open one of the example definitions";
inline constexpr std::string_view kRecentCaption = "Recent";
inline constexpr std::string_view kRecentHint = "Open one of the last files again";
inline constexpr std::string_view kKeptWorkText =
    "Unsaved work was kept from the last time this page was open (%name%, %time%). Bring it back?";
inline constexpr std::string_view kRestoreCaption = "Bring it back";
inline constexpr std::string_view kDiscardCaption = "Discard it";
inline constexpr std::string_view kBinBesideText =
    "The definition was saved. Its flash image (.bin), which Keyferry's flash-drive way copies to the "
    "keypad, can be saved beside it:";
inline constexpr std::string_view kSaveAsPrompt = "File name:";
inline constexpr std::string_view kDropHint = "Drop a .ckd file anywhere on this page to open it.";
inline constexpr std::string_view kFileTooLarge = "This file is too large to be a keypad definition.";
inline constexpr std::string_view kFileUnreadable = "The browser could not read the file: ";
// The layout that the browser's layout map types (navigator.keyboard.getLayoutMap).
inline constexpr std::string_view kLayoutSuggestion =
    "This computer's keyboard types as the %layout% layout does.";
inline constexpr std::string_view kLayoutSuggestionMore =
    " Macros are made for the %layout% layout: Properties chooses the layout of the computer the keypad "
    "is used on.";
inline constexpr std::string_view kChooseLayoutCaption = "Properties";
inline constexpr std::string_view kUseLayoutCaption = "Choose it";
inline constexpr std::string_view kPopupBlocked =
    "The browser kept the page from opening a new tab. Open it here:";

} // namespace keyloom::web
