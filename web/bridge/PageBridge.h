#pragma once

#include <functional>
#include <string>

namespace keyloom::web {

// The layer between the core and a page. The core runs on a thread of its own, so that it may wait
// (the pauses, a keypad's answers, the user's answers) while the page's main thread stays free for
// WebHID and the user. Commands from the page run there one at a time, in the order they came.
void RunOnCore(std::function<void()> command);

// Tells the page something; does not wait. The page's Module.fromCore(event, text, value) receives it,
// in the order sent.
void ToPage(const char* event, const std::string& text = {}, int value = 0);

// Asks the page and waits for its answer: Module.askPage(event, text, title, value, answer) shows
// it, and Module.answer(answer, number) ends the wait.
int AskPage(const char* event, const std::string& text, const std::string& title = {}, int value = 0);

} // namespace keyloom::web
