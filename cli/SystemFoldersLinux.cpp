/*
 * Finds the running executable through Linux's /proc/self/exe link and derives the program's
 * folders from its directory.
 */
#include "cli/SystemFolders.h"

#include <filesystem>

namespace keyloom::cli {

platform::ProgramFolders RunningProgramFolders() {
    std::error_code error;
    return platform::ProgramFoldersAt(std::filesystem::read_symlink("/proc/self/exe", error).parent_path());
}

} // namespace keyloom::cli
