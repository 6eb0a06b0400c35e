#include "editor/dialogs/KeyEventMapping.h"

#include <QKeyEvent>
#include <QList>
#include <QString>

#include <array>
#include <utility>

namespace keyloom::editor::dialogs {

namespace {

// Keys whose code does not follow from a range.
constexpr std::array<std::pair<int, int>, 60> kVirtualKeys = {{
    {Qt::Key_Backspace, 0x08},   {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},
    {Qt::Key_Clear, 0x0C},       {Qt::Key_Return, 0x0D},     {Qt::Key_Enter, 0x0D},
    {Qt::Key_Shift, 0x10},       {Qt::Key_Control, 0x11},    {Qt::Key_Alt, 0x12},
    {Qt::Key_AltGr, 0x12},       {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Escape, 0x1B},      {Qt::Key_Space, 0x20},      {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},    {Qt::Key_End, 0x23},        {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},        {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},        {Qt::Key_Print, 0x2C},      {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},      {Qt::Key_Meta, 0x5B},       {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},     {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},           {Qt::Key_NumberSign, '3'},  {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},      {Qt::Key_AsciiCircum, '6'}, {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},     {Qt::Key_ParenLeft, '9'},   {Qt::Key_ParenRight, '0'},
    {Qt::Key_QuoteLeft, 0xC0},   {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},  {Qt::Key_Equal, 0xBB},      {Qt::Key_Plus, 0xBB},
    {Qt::Key_BracketLeft, 0xDB}, {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},  {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},
    {Qt::Key_Semicolon, 0xBA},   {Qt::Key_Colon, 0xBA},      {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},    {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},
    {Qt::Key_Period, 0xBE},      {Qt::Key_Greater, 0xBE},    {Qt::Key_Slash, 0xBF},
}};

// On the numeric keypad: * + - . / and the digits.
constexpr std::array<std::pair<int, int>, 6> kKeypadKeys = {{
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0x6B},
    {Qt::Key_Minus, 0x6D},
    {Qt::Key_Period, 0x6E},
    {Qt::Key_Comma, 0x6E},
    {Qt::Key_Slash, 0x6F},
}};

} // namespace

int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (qtKey == 0 || qtKey == Qt::Key_unknown) return 0;
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return (keypad ? tools::kVkNumpad0 : '0') + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return tools::kVkF1 + (qtKey - Qt::Key_F1);
    if (keypad)
        for (const auto& [key, vk] : kKeypadKeys)
            if (key == qtKey) return vk;
    for (const auto& [key, vk] : kVirtualKeys)
        if (key == qtKey) return vk;
    return 0xFF;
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
