#pragma once

#include "definition/FlashImage.h"
#include "downloader/app/FileKind.h"

#include <filesystem>
#include <vector>

namespace keyloom::downloader {

// The downloader's image: 66 key records (enough for the LT500) and the globals of program start,
// whose byte 2 the download sets for the attached device.
definition::DownloadImage MakeDownloaderImage();

// Reads a .ckd file into the image (globals and all 66 key records, byte 2 of the globals kept) and
// writes its model line. Returns the key count: 24, 35, 48 or 66; 0 when the file does not exist or
// cannot be read. problems receives the levels that go to the keypad empty.
int ReadCkdFile(const std::filesystem::path& path, definition::DownloadImage& image,
                std::vector<definition::LevelProblem>& problems, const ProgressFn& progress);

} // namespace keyloom::downloader
