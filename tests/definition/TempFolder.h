/*
 * Gives file tests a private folder and helpers to write and read raw bytes in it. The fixture
 * makes the folder before a test's body runs and deletes it with its contents afterwards. DataFile
 * points outside that folder, into the tree under KEYLOOM_TEST_DATA, which TearDown leaves alone.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace keyloom::definition::testkit {

inline std::filesystem::path DataFile(std::string_view name) {
    return std::filesystem::path(KEYLOOM_TEST_DATA) / "definition" / name;
}

// A fresh folder per test, removed afterwards.
class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "keyloom-definition-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so folder_ can be set only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    std::filesystem::path Path(std::string_view name) const { return folder_ / name; }

    static void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Every name in the folder, to see that no temporary file was left behind.
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }

    std::filesystem::path folder_;
};

} // namespace keyloom::definition::testkit
