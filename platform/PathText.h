#pragma once

#include <QString>

#include <filesystem>
#include <string_view>

namespace keyloom::platform {

inline QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}
// A text of the core (UTF-8) for a widget.
inline QString QStringOf(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace keyloom::platform
