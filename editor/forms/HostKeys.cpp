#include "editor/forms/HostKeys.h"

#include <QList>
#include <Qt>

namespace keyloom::editor::forms {

namespace {

struct QtKeyRow {
    int qtKey;
    int virtualKey;
};

// clang-format off
constexpr QtKeyRow kQtKeys[] = {
    {Qt::Key_Backspace, 0x08}, {Qt::Key_Tab, 0x09}, {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C}, {Qt::Key_Return, 0x0D}, {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10}, {Qt::Key_Control, 0x11}, {Qt::Key_Alt, 0x12}, {Qt::Key_AltGr, 0x12},
    {Qt::Key_Pause, 0x13}, {Qt::Key_CapsLock, 0x14}, {Qt::Key_Escape, 0x1B}, {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21}, {Qt::Key_PageDown, 0x22}, {Qt::Key_End, 0x23}, {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25}, {Qt::Key_Up, 0x26}, {Qt::Key_Right, 0x27}, {Qt::Key_Down, 0x28},
    {Qt::Key_Print, 0x2C}, {Qt::Key_SysReq, 0x2C}, {Qt::Key_Insert, 0x2D}, {Qt::Key_Delete, 0x2E},
    // The Windows keys reach Qt as Meta (most desktops) or as Super.
    {Qt::Key_Meta, 0x5B}, {Qt::Key_Super_L, 0x5B}, {Qt::Key_Super_R, 0x5C}, {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90}, {Qt::Key_ScrollLock, 0x91},
};
// clang-format on

bool InRange(int key, int first, int last) {
    return key >= first && key <= last;
}

} // namespace

int VirtualKeyOfQtKey(int qtKey) {
    // Qt's digit and letter keys carry the upper-case character, as the virtual-key codes do.
    if (InRange(qtKey, Qt::Key_0, Qt::Key_9) || InRange(qtKey, Qt::Key_A, Qt::Key_Z)) return qtKey;
    if (InRange(qtKey, Qt::Key_F1, Qt::Key_F24)) return 0x70 + (qtKey - Qt::Key_F1);
    for (const QtKeyRow& row : kQtKeys)
        if (row.qtKey == qtKey) return row.virtualKey;
    return 0;
}

HostKeyPress HostKeyDown(int qtKey, const QString& text) {
    const QList<uint> characters = text.toUcs4();
    if (characters.size() == 1 && QChar::isPrint(static_cast<char32_t>(characters[0])))
        return {0, static_cast<char32_t>(characters[0])};
    return {VirtualKeyOfQtKey(qtKey), 0};
}

} // namespace keyloom::editor::forms
