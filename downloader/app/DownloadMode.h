#pragma once

namespace keyloom::downloader {

// How Keyferry downloads a definition: the Options menu's choice, kept in Keyferry.ini.
enum DownloadMode { kStandardMode = 0, kPrgTModeMode = 1, kFlashDriveMode = 2 };

} // namespace keyloom::downloader
