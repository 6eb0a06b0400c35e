#include "downloader/app/FileKind.h"

#include <array>
#include <string>

namespace keyloom::downloader {

FileKind KindOfFile(const std::filesystem::path& path) {
    // The text from the last dot, dot included; a dot inside a folder name does not count.
    const std::string name = path.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return FileKind::None;
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    static constexpr std::array<std::pair<const char*, FileKind>, 3> kExtensions{
        {{".upg", FileKind::Upg}, {".ckd", FileKind::Ckd}, {".bin", FileKind::Bin}}};
    for (const auto& [text, kind] : kExtensions) {
        if (extension == text) return kind;
    }
    return FileKind::None;
}

} // namespace keyloom::downloader
