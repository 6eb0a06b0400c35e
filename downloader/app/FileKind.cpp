/*
 * Maps a path to a file kind by its extension and the kind to a size limit, and words a refusal
 * from both, so that the message quotes the limit LargestFileOf gives.
 */
#include "downloader/app/FileKind.h"

#include "definition/IniStore.h"
#include "downloader/app/DriveFinder.h"

#include <array>
#include <string>

namespace keyloom::downloader {

FileKind KindOfFile(const std::filesystem::path& path) {
    // The text from the last dot, dot included; a dot inside a folder name does not count.
    const std::string name = path.filename().string();
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return FileKind::None;
    // The last dot decides: "pad.v2.CKD" gives ".CKD", lowered below to ".ckd", while a name
    // ending in a dot gives just "." and so None.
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

std::size_t LargestFileOf(FileKind kind) {
    switch (kind) {
    case FileKind::Ckd:
        return definition::IniStore::kMaxFileSize;
    case FileKind::Bin:
        return FlashDrive::kMaxBinSize;
    case FileKind::Upg:
        // A full image in Intel HEX takes about 200 KB.
        return 16u << 20;
    case FileKind::None:
        break;
    }
    return 0;
}

std::string TooLargeText(const std::filesystem::path& path) {
    const std::size_t largest = LargestFileOf(KindOfFile(path));
    const std::string extension = path.extension().string();
    // Limits should be whole units, since the shift drops any remainder: 16u << 20 prints as 16
    // MB, and 64 * 1024 as 64 KB.
    const std::string limit =
        largest >= (1u << 20) ? std::to_string(largest >> 20) + " MB" : std::to_string(largest >> 10) + " KB";
    return path.filename().string() + " is too large for a " + extension + " file (over " + limit + ")";
}

} // namespace keyloom::downloader
