/*
 * Runs programs as child processes and hands back their exit status and output. RunProgram feeds
 * the child's standard input and collects both its output streams through temporary files.
 * ThroughEmulator rewrites a keyloom command line that simulates a keypad into one that starts the
 * emulator, and returns an empty list when there is no keypad to simulate, which tells RunCli to
 * stay in its own process.
 */
#include "tests/cli/RunCli.h"

#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace keyloom::clitest {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

CliResult RunProgram(const std::vector<std::string>& argv, const std::string& input) {
    // The names hold only the process id, so runs within one process share them and must follow
    // one another.
    const fs::path base = fs::temp_directory_path() / ("keyloom-run-" + std::to_string(::getpid()));
    const fs::path in = base.string() + ".in", out = base.string() + ".out", err = base.string() + ".err";
    // The temporary stream closes at the end of this statement, so the input is in the file before
    // the child opens it.
    std::ofstream(in, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> words;
    for (const std::string& word : argv)
        words.push_back(const_cast<char*>(word.c_str()));
    words.push_back(nullptr);
    pid_t pid = 0;
    CliResult result{-1, "", ""};
    if (posix_spawnp(&pid, words[0], &actions, nullptr, words.data(), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child killed by a signal reports 128 plus its number, as a shell does: signal 11 gives
        // 139. The -1 stays if it never started.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    for (const fs::path& file : {in, out, err})
        fs::remove(file);
    return result;
}

std::vector<std::string> ThroughEmulator(const std::vector<std::string>& args,
                                         const std::vector<std::string>& harnessOptions) {
    std::vector<std::string> command{Emulator()};
    command.insert(command.end(), harnessOptions.begin(), harnessOptions.end());
    std::vector<std::string> keyloom{std::getenv("KEYLOOM_CLI")};
    std::string kind;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--simulate" && i + 1 < args.size()) {
            kind = args[++i];
        } else if (args[i] == "--dump-device" && i + 1 < args.size()) {
            // Goes right after the emulator's name, ahead of the harness options already there.
            command.insert(command.begin() + 1, {args[i], args[i + 1]});
            ++i;
        } else if (args[i] != "--fast") {
            keyloom.push_back(args[i]);
        }
    }
    if (kind.empty()) return {};
    command.push_back(kind);
    command.push_back("--");
    command.insert(command.end(), keyloom.begin(), keyloom.end());
    return command;
}

} // namespace keyloom::clitest
