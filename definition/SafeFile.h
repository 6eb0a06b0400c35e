#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keyloom::definition {

// Writes the bytes to a temporary file in the target's folder, flushes it to disk and renames it over
// the target, so the target is either the old file or the new one, never half of either.
// On failure returns false with a reason in error (when given) and leaves the target untouched.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// Reads a whole file. Returns false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

} // namespace keyloom::definition
