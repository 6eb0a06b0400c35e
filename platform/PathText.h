#pragma once

#include <QString>

#include <filesystem>

namespace keyloom::platform {

inline QString ToQString(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}
inline std::filesystem::path ToPath(const QString& text) {
    return std::filesystem::path(text.toStdU16String());
}

} // namespace keyloom::platform
