#pragma once

#include "platform/services/DesktopServices.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace keyloom::platform {

// Where a program finds its companions and its own files.
struct ProgramFolders {
    std::filesystem::path programFolder;  // the running executable's folder, with Keyferry and Scanscope
    std::filesystem::path resourceFolder; // Location.ini, Examples/, the manual
    std::string executableSuffix;         // ".exe" on Windows, empty elsewhere

    // One of our programs by its base name ("Keyferry").
    std::filesystem::path Program(std::string_view baseName) const;
    std::filesystem::path Resource(const std::filesystem::path& relative) const {
        return resourceFolder / relative;
    }
};

inline constexpr std::string_view kLocationFileName = "Location.ini";
inline constexpr std::string_view kConfigurationSection = "CONFIGURATION";

// The folders of a program whose executable lies in executableFolder: its files beside it (build
// tree, or a Location.ini there), else in ../share/keyloom (installed).
ProgramFolders ProgramFoldersAt(const std::filesystem::path& executableFolder);

// My_Documents from Location.ini in the resource folder: 1 (the user's documents) when the file or the
// key is missing or unreadable, 0 for the shared documents folder.
int ReadMyDocumentsSetting(const ProgramFolders& folders);

// The shared documents folder of this system: a fixed folder that every user may write.
std::filesystem::path SharedDocumentsFolder();

// The KeyloomRKxx folder under Korvell in the documents folder that Location.ini chooses; empty when
// that folder is no absolute path (no home: HomeFolder).
std::filesystem::path DataFolderOf(const ProgramFolders& folders, const DocumentFolders& documents);

// The documents folder that Location.ini chooses, then Korvell and KeyloomRKxx under it, each created
// when missing. Returns the KeyloomRKxx folder (which may not exist when it could not be made); empty,
// and nothing made, as DataFolderOf.
std::filesystem::path PrepareDataFolder(const ProgramFolders& folders, const DocumentFolders& documents);

// Creates the folder when it is missing and then copies each named file into it from source, skipping
// files the source lacks and never overwriting. A folder that already exists is left as it is, and so
// is one given as a relative path.
void CreateFolderWithExamples(const std::filesystem::path& folder, const std::filesystem::path& source,
                              std::span<const std::string_view> fileNames);

} // namespace keyloom::platform
