#include "editor/forms/HostKeys.h"

#include "codes/ToolkitKeys.h"

#include <QList>

namespace keyloom::editor::forms {

HostKeyPress HostKeyDown(int qtKey, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() == 1 && QChar::isPrint(static_cast<char32_t>(characters[0])))
        return {0, static_cast<char32_t>(characters[0])};
    return {codes::VirtualKeyOfToolkitKey(qtKey), 0};
}

} // namespace keyloom::editor::forms
