#pragma once

#include <QAnyStringView>
#include <QString>

#include <string_view>

namespace keyloom::platform {

// Gives a control its form name, which tests and desktop automation find it by, and the name screen
// readers announce: what the user sees on it, or what it is for when it shows only a picture.
template <typename Widget> Widget* Named(Widget* widget, QAnyStringView name, const QString& accessibleName) {
    widget->setObjectName(name);
    widget->setAccessibleName(accessibleName);
    return widget;
}

inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace keyloom::platform
