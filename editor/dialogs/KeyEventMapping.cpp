/*
 * Turns Qt key events into the key numbers, characters and held-key answers that the shortcut box
 * works with.
 */
#include "editor/dialogs/KeyEventMapping.h"

#include <QKeyEvent>
#include <QString>

namespace keyloom::editor::dialogs {

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    return tools::ShortcutBoxVirtualKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));
}

char32_t CharacterOf(int qtKey, const QString& text) {
    return tools::ShortcutBoxCharacter(qtKey, text.toStdU32String());
}

int PhysicalKeyOf(const QKeyEvent& event) {
    const auto scanCode = event.nativeScanCode();
    // The fallback is negated to keep it apart from scan codes: with no scan code, Qt::Key_A (65)
    // gives -65.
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
        // The three modifiers do not get this far: even for Shift's own event, the reported flags
        // decide.
        return virtualKey == virtualKey_;
    }
}

} // namespace keyloom::editor::dialogs
