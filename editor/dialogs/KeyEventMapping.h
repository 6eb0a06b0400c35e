#pragma once

#include "editor/tools/HotKey.h"

#include <Qt>

class QKeyEvent;
class QString;

namespace keyloom::editor::dialogs {

// The virtual key of a Qt key for the shortcut box (tools::ShortcutBoxVirtualKey).
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// The character of the key press for the shortcut box (tools::ShortcutBoxCharacter).
char32_t CharacterOf(int qtKey, const QString& text);

// Names the physical key of a press or release: its scan code, or, where the platform gives none,
// its Qt key.
int PhysicalKeyOf(const QKeyEvent& event);

// Which keys are held, from one key event: the modifiers it reports and the key itself.
class EventKeyboard : public tools::KeyboardState {
public:
    EventKeyboard(int virtualKey, Qt::KeyboardModifiers modifiers)
        : virtualKey_(virtualKey), modifiers_(modifiers) {}
    bool IsKeyDown(int virtualKey) const override;

private:
    int virtualKey_;
    Qt::KeyboardModifiers modifiers_;
};

} // namespace keyloom::editor::dialogs
