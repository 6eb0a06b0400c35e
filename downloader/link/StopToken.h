#pragma once

// std::jthread and std::stop_token, or a stand-in where the standard library lacks them (Emscripten's
// libc++). The one place that knows the difference.
#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>

namespace keyloom::link {
using StopToken = std::stop_token;
using StoppableThread = std::jthread;
} // namespace keyloom::link

#else
#include <atomic>
#include <memory>
#include <thread>
#include <utility>

namespace keyloom::link {

class StopToken {
public:
    StopToken() = default;
    explicit StopToken(std::shared_ptr<std::atomic<bool>> flag) : flag_(std::move(flag)) {}
    bool stop_requested() const noexcept { return flag_ && flag_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> flag_;
};

// Runs its function with a StopToken; asks it to stop and joins it when destroyed.
class StoppableThread {
public:
    StoppableThread() = default;
    template <typename F>
    explicit StoppableThread(F&& function)
        : flag_(std::make_shared<std::atomic<bool>>(false)),
          thread_([function = std::forward<F>(function), token = StopToken(flag_)]() mutable {
              function(token);
          }) {}
    StoppableThread(StoppableThread&&) = default;
    StoppableThread& operator=(StoppableThread&& other) noexcept {
        Finish();
        flag_ = std::move(other.flag_);
        thread_ = std::move(other.thread_);
        return *this;
    }
    ~StoppableThread() { Finish(); }

    void request_stop() noexcept {
        if (flag_) flag_->store(true);
    }
    bool joinable() const noexcept { return thread_.joinable(); }
    void join() { thread_.join(); }

private:
    void Finish() {
        request_stop();
        if (thread_.joinable()) thread_.join();
    }
    std::shared_ptr<std::atomic<bool>> flag_;
    std::thread thread_;
};

} // namespace keyloom::link
#endif
