// Writes a test firmware file, for the tests that run outside GoogleTest (the browser's).
//   write_test_upg OUT SIZE
#include "tests/downloader/support/UpgWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_test_upg OUT SIZE\n");
        return 2;
    }
    const int size = std::stoi(argv[2]);
    keyloom::fixtures::WriteTextFile(argv[1],
                                     keyloom::fixtures::UpgText(keyloom::fixtures::MakeFirmware(size, 0x31)));
    return 0;
}
