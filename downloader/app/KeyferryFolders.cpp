/*
 * Works out the folders for Keyferry.ini and the user's macro files, and reads the USB settings
 * from that ini through a lookup callback.
 */
#include "downloader/app/KeyferryFolders.h"

#include "definition/IniStore.h"
#include "platform/services/ProgramNames.h"

namespace keyloom::downloader {

KeyferryFolders PrepareKeyferryFolders(const platform::ProgramFolders& program,
                                       const platform::DocumentFolders& documents) {
    KeyferryFolders folders;
    folders.settings = platform::PrepareDataFolder(program, documents);
    // Without this return the join below would give a relative path, and the folder would be made
    // in the current directory.
    if (folders.settings.empty()) return folders;
    folders.macroFiles = folders.settings / platform::kMacroFilesFolder;
    // An existing folder is no error here, and a failure is dropped: macroFiles may then name a
    // folder that does not exist.
    std::error_code ignored;
    std::filesystem::create_directory(folders.macroFiles, ignored);
    return folders;
}

std::filesystem::path FindKeyferryIni(const platform::ProgramFolders& program,
                                      const platform::DocumentFolders& documents) {
    return KeyferryFolders{platform::DataFolderOf(program, documents), {}}.KeyferryIni();
}

link::UsbSettings ReadUsbSettings(const std::filesystem::path& keyferryIni) {
    const definition::IniStore ini(keyferryIni);
    return link::ReadUsbSettings(
        [&ini](std::string_view section, std::string_view key, std::int32_t fallback) {
            return ini.ReadInteger(section, key, fallback);
        });
}

} // namespace keyloom::downloader
