/*
 * Answers the rule search's questions from the running system's files and PATH. FindAccessRule
 * without arguments hands a stateless RunningSystem to the overload that takes a view, which does
 * the deciding.
 */
#include "downloader/link/AccessRule.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include <unistd.h>

namespace keyloom::link {

namespace {

namespace fs = std::filesystem;

// sudo finds the system's tools in these even when the user's search path lacks them.
constexpr const char* kSystemProgramFolders = "/usr/local/sbin:/usr/sbin:/sbin:/usr/bin:/bin";

class RunningSystem final : public SystemView {
public:
    bool Exists(const std::string& path) const override {
        std::error_code error;
        return fs::exists(path, error);
    }
    std::vector<std::string> Names(const std::string& folder) const override {
        std::vector<std::string> names;
        std::error_code error;
        // A folder that cannot be opened skips the loop, and an error midway keeps the names read
        // so far.
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            names.push_back(it->path().filename().string());
        return names;
    }
    std::string Text(const std::string& path) const override {
        std::ifstream in(path);
        std::string text;
        // Only the first line is read, without its newline; a failed open leaves the text empty.
        std::getline(in, text);
        return text;
    }
    bool HasCommand(const std::string& name) const override {
        const char* path = std::getenv("PATH");
        const std::string folders = std::string(path != nullptr ? path : "") + ":" + kSystemProgramFolders;
        std::string_view rest = folders;
        while (!rest.empty()) {
            // The last folder has no colon after it, so npos is cut to the remaining length.
            // "/a:/b" gives "/a", then "/b", and then rest is empty.
            const std::size_t colon = std::min(rest.find(':'), rest.size());
            const std::string_view folder = rest.substr(0, colon);
            rest.remove_prefix(std::min(colon + 1, rest.size()));
            // Empty and relative entries would depend on the current directory.
            if (folder.empty() || folder.front() != '/') continue;
            if (::access((std::string(folder) + "/" + name).c_str(), X_OK) == 0) return true;
        }
        return false;
    }
};

} // namespace

AccessRule FindAccessRule() {
    return FindAccessRule(RunningSystem());
}

} // namespace keyloom::link
