#pragma once

#include "web/bridge/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The layer between the core and the pages, over the traffic that web/schema/pages.json names. The
// page sends commands (keyloom_command), the core sends events (Module.fromCore) and asks questions
// (Module.askPage, answered by keyloom_answer or keyloom_cancel). Every command runs under a catch:
// what escapes it ends in the page's error box, and the module goes on.
namespace keyloom::web {

// A page of the site as the bridge serves it.
struct PageEntry {
    std::string_view name;
    // Its commands run one after another on the core's thread, where they may wait (the pauses, a
    // keypad's answers, the user's answers); otherwise on the page's main thread, where nothing waits
    // and a command may return what the page must do.
    bool onCoreThread = false;
    // Runs one command; returns its result as JSON, or nothing. A command the page does not have
    // returns false.
    std::function<bool(std::string_view command, const json::Value& payload, std::string& result)> run;
    // Shows what escaped a command in the page's error box.
    std::function<void(const std::string& text)> showEscape;
    // Runs each piece of the page's work, where the page frames its commands (busy while it runs).
    std::function<void(const std::function<void()>& work)> around;
};

// Serves a page from now on. Called once by each page's bridge as the module starts.
bool RegisterPage(PageEntry page);

// Runs work on the core's thread after the commands posted before it, under the same catch.
void RunOnCore(std::string_view page, std::function<void()> work);

// The JSON of a payload of the schema, and the reading of an answer, as plain functions: one path for
// every event and question keeps the module small.
using WritePayload = void (*)(json::Writer& writer, const void* payload);
using ReadAnswer = bool (*)(const json::Value& value, void* answer);

// Sends an event to the page; does not wait.
void SendEvent(std::string_view page, std::string_view name, WritePayload write, const void* payload);
// Asks the page and waits for its answer for at most limitMs (0: until it answers), then reads it into
// answer. A cancel, a time limit passed or an answer of another type reads onCancel instead and
// returns false. Only from a thread of the core, never the main thread.
bool AskQuestion(std::string_view page, std::string_view name, WritePayload write, const void* payload,
                 int limitMs, ReadAnswer read, void* answer, std::string_view onCancel);

// Sends an event of the schema (web/schema/*.h) to its page; does not wait.
template <typename Event> void ToPage(const Event& event) {
    SendEvent(
        Event::kPage, Event::kName,
        [](json::Writer& writer, const void* payload) { Write(writer, *static_cast<const Event*>(payload)); },
        &event);
}

// Asks a question of the schema and waits for the answer: the answer the schema names for a cancel
// when there was none; cancelled says which it was.
template <typename Question>
typename Question::Answer AskPage(const Question& question, bool* cancelled = nullptr) {
    using Answer = typename Question::Answer;
    Answer answer{};
    const bool answered = AskQuestion(
        Question::kPage, Question::kName,
        [](json::Writer& writer, const void* payload) {
            Write(writer, *static_cast<const Question*>(payload));
        },
        &question, Question::kLimitMs,
        [](const json::Value& value, void* out) {
            return Question::ReadAnswer(value, *static_cast<Answer*>(out));
        },
        &answer, Question::kOnCancel);
    if (cancelled) *cancelled = !answered;
    return answer;
}

} // namespace keyloom::web
