/*
 * Converts the key's text to UTF-32 and leaves the rest to codes::HostKeyDown.
 */
#include "editor/forms/HostKeys.h"

namespace keyloom::editor::forms {

HostKeyPress HostKeyDown(int qtKey, const QString& text) {
    return codes::HostKeyDown(qtKey, text.toStdU32String());
}

} // namespace keyloom::editor::forms
