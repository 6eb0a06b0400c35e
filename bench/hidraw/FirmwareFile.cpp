// Writes the 64000-byte firmware file of the downloader benchmark, every block holding data, for runs
// through keypad-emulator: firmware-file OUT.upg
#include "tests/downloader/support/UpgWriter.h"

#include <cstdio>

using namespace keyloom;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: firmware-file OUT.upg\n");
        return 2;
    }
    downloader::FirmwareImage image = fixtures::MakeFirmware(downloader::FirmwareImage::kSmallSize, 0x17);
    for (int a = downloader::FirmwareImage::kFirstAddress; a < image.size; ++a) {
        if (image.bytes[a] == 0xFF && (a & 0x1FF) == 0x100) image.bytes[a] = 0x5A;
    }
    fixtures::WriteTextFile(argv[1], fixtures::UpgText(image));
    return 0;
}
