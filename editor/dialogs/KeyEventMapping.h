#pragma once

#include "editor/tools/HotKey.h"

#include <Qt>

class QKeyEvent;
class QString;

namespace keyloom::editor::dialogs {

// Windows virtual-key code of a Qt key (US layout for punctuation); keypad digits and operators get
// their numeric-keypad codes. 0xFF for a key with no such code, 0 for Qt::Key_unknown.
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
