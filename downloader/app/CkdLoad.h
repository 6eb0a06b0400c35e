#pragma once

#include "definition/FlashImage.h"
#include "downloader/app/FileKind.h"

#include <filesystem>
#include <string>
#include <vector>

namespace keyloom::downloader {

// The downloader's image: 66 key records (enough for the LT500) and the globals of program start,
// whose byte 2 the download sets for the attached device.
definition::DownloadImage MakeDownloaderImage();

// Reads a .ckd file into the image (globals and all 66 key records, byte 2 of the globals kept) and
// writes its model line. Returns the key count: 24, 35, 48 or 66; 0 when the file does not exist,
// cannot be read or is no definition (the image is then untouched and refusal, when given, says why).
// problems receives the levels that go to the keypad empty.
int ReadCkdFile(const std::filesystem::path& path, definition::DownloadImage& image,
                std::vector<definition::LevelProblem>& problems, const ProgressFn& progress,
                std::string* refusal = nullptr);

} // namespace keyloom::downloader
