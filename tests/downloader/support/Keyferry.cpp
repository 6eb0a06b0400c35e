/*
 * Produces matching test data: the text of a definition file and, separately, the bytes a keypad
 * should hold after its download. Both work out the codes with the same formula, so a change to
 * one has to be made in the other. It also gives tests temporary folders that clean up after
 * themselves.
 */
#include "tests/downloader/support/Keyferry.h"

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
                // Codes run from 0x15 to 0x15 + 0x5F = 0x74, so each fits two hex digits; key 0,
                // level 1 starts at 0x16.
                std::snprintf(hex, sizeof hex, "%02x", 0x15 + (i + c + level) % 0x60);
                codes += hex;
            }
            text += "Level_" + std::to_string(level) + "_Codes=" + codes + "\n";
            text += "L" + std::to_string(level) + "_MacroMode=2\n";
        }
    }
    return text;
}

std::vector<std::uint8_t> ExpectedStream(int sections, int codesPerLevel, int n, bool globals13) {
    std::vector<std::uint8_t> stream{0xE4, 0x01, 0x0C, 0xE0, 0x70, 0x80, 0x80, 0x80,
                                     0x80, 0x02, 0x0B, 0x04, 0x01, 0x00, 0x00};
    if (globals13) {
        // Byte 2 counts the bytes behind it: 15 - 3 = 0x0C, and 13 - 3 = 0x0A.
        stream[2] = 0x0A;
        stream.resize(13);
    }
    for (int i = 0; i < n; ++i) {
        const auto key = static_cast<std::uint8_t>(i);
        // Keys past the file's sections are still sent, with no flags and two zero lengths.
        const bool codes = i < sections && codesPerLevel > 0;
        const std::uint8_t flags = codes ? 0x01 : 0x00;
        stream.insert(stream.end(), {0xE4, 0x02, key, flags, flags, key});
        for (int level = 1; level <= 2; ++level) {
            if (!codes) {
                stream.push_back(0x00);
                continue;
            }
            stream.push_back(static_cast<std::uint8_t>(codesPerLevel + 1));
            for (int c = 0; c < codesPerLevel; ++c)
                stream.push_back(static_cast<std::uint8_t>(0x15 + (i + c + level) % 0x60));
            stream.push_back(0x00);
        }
    }
    stream.push_back(0xE5);
    return stream;
}

TempFolder::TempFolder() {
    static std::atomic<int> next{0};
    path_ = std::filesystem::temp_directory_path() /
            ("keyloom-downloader-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    // An earlier process with the same ID may have left this folder behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace keyloom::fixtures
