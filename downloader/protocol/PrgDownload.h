#pragma once

#include "definition/FlashImage.h"
#include "downloader/protocol/Session.h"

#include <vector>

namespace keyloom::protocol {

// Sends the definition for n keys over a 'T' stream to a keypad in PRG/TMode (kind 9 only), each
// record after an E2 byte, with a ping before each key and n cut to the keypad's own key count.
// True on success.
bool SendDefinitionByTMode(Session& session, definition::DownloadImage& image, link::DeviceKind kind, int n);

// The Download button's procedure for a keypad in PRG/TMode. True on success.
bool DownloadPrgTMode(Session& session, definition::DownloadImage& image, int keyCount,
                      const std::vector<definition::LevelProblem>& problems);

} // namespace keyloom::protocol
