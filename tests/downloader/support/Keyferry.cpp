#include "tests/downloader/support/Keyferry.h"

#include "definition/FlashImage.h"

#include <atomic>
#include <cstdio>
#include <unistd.h>

namespace keyloom::fixtures {

std::string CkdText(int numberOfKeys, int sections, int codesPerLevel) {
    std::string text = "[GLOBAL_PARAMETERS]\nNumber_Of_Keys=" + std::to_string(numberOfKeys) + "\n";
    for (int i = 0; i < sections; ++i) {
        text += "[KEY" + std::to_string(i) + "]\n";
        for (int level = 1; level <= 2; ++level) {
            std::string codes;
            for (int c = 0; c < codesPerLevel; ++c) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", 0x15 + (i + c + level) % 0x60);
                codes += hex;
            }
            text += "Level_" + std::to_string(level) + "_Codes=" + codes + "\n";
            text += "L" + std::to_string(level) + "_MacroMode=2\n";
        }
    }
    return text;
}

std::vector<std::uint8_t> ExpectedStream(const std::filesystem::path& ckd, int n, bool globals13) {
    definition::DownloadImage image(66);
    definition::BuildImage(image, ckd, 66, definition::kDownloaderBuildOptions);
    image.globals.bytes[2] = globals13 ? 0x0A : 0x0C;
    auto stream = image.Stream(n);
    if (globals13) stream.erase(stream.begin() + 13, stream.begin() + 15);
    return stream;
}

TempFolder::TempFolder() {
    static std::atomic<int> next{0};
    path_ = std::filesystem::temp_directory_path() /
            ("keyloom-downloader-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace keyloom::fixtures
