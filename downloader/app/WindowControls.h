#pragma once

#include "downloader/app/Downloader.h"

#include <array>

namespace keyloom::downloader {

// Keyferry's main window as every front end shows it: the tool bar's buttons and the Options menu.
struct ToolButton {
    const char* name;
    const char* caption; // '&' before the letter of its access key
    const char* hint;
    const char* icon; // the picture's name
    bool talksToKeypad;
};

enum class WindowCommand { OpenFile, Connect, Download, Options, Reboot, Erase, Exit };

struct ToolButtonRow {
    WindowCommand command;
    ToolButton button;
};

inline constexpr ToolButtonRow kToolButtons[] = {
    {WindowCommand::OpenFile, {"btnOpenFile", "&Open File", "Open a CKD or UPG file", "open", false}},
    {WindowCommand::Connect, {"btnConnect", "Connect", "Search USB for keypad", "connect", true}},
    {WindowCommand::Download, {"btnDownload", "&Download", "Download file to Keypad", "download", true}},
    {WindowCommand::Options, {"btnOptions", "Options", "Set download options", "options", false}},
    {WindowCommand::Reboot, {"btnReboot", "Reboot", "Reboot the keypad", "reboot", true}},
    {WindowCommand::Erase, {"btnEraseCkd", "Erase CKD", "Erase all settings in the Keypad", "erase", true}},
    {WindowCommand::Exit, {"btnExit", "Exit", "Quit the application", "exit", false}},
};

// The download items of the Options menu, in the order of their modes.
struct ModeItem {
    const char* name;
    const char* caption;
    DownloadMode mode;
};
inline constexpr std::array<ModeItem, 3> kModeItems{{
    {"miStandard", "Download CKD via old standard method", kStandardMode},
    {"miPrgTMode", "Download CKD via PRG/TMode download", kPrgTModeMode},
    {"miFlashDrive", "Download BIN via Flash Drive copy", kFlashDriveMode},
}};
inline constexpr ToolButton kLaunchBootloaderItem{"miLaunchBootloader", "Launch Bootloader...", "", "", true};

} // namespace keyloom::downloader
