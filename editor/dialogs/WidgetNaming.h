#pragma once

#include <QString>

#include <string_view>

namespace keyloom::editor::dialogs {

// Gives a control its form name, which tests find it by, and the name screen readers announce.
template <typename Widget> Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace keyloom::editor::dialogs
