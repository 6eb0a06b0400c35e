#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace keyloom::downloader {

// The kind of the loaded data file.
enum class FileKind { None = 0, Ckd = 1, Bin = 2, Upg = 3 };

// By the extension, without regard to case; None for any other extension (an invalid file type).
FileKind KindOfFile(const std::filesystem::path& path);

// Receives the texts that loading writes to the Progress box.
using ProgressFn = std::function<void(std::string_view)>;

} // namespace keyloom::downloader
