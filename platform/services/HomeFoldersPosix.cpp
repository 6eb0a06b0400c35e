/*
 * Resolves the user's home and the documents and desktop folders under it. HomeFolder passes HOME
 * and the password entry to HomeFolderFrom, which takes the first absolute path. UserFolder starts
 * from that home and searches user-dirs.dirs before it settles for the fallback name. Nothing is
 * cached, so each call reads the environment and the file again.
 */
#include "platform/services/HomeFolders.h"

#include "platform/services/ProgramFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

namespace keyloom::platform {

namespace fs = std::filesystem;

namespace {

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

// XDG_<KEY>_DIR="$HOME/..." from user-dirs.dirs, else home/fallback; empty without a home.
fs::path UserFolder(std::string_view key, std::string_view fallback) {
    const fs::path home = HomeFolder();
    if (home.empty()) return {};
    fs::path config = FromEnvironment("XDG_CONFIG_HOME");
    // An unset or relative value is passed over, as it would point into the current folder.
    if (!config.is_absolute()) config = home / ".config";
    // A file that cannot be opened yields no lines, which leads to the fallback.
    std::ifstream in(config / "user-dirs.dirs");
    const std::string prefix = "XDG_" + std::string(key) + "_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(prefix) || !line.ends_with('"')) continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // "$HOME/Desk" leaves "/Desk" after five characters; relative_path drops the slash,
        // because joining an absolute path would replace home.
        if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
        // Other relative values are skipped and the search goes on.
        if (fs::path(value).is_absolute()) return value;
    }
    return home / fallback;
}

} // namespace

fs::path HomeFolderFrom(const char* home, const char* databaseHome) {
    if (home != nullptr && fs::path(home).is_absolute()) return home;
    if (databaseHome != nullptr && fs::path(databaseHome).is_absolute()) return databaseHome;
    return {};
}

fs::path HomeFolder() {
    // The entry is null when the user has no record.
    const passwd* entry = ::getpwuid(::geteuid());
    return HomeFolderFrom(std::getenv("HOME"), entry != nullptr ? entry->pw_dir : nullptr);
}

fs::path HomeDocumentFolders::UserDocuments() const {
    return UserFolder("DOCUMENTS", "Documents");
}

fs::path HomeDocumentFolders::SharedDocuments() const {
    return SharedDocumentsFolder();
}

fs::path HomeDocumentFolders::Desktop() const {
    return UserFolder("DESKTOP", "Desktop");
}

} // namespace keyloom::platform
