#include "editor/dialogs/KeyEventMapping.h"

#include "codes/ToolkitKeys.h"

#include <QKeyEvent>
#include <QString>

namespace keyloom::editor::dialogs {

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return 0;
    const int virtualKey = codes::VirtualKeyOfToolkitKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    return virtualKey != 0 ? virtualKey : 0xFF;
}

char32_t CharacterOf(int qtKey, const QString& text) {
    return tools::ShortcutBoxCharacter(qtKey, text.toStdU32String());
}

int PhysicalKeyOf(const QKeyEvent& event) {
    const auto scanCode = event.nativeScanCode();
    return scanCode != 0 ? static_cast<int>(scanCode) : -event.key();
}

bool EventKeyboard::IsKeyDown(int virtualKey) const {
    switch (virtualKey) {
    case tools::kVkShift:
        return modifiers_.testFlag(Qt::ShiftModifier);
    case tools::kVkControl:
        return modifiers_.testFlag(Qt::ControlModifier);
    case tools::kVkMenu:
        return modifiers_.testFlag(Qt::AltModifier);
    default:
        return virtualKey == virtualKey_;
    }
}

} // namespace keyloom::editor::dialogs
