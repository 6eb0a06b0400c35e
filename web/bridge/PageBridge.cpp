#include "web/bridge/PageBridge.h"

#include "downloader/link/PageAnswer.h"

#include <emscripten/emscripten.h>

#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace keyloom::web {

namespace {

class CoreThread {
public:
    CoreThread() : thread_([this] { Run(); }) { thread_.detach(); }

    void Post(std::function<void()> command) {
        {
            std::lock_guard lock(lock_);
            commands_.push_back(std::move(command));
        }
        posted_.notify_one();
    }

private:
    void Run() {
        for (;;) {
            std::function<void()> command;
            {
                std::unique_lock lock(lock_);
                posted_.wait(lock, [this] { return !commands_.empty(); });
                command = std::move(commands_.front());
                commands_.pop_front();
            }
            command();
        }
    }

    std::mutex lock_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> commands_;
    std::thread thread_;
};

// The page owns the copy and frees it.
char* CopyForPage(const std::string& text) {
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

void RunOnCore(std::function<void()> command) {
    // Started by the first command, from the page's main thread.
    static CoreThread core;
    core.Post(std::move(command));
}

void ToPage(const char* event, const std::string& text, int value) {
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            const text = UTF8ToString($1);
            Module._free($1);
            Module.fromCore(UTF8ToString($0), text, $2);
        },
        event, CopyForPage(text), value);
}

int AskPage(const char* event, const std::string& text, const std::string& title, int value) {
    link::PageAnswer* answer = link::PageAnswer::Create();
    MAIN_THREAD_ASYNC_EM_ASM(
        {
            const text = UTF8ToString($1);
            const title = UTF8ToString($2);
            Module._free($1);
            Module._free($2);
            Module.askPage(UTF8ToString($0), text, title, $3, $4);
        },
        event, CopyForPage(text), CopyForPage(title), value, answer);
    const int chosen = answer->Wait();
    answer->Release();
    return chosen;
}

} // namespace keyloom::web
