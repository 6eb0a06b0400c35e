/*
 * Works out where a program's files, resources and user data lie, and creates the data folders.
 * The result of ProgramFoldersAt leads to Location.ini, whose setting picks the base folder in
 * DataFolderOf; PrepareDataFolder then creates what that names. The file system calls take an
 * error code, so a failure there does not throw.
 */
#include "platform/services/ProgramFolders.h"

#include "definition/IniStore.h"
#include "platform/services/PlatformWords.h"
#include "platform/services/ProgramNames.h"

#include <system_error>

namespace keyloom::platform {

namespace fs = std::filesystem;

fs::path ProgramFolders::Program(std::string_view baseName) const {
    // The suffix joins the name before the path is formed: "Keyferry" and ".exe" make one file
    // name.
    return programFolder / (std::string(baseName) + executableSuffix);
}

ProgramFolders ProgramFoldersAt(const fs::path& executableFolder) {
    std::error_code error;
    fs::path resources = executableFolder;
    const fs::path installed = executableFolder / "../share/keyloom";
    // A Location.ini beside the executable wins even when the installed folder exists. Otherwise
    // /opt/k/bin leads to /opt/k/share/keyloom, once the ".." is resolved.
    if (!fs::exists(executableFolder / kLocationFileName, error) && fs::is_directory(installed, error))
        resources = installed.lexically_normal();
    return {executableFolder, resources, std::string(Words().executableSuffix)};
}

int ReadMyDocumentsSetting(const ProgramFolders& folders) {
    const definition::IniStore location(folders.Resource(fs::path(kLocationFileName)));
    return location.ReadInteger(kConfigurationSection, "My_Documents", 1);
}

fs::path DataFolderOf(const ProgramFolders& folders, const DocumentFolders& documents) {
    // Any value other than 0 means the user's documents.
    const fs::path base =
        ReadMyDocumentsSetting(folders) != 0 ? documents.UserDocuments() : documents.SharedDocuments();
    // No home, or one given as a relative path: no data folder, rather than the current folder's.
    if (!base.is_absolute()) return {};
    return base / kMakerFolder / kEditorName;
}

fs::path PrepareDataFolder(const ProgramFolders& folders, const DocumentFolders& documents) {
    const fs::path data = DataFolderOf(folders, documents);
    if (data.empty()) return {};
    std::error_code ignored;
    // Parents too: a fresh account may have no Documents folder yet.
    fs::create_directories(data.parent_path(), ignored);
    fs::create_directory(data, ignored);
    return data;
}

void CreateFolderWithExamples(const fs::path& folder, const fs::path& source,
                              std::span<const std::string_view> fileNames) {
    std::error_code error;
    // A missing folder leaves the error clear; an error means its state is unknown, and nothing is
    // made.
    if (!folder.is_absolute() || fs::exists(folder, error) || error) return;
    // Makes one level only, so the parent must exist. It also returns false when the folder has
    // appeared since the check, which leaves that folder alone.
    if (!fs::create_directory(folder, error)) return;
    for (std::string_view name : fileNames) {
        const fs::path from = source / name;
        if (!fs::is_regular_file(from, error)) continue;
        // The error is not examined, so one failed copy does not stop the rest.
        fs::copy_file(from, folder / name, fs::copy_options::skip_existing, error);
    }
}

} // namespace keyloom::platform
