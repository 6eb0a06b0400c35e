#include "editor/dialogs/KeyEventMapping.h"

#include "codes/ToolkitKeys.h"

#include <QKeyEvent>
#include <QList>
#include <QString>

namespace keyloom::editor::dialogs {

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return 0;
    const int virtualKey = codes::VirtualKeyOfToolkitKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
    return virtualKey != 0 ? virtualKey : 0xFF;
}

char32_t CharacterOf(int qtKey, const QString& text) {
    const auto codePoints = text.toUcs4();
    if (codePoints.size() == 1 && codePoints[0] >= 0x20 && codePoints[0] != 0x7F) return codePoints[0];
    if (qtKey >= 0x20 && qtKey < 0x7F) return static_cast<char32_t>(qtKey);
    return 0;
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
