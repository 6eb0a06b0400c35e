// Any bytes as a .upg file: the reader must end with one of its result codes and never read or write
// outside the image.
#include "downloader/app/UpgFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    keyloom::downloader::FirmwareImage image;
    std::size_t progressBytes = 0;
    const int result = static_cast<int>(keyloom::downloader::ReadUpgStream(
        in, image, [&](std::string_view text) { progressBytes += text.size(); }));
    if (result < -1 || result > 5) std::abort();
    if (result == 0 && image.size != 64000 && image.size != 64448) std::abort();
    return 0;
}
