#include "cli/SystemFolders.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace keyloom::cli {

namespace fs = std::filesystem;

namespace {

fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? fs::path(value) : fs::path();
}

// HOME, else the home the password database gives; empty when neither is an absolute path, since a
// relative one would let whatever folder the tool runs in supply its settings.
fs::path Home() {
    if (const fs::path home = FromEnvironment("HOME"); home.is_absolute()) return home;
    const passwd* entry = ::getpwuid(::geteuid());
    if (entry != nullptr && entry->pw_dir != nullptr && fs::path(entry->pw_dir).is_absolute())
        return entry->pw_dir;
    return {};
}

// XDG_DOCUMENTS_DIR="$HOME/..." from user-dirs.dirs; empty when it names none.
fs::path XdgDocuments(const fs::path& home) {
    fs::path config = FromEnvironment("XDG_CONFIG_HOME");
    if (!config.is_absolute()) config = home / ".config";
    std::ifstream in(config / "user-dirs.dirs");
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with(kKey) || !line.ends_with('"')) continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        if (value.starts_with("$HOME")) return home / fs::path(value.substr(5)).relative_path();
        if (fs::path(value).is_absolute()) return value;
    }
    return {};
}

} // namespace

platform::ProgramFolders RunningProgramFolders() {
    std::error_code error;
    return platform::ProgramFoldersAt(fs::read_symlink("/proc/self/exe", error).parent_path());
}

fs::path SystemDocumentFolders::UserDocuments() const {
    const fs::path home = Home();
    if (home.empty()) return {};
    if (const fs::path xdg = XdgDocuments(home); !xdg.empty()) return xdg;
    return home / "Documents";
}

fs::path SystemDocumentFolders::SharedDocuments() const {
    return platform::SharedDocumentsFolder();
}

fs::path SystemDocumentFolders::Desktop() const {
    return FromEnvironment("HOME") / "Desktop";
}

} // namespace keyloom::cli
