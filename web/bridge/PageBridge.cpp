/*
 * Carries JSON between the page's script and the C++ pages registered here. A command enters
 * through keyloom_command, is matched to its page, and runs either at once on the calling thread
 * or, in a build with threads, on one core thread that takes work in posting order. Events go out
 * without waiting; a question blocks the asking thread until the page answers, cancels or the time
 * runs out. Exceptions that leave a page's work are caught and handed to that page's error box.
 * Pages must be registered before the first command looks one up.
 */
#include "web/bridge/PageBridge.h"

#include "web/bridge/PageAnswer.h"
#include "web/schema/Tests.h"

#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace keyloom::web {

namespace {

constexpr const char* kUnknownEscape = "An unexpected error ended the last command.";

// A static inside the function exists from the first call on, so other source files can register
// their pages during static initialization, in whatever order that runs.
std::vector<PageEntry>& Pages() {
    static std::vector<PageEntry> pages;
    return pages;
}

// The pointer leads into the vector and is kept by queued work, so adding a page later could leave
// it dangling.
const PageEntry* FindPage(std::string_view name) {
    for (const PageEntry& page : Pages())
        if (page.name == name) return &page;
    return nullptr;
}

// Runs work as the page frames it; what escapes goes to the page's error box. False when something
// escaped.
template <typename Work> bool Guarded(const PageEntry* page, Work&& work) {
    std::string escaped;
    try {
        if (page && page->around) {
            page->around(work);
        } else {
            work();
        }
        return true;
    } catch (const std::exception& error) {
        escaped = error.what();
    } catch (...) {
        escaped = kUnknownEscape;
    }
    // An exception may carry an empty what(), and a box without text would tell the user nothing.
    if (escaped.empty()) escaped = kUnknownEscape;
    // The box must not end the module either.
    try {
        if (page && page->showEscape) page->showEscape(escaped);
    } catch (...) {
    }
    return false;
}

#ifdef __EMSCRIPTEN_PTHREADS__
// One piece of work runs at a time, so work that waits for the page's answer holds up what was
// posted after it.
class CoreThread {
public:
    // The thread is the last member, so the lock, the condition and the queue exist before Run
    // uses them.
    CoreThread() : thread_([this] { Run(); }) { thread_.detach(); }

    void Post(std::function<void()> work) {
        {
            std::lock_guard lock(lock_);
            work_.push_back(std::move(work));
        }
        posted_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock lock(lock_);
                posted_.wait(lock, [this] { return !work_.empty(); });
                work = std::move(work_.front());
                work_.pop_front();
            }
            // Runs with the lock released, so work may itself post more work, as Keyferry's T-mode
            // guide does for its download.
            work();
        }
    }

    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> work_;
    std::thread thread_;
};
#endif

// The page owns the copy and frees it.
char* CopyForPage(const std::string& text) {
    // Comes from malloc because the script frees it with Module._free; the extra byte holds the
    // closing zero.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

std::string ErrorReply(const std::string& text) {
    json::Writer writer;
    writer.BeginObject();
    writer.Key("error");
    writer.String(text);
    writer.EndObject();
    return writer.text();
}

// The browser tests' command that throws where a command of the page it names runs.
bool RunTestCommand(std::string_view name, const json::Value& payload, std::string&);

} // namespace

// Returns a value so that a namespace-scope constant can register a page through its initializer.
bool RegisterPage(PageEntry page) {
    Pages().push_back(std::move(page));
    return true;
}

void RunOnCore(std::string_view pageName, std::function<void()> work) {
    const PageEntry* page = FindPage(pageName);
#ifdef __EMSCRIPTEN_PTHREADS__
    // Started by the first command, from the page's main thread.
    static CoreThread core;
    core.Post([page, work = std::move(work)] { Guarded(page, work); });
#else
    Guarded(page, work);
#endif
}

namespace {

// {"page", kind: name, "payload"}
std::string Envelope(std::string_view page, std::string_view kind, std::string_view name, WritePayload write,
                     const void* payload) {
    json::Writer writer;
    writer.BeginObject();
    writer.Key("page");
    writer.String(page);
    writer.Key(kind);
    writer.String(name);
    writer.Key("payload");
    write(writer, payload);
    writer.EndObject();
    return writer.text();
}

// Asks the page and waits: the answer's JSON, or nothing when the page cancelled or the time ran out.
std::optional<std::string> AskPageText(const std::string& json, int limitMs) {
#ifdef __EMSCRIPTEN_PTHREADS__
    // Starts with two references: this thread gives up its own below, the page's goes when it
    // settles or cancels. After a timeout the page can still answer into valid memory.
    PageAnswer* answer = PageAnswer::Create();
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            const text = UTF8ToString($0);
            Module._free($0);
            Module.askPage(text, $1);
        },
        CopyForPage(json), answer);
    // A limit of zero or less waits without end.
    const std::optional<int> settled = limitMs > 0 ? answer->WaitFor(std::chrono::milliseconds(limitMs))
                                                   : std::optional<int>(answer->Wait());
    std::optional<std::string> text;
    // keyloom_cancel settles with 0 and keyloom_answer with 1, after setting the text. After a
    // timeout the text is left alone, since the page may be writing it.
    if (settled && *settled != 0) text = answer->text;
    answer->Release();
    return text;
#else
    // Nothing may wait on the main thread: without threads no page asks.
    (void)json;
    (void)limitMs;
    return std::nullopt;
#endif
}

} // namespace

void SendEvent(std::string_view page, std::string_view name, WritePayload write, const void* payload) {
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            const text = UTF8ToString($0);
            Module._free($0);
            Module.fromCore(text);
        },
        CopyForPage(Envelope(page, "event", name, write, payload)));
}

bool AskQuestion(std::string_view page, std::string_view name, WritePayload write, const void* payload,
                 int limitMs, ReadAnswer read, void* answer, std::string_view onCancel) {
    if (const std::optional<std::string> text =
            AskPageText(Envelope(page, "question", name, write, payload), limitMs)) {
        const std::optional<json::Value> reply = json::Parse(*text);
        const json::Value* given = reply ? reply->Find("answer") : nullptr;
        if (given && read(*given, answer)) return true;
    }
    // Reached on a cancel, a timeout or a reply that does not read. The fallback is the bare
    // value, not wrapped in an "answer" member as the page's reply is.
    if (const std::optional<json::Value> fallback = json::Parse(onCancel)) read(*fallback, answer);
    return false;
}

namespace {

bool RunTestCommand(std::string_view name, const json::Value& payload, std::string&) {
    const std::optional<schema::tests::Command> command = schema::tests::ReadCommand(name, payload);
    if (!command) return false;
    const auto& raise = std::get<schema::tests::RaiseCommand>(*command);
    const PageEntry* target = FindPage(raise.page);
    if (!target) return false;
    // Holds its own copy of the text, because the command is gone by the time the core thread
    // throws.
    const auto fail = [text = raise.text] { throw std::runtime_error(text); };
    if (target->onCoreThread) {
        RunOnCore(target->name, fail);
    } else {
        Guarded(target, fail);
    }
    return true;
}

// Runs on the main thread with neither a frame nor an error box, hence the two empty functions.
const bool registered = RegisterPage({schema::tests::kPage, false, RunTestCommand, {}, {}});

} // namespace

} // namespace keyloom::web

using namespace keyloom::web;

// Called by the page's script on the main thread with {"page", "command", "payload"}. Returns what a
// command of a main-thread page returns ({"result": ...}), {"error": ...} for a command no page has,
// or nothing; the page frees it.
extern "C" EMSCRIPTEN_KEEPALIVE char* keyloom_command(const char* text) {
    const std::optional<json::Value> message = json::Parse(text ? text : "");
    std::string pageName, command;
    const json::Value* payload = message ? message->Find("payload") : nullptr;
    if (!message || !json::ReadMember(*message, "page", pageName) ||
        !json::ReadMember(*message, "command", command) || !payload)
        return CopyForPage(ErrorReply("The page sent the core something that is not a command."));
    const PageEntry* page = FindPage(pageName);
    if (!page) return CopyForPage(ErrorReply("The core has no page " + pageName + "."));
    if (page->onCoreThread) {
        // The payload is copied because the parsed message ends with this call, possibly before
        // the work runs. For the same reason an unknown command is reported in the page's box
        // instead of the return value.
        RunOnCore(pageName, [page, command, payload = *payload] {
            std::string ignored;
            if (!page->run(command, payload, ignored))
                page->showEscape("The core has no command " + command + " for this page.");
        });
        return nullptr;
    }
    std::string result;
    // Stays true when the command throws, so an escaped exception is not also reported as an
    // unknown command.
    bool known = true;
    Guarded(page, [&] { known = page->run(command, *payload, result); });
    if (!known)
        return CopyForPage(ErrorReply("The core has no command " + command + " for " + pageName + "."));
    if (result.empty()) return nullptr;
    // The result is inserted unquoted, so a command must leave JSON in it: [1,2] becomes
    // {"result":[1,2]}.
    return CopyForPage("{\"result\":" + result + "}");
}
