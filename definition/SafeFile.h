#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keyloom::definition {

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it over
// the target, so the target is either the old file or the new one, never half of either. The new file
// keeps the old one's permissions, and its owner and group where the process may set them. Temporary
// files that our own killed writers left for this target are removed, and no other file.
// Links are followed to the file they name, but one that another user (not root) made in a folder
// others may write is not: wherever it is met, the last part of the path, a folder of it or any link of
// a chain, the write fails with kForeignLinkReason. The path is walked one part at a time, each part
// opened below the one before, so that no part can be swapped between its check and its use. On
// failure returns false with the system's reason in error (when given) and leaves the target untouched.
inline constexpr const char* kForeignLinkReason =
    "it is a symbolic link that another user made in a folder others may write, so it is not followed";

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

enum class ReadStatus { Read, Unreadable, TooLarge };

// Reads a whole regular file of at most maxBytes, without waiting on a named pipe or a device. On any
// other status bytes is empty.
ReadStatus ReadFile(const std::filesystem::path& path, std::string& bytes,
                    std::size_t maxBytes = static_cast<std::size_t>(-1));
// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Both paths name one existing file (through links, or as two spellings of one path).
bool IsSameFile(const std::filesystem::path& a, const std::filesystem::path& b);

} // namespace keyloom::definition
