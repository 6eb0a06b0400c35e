#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace keyloom::downloader {

// The kind of the loaded data file.
enum class FileKind { None = 0, Ckd = 1, Bin = 2, Upg = 3 };

// By the extension, without regard to case; None for any other extension (an invalid file type).
FileKind KindOfFile(const std::filesystem::path& path);

// The largest file of a kind that loads (0 for None, which none is): a larger one is refused unread.
std::size_t LargestFileOf(FileKind kind);
// Why such a file is refused: "NAME is too large for a .ckd file (over 16 MB)".
std::string TooLargeText(const std::filesystem::path& path);

// Receives the texts that loading writes to the Progress box.
using ProgressFn = std::function<void(std::string_view)>;

} // namespace keyloom::downloader
