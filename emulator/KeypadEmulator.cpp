// keypad-emulator: the simulated keypads as Linux hidraw devices (umockdev), with one of our programs
// run against them over the real hidapi.
//
//   keypad-emulator [--dump-device OUT] [--plug-after MS] [--unplug-after MS] KIND -- PROGRAM [ARGS...]
#include "emulator/HidrawKeypad.h"

#include "definition/SafeFile.h"
#include "sim/SimulatedBus.h"
#include "sim/SimulationSetup.h"

#include <glib.h>
#include <umockdev.h>

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace keyloom;

namespace {

constexpr const char* kUsage =
    "usage: keypad-emulator [--dump-device OUT] [--plug-after MS] [--unplug-after MS] KIND -- PROGRAM "
    "[ARGS...]\n";
// How often the keypads are looked at for a restart under another identity.
constexpr guint kLookMs = 2;

struct Options {
    std::optional<std::string> dump;
    int plugAfter = 0;
    std::optional<int> unplugAfter;
    std::string kind;
    std::vector<std::string> program;
};

std::optional<int> Milliseconds(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    int i = 1;
    for (; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string argument = argv[i];
        const bool valued =
            argument == "--dump-device" || argument == "--plug-after" || argument == "--unplug-after";
        if (valued) {
            if (i + 1 >= argc) {
                error = argument + " needs a value";
                return std::nullopt;
            }
            const std::string value = argv[++i];
            if (argument == "--dump-device") {
                options.dump = value;
                continue;
            }
            const auto ms = Milliseconds(value);
            if (!ms) {
                error = argument + " needs milliseconds, not " + value;
                return std::nullopt;
            }
            (argument == "--plug-after" ? options.plugAfter : options.unplugAfter.emplace()) = *ms;
        } else if (options.kind.empty() && !argument.starts_with("-")) {
            options.kind = argument;
        } else {
            error = "unknown option " + argument;
            return std::nullopt;
        }
    }
    for (++i; i < argc; ++i)
        options.program.emplace_back(argv[i]);
    if (options.kind.empty() || options.program.empty()) {
        error = "a KIND and a PROGRAM after -- are needed";
        return std::nullopt;
    }
    return options;
}

// The harness: the keypads, their hidraw nodes and the program under test.
class Harness {
public:
    Harness(const Options& options, const sim::SimulationSetup& setup, mode_t mask)
        : options_(options), mask_(mask), bus_(setup.devices), testbed_(NewTestbed()) {
        for (std::size_t i = 0; i < bus_.DeviceCount(); ++i)
            nodes_.push_back(std::make_unique<emulator::HidrawKeypad>(testbed_, bus_.Device(i), i));
    }
    ~Harness() {
        nodes_.clear();
        g_object_unref(testbed_);
    }

    int Run() {
        loop_ = g_main_loop_new(nullptr, FALSE);
        if (options_.plugAfter == 0) Plug();
        if (!Start()) return 127;
        if (options_.plugAfter > 0) g_timeout_add(static_cast<guint>(options_.plugAfter), OnPlug, this);
        g_timeout_add(kLookMs, OnLook, this);
        g_main_loop_run(loop_);
        g_main_loop_unref(loop_);
        for (auto& node : nodes_)
            node->Unplug();
        ::umask(mask_);
        if (options_.dump) {
            const std::vector<std::uint8_t> bytes = bus_.StoredBytes();
            std::string error;
            if (!definition::WriteFileAtomically(*options_.dump, std::string(bytes.begin(), bytes.end()),
                                                 &error)) {
                std::fprintf(stderr, "keypad-emulator: cannot write %s: %s\n", options_.dump->c_str(),
                             error.c_str());
                return status_ == 0 ? 1 : status_;
            }
        }
        return status_;
    }

private:
    // Open to every user, so that a program run as another user sees the keypads and its refusals are
    // those of the nodes' permissions alone.
    // Its sockets are made as the nodes come, so the whole run has no file mode mask.
    static UMockdevTestbed* NewTestbed() {
        UMockdevTestbed* testbed = umockdev_testbed_new();
        gchar* root = umockdev_testbed_get_root_dir(testbed);
        ::chmod(root, 0755);
        g_free(root);
        return testbed;
    }

    // The program runs under umockdev's preload, so it sees only the emulated /sys and /dev.
    bool Start() {
        std::string preload = "libumockdev-preload.so.0";
        if (const char* old = std::getenv("LD_PRELOAD"); old != nullptr && *old != '\0')
            preload = preload + ":" + old;
        // A program built with AddressSanitizer refuses to start when another library is preloaded
        // before its runtime; the preload is the point here.
        std::string asan = "verify_asan_link_order=0";
        if (const char* old = std::getenv("ASAN_OPTIONS"); old != nullptr && *old != '\0')
            asan = std::string(old) + ":" + asan;
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("keypad-emulator: fork");
            return false;
        }
        if (pid == 0) {
            ::setenv("LD_PRELOAD", preload.c_str(), 1);
            ::setenv("ASAN_OPTIONS", asan.c_str(), 1);
            ::umask(mask_);
            std::vector<char*> argv;
            for (const std::string& word : options_.program)
                argv.push_back(const_cast<char*>(word.c_str()));
            argv.push_back(nullptr);
            ::execvp(argv[0], argv.data());
            std::fprintf(stderr, "keypad-emulator: cannot run %s\n", argv[0]);
            ::_exit(127);
        }
        g_child_watch_add(pid, OnChildEnded, this);
        return true;
    }

    void Plug() {
        for (auto& node : nodes_)
            node->Plug();
        if (options_.unplugAfter) g_timeout_add(static_cast<guint>(*options_.unplugAfter), OnUnplug, this);
    }

    static gboolean OnPlug(gpointer self) {
        static_cast<Harness*>(self)->Plug();
        return G_SOURCE_REMOVE;
    }
    static gboolean OnUnplug(gpointer self) {
        for (auto& node : static_cast<Harness*>(self)->nodes_)
            node->Unplug();
        return G_SOURCE_REMOVE;
    }
    static gboolean OnLook(gpointer self) {
        for (auto& node : static_cast<Harness*>(self)->nodes_)
            node->FollowIdentity();
        return G_SOURCE_CONTINUE;
    }
    static void OnChildEnded(GPid, gint waitStatus, gpointer self) {
        auto* harness = static_cast<Harness*>(self);
        harness->status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
        g_main_loop_quit(harness->loop_);
    }

    const Options& options_;
    const mode_t mask_; // the caller's, for the program and the dump
    sim::SimulatedBus bus_;
    UMockdevTestbed* testbed_;
    std::vector<std::unique_ptr<emulator::HidrawKeypad>> nodes_;
    GMainLoop* loop_ = nullptr;
    int status_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "keypad-emulator: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    const sim::SimulationSetup setup = sim::ParseSimulationSetup(options->kind);
    if (!setup.ok()) {
        std::fprintf(stderr, "keypad-emulator: %s: %s\n", options->kind.c_str(), setup.error.c_str());
        return 2;
    }
    // A write to a pseudo-terminal whose reader has gone must not end the harness.
    std::signal(SIGPIPE, SIG_IGN);
    Harness harness(*options, setup, ::umask(0));
    return harness.Run();
}
