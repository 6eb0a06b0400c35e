#pragma once

#include "downloader/link/UsbSettings.h"
#include "platform/services/DesktopServices.h"
#include "platform/services/ProgramFolders.h"

#include <filesystem>

namespace keyloom::downloader {

// Where Keyferry keeps its setting and finds the user's definitions: the folders the editor uses.
struct KeyferryFolders {
    std::filesystem::path settings;   // holds Keyferry.ini; empty without a home
    std::filesystem::path macroFiles; // the Open dialog starts here

    // Empty without a home: no settings then.
    std::filesystem::path KeyferryIni() const {
        return settings.empty() ? std::filesystem::path() : settings / "Keyferry.ini";
    }
};

// Location.ini in the resources chooses the documents folder; Korvell, KeyloomRKxx and Macro_Files
// under it are made when missing.
KeyferryFolders PrepareKeyferryFolders(const platform::ProgramFolders& program,
                                       const platform::DocumentFolders& documents);

// Keyferry.ini where Keyferry keeps it, without making any folder; empty when that folder is no
// absolute path.
std::filesystem::path FindKeyferryIni(const platform::ProgramFolders& program,
                                      const platform::DocumentFolders& documents);

// The keypads' vendor IDs from section USB of Keyferry.ini (the defaults where it has none).
link::UsbSettings ReadUsbSettings(const std::filesystem::path& keyferryIni);

} // namespace keyloom::downloader
