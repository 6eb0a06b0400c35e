#pragma once

#include "definition/FlashImage.h"
#include "downloader/protocol/Session.h"

#include <vector>

namespace keyloom::protocol {

// Sends the definition stream for n keys one byte per feature report on the handle a keep-open search
// left; true when every byte of the records went out (the end byte's result is not looked at).
bool SendDefinitionByFeature(Session& session, definition::DownloadImage& image, link::DeviceKind kind,
                             int n);

// The Download button's standard method for a keypad in keyboard mode: detection, the 24-key limit,
// progress, and the result texts; the download-failed dialog after a failure. True on success.
bool DownloadStandard(Session& session, definition::DownloadImage& image, int keyCount,
                      const std::vector<definition::LevelProblem>& problems);

} // namespace keyloom::protocol
