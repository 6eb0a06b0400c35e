#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::definition {

class IniStore;

inline constexpr std::size_t kGlobalsSize = 15;
inline constexpr std::size_t kKeyRecordSize = 344;
inline constexpr std::size_t kLevel1AreaSize = 224;
inline constexpr std::size_t kLevel2AreaSize = 112;
inline constexpr std::uint8_t kNoSlot = 0x80;
inline constexpr std::uint8_t kEndByte = 0xE5;

namespace levelflag {
inline constexpr std::uint8_t HasCodes = 0x01;
inline constexpr std::uint8_t AutoRepeat = 0x02;
inline constexpr std::uint8_t Literal = 0x04;
inline constexpr std::uint8_t SingleKey = 0x08; // "Separate Up Codes", or a lone key in Auto Sense
} // namespace levelflag

struct DownloadGlobals {
    std::array<std::uint8_t, kGlobalsSize> bytes{0xE4, 0x01, 0x0C, 0xE0, 0x70, 0x80, 0x80, 0x80,
                                                 0x80, 0x02, 0x0B, 0x01, 0x01, 0x02, 0x04};
};

struct DownloadKey {
    std::array<std::uint8_t, kKeyRecordSize> bytes{};
    std::uint8_t level1Length() const { return bytes[6]; }
    std::uint8_t level2Length() const { return bytes[231]; }
};

// Why a level went to the keypad empty.
enum class LevelProblemReason { ZeroOrHighCode, TooLong };

struct LevelProblem {
    int keyIndex; // 0-based
    int level;    // 1 or 2
    LevelProblemReason reason;
};
// "Key 3, Level 1 is sent empty: ..." for the user (key numbers 1-based).
std::string DescribeLevelProblem(const LevelProblem& problem);

struct KeyRecord;

// A level as the image gives it to the keypad: its codes (a lone modifier in Auto Sense as the key alone),
// the flags its codes and macro mode set, and why it goes empty where it does (then no codes).
struct StoredLevel {
    std::vector<std::uint8_t> codes;
    std::uint8_t flags = 0;
    std::optional<LevelProblemReason> problem;
};
// From a level's codes text as the .ckd file holds it; level is 1 or 2.
StoredLevel StoredLevelOf(std::string_view codesText, std::int32_t mode, int level, bool level2Empty);
// From a level of the definition in memory, as saving it would store it.
StoredLevel StoredLevelOf(const KeyRecord& key, int level);

// What differs between the editor's builder and the downloader's.
struct BuildOptions {
    int recordCount = 48;         // records held (the downloader holds 66); a smaller image grows to it
    bool fixGlobalsLength = true; // byte 2 = 0x0C; the downloader leaves it to the download
    std::int32_t led2Default = 2; // when the key is missing from the file
    std::int32_t led3Default = 4;
};
inline constexpr BuildOptions kDownloaderBuildOptions{66, false, 0, 0};

struct DownloadImage {
    DownloadGlobals globals;
    std::vector<DownloadKey> keys;

    explicit DownloadImage(int recordCount = 48) : keys(recordCount) {}
    // The flash stream for n keys (at most the records held): globals, each key's record with its two
    // levels, the end byte.
    std::vector<std::uint8_t> Stream(int n) const;
};

// Fills globals and keys 0..n-1 from the .ckd file; reports every level sent empty. n is held to the
// records the image has.
std::vector<LevelProblem> BuildImage(DownloadImage& image, const std::filesystem::path& ckdPath, int n,
                                     const BuildOptions& options = {});
std::vector<LevelProblem> BuildImage(DownloadImage& image, const IniStore& store, int n,
                                     const BuildOptions& options = {});

// The .ckd path with its extension replaced by ".bin" (added when it has none).
std::filesystem::path BinPathFor(const std::filesystem::path& ckdPath);

enum FlashImageResult { kFlashImageWritten = 0, kFlashImageCannotCreate = 2, kFlashImageIsDefinition = 3 };

// Build image, then write its stream for n keys to binPath (safely: temporary file, then rename).
// problems, when given, receives the levels sent empty; error, when given, why the file could not be
// written. A binPath that is the definition's own file is refused: the definition would be lost.
int WriteFlashImage(DownloadImage& image, const std::filesystem::path& ckdPath,
                    const std::filesystem::path& binPath, int n,
                    std::vector<LevelProblem>* problems = nullptr, std::string* error = nullptr);
// The same from a store already read (its path is the definition's).
int WriteFlashImage(DownloadImage& image, const IniStore& store, const std::filesystem::path& binPath, int n,
                    std::vector<LevelProblem>* problems = nullptr, std::string* error = nullptr);

} // namespace keyloom::definition
