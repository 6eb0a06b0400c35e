#pragma once

#include <QString>

namespace keyloom::editor::forms {

// A key as host typing takes it: a key that types a printable character arrives as key code 0 with
// that character; any other key as its Windows virtual-key code.
struct HostKeyPress {
    int keyCode = 0;
    char32_t character = 0;
};

// A key press: the text it types decides between a character and a key code.
HostKeyPress HostKeyDown(int qtKey, const QString& text);

} // namespace keyloom::editor::forms
