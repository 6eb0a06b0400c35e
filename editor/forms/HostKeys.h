#pragma once

#include <QString>

namespace keyloom::editor::forms {

// A key as host typing takes it: a key that types a printable character arrives as key code 0 with
// that character; any other key as its Windows virtual-key code.
struct HostKeyPress {
    int keyCode = 0;
    char32_t character = 0;
};

// The Windows virtual-key code of a Qt key (Qt::Key), or 0 when it has none. Qt does not tell the
// left and right Shift, Ctrl and Alt apart, and neither do these codes.
int VirtualKeyOfQtKey(int qtKey);

// A key press: the text it types decides between a character and a key code.
HostKeyPress HostKeyDown(int qtKey, const QString& text);

} // namespace keyloom::editor::forms
