#include "web/bridge/PageAnswer.h"

#include <emscripten/emscripten.h>

namespace keyloom::web {

PageAnswer* PageAnswer::Create() {
    return new PageAnswer();
}

void PageAnswer::Release() {
    if (references_.fetch_sub(1) == 1) delete this;
}

std::optional<int> PageAnswer::WaitFor(std::chrono::milliseconds limit) {
    std::unique_lock lock(lock_);
    settled_.wait_for(lock, limit, [this] { return value_.has_value(); });
    return value_;
}

int PageAnswer::Wait() {
    std::unique_lock lock(lock_);
    settled_.wait(lock, [this] { return value_.has_value(); });
    return *value_;
}

void PageAnswer::Settle(int value) {
    {
        std::lock_guard lock(lock_);
        value_ = value;
    }
    settled_.notify_all();
}

} // namespace keyloom::web

using keyloom::web::PageAnswer;

// Called by the page's script on the main thread.
extern "C" {
EMSCRIPTEN_KEEPALIVE std::uint8_t* keyloom_answer_bytes(PageAnswer* answer) {
    return answer->bytes.data();
}
// A report call's answer: its value and the bytes written before.
EMSCRIPTEN_KEEPALIVE void keyloom_settle(PageAnswer* answer, int value, int byteCount) {
    answer->byteCount = byteCount;
    answer->Settle(value);
    answer->Release();
}
// A question's answer, as JSON ({"answer": ...}).
EMSCRIPTEN_KEEPALIVE void keyloom_answer(PageAnswer* answer, const char* json) {
    answer->text = json;
    answer->Settle(1);
    answer->Release();
}
// A question the page could not answer: the page closed it, its dialog was dismissed, or the page
// failed to show it.
EMSCRIPTEN_KEEPALIVE void keyloom_cancel(PageAnswer* answer) {
    answer->Settle(0);
    answer->Release();
}
}
