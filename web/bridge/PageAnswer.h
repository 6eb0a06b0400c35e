#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace keyloom::web {

// An answer that the page's main thread gives later, when a promise settles or the user clicks. A
// thread of the core asks (the request carries the answer's address) and waits; the page settles it
// (keyloom_settle, keyloom_answer, keyloom_cancel). Both sides hold a reference, so a waiter that
// gives up leaves the page a valid place to answer into.
class PageAnswer {
public:
    static constexpr std::size_t kBytes = 72; // the largest report and its ID, with room to spare

    // A new answer held by the caller and by the page.
    static PageAnswer* Create();
    void Release();

    // The value, once settled; nothing when the time ran out first.
    std::optional<int> WaitFor(std::chrono::milliseconds limit);
    int Wait();
    void Settle(int value);

    // Bytes that come with the answer (a report read), written by the page before it settles.
    std::array<std::uint8_t, kBytes> bytes{};
    int byteCount = 0;
    // The answer of a question, as JSON; set by the page before it settles.
    std::string text;

private:
    PageAnswer() = default;
    std::atomic<int> references_{2};
    std::mutex lock_;
    std::condition_variable settled_;
    std::optional<int> value_;
};

} // namespace keyloom::web
