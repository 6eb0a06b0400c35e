/*
 * Makes the downloader's starting image and fills it from a .ckd definition file. ReadCkdFile
 * first checks that the file exists and that its store holds a definition, and only then touches
 * the image, so a refused file changes nothing there. The model line and the returned key count
 * come from the file's global parameters; they do not limit how many records are built.
 */
#include "downloader/app/CkdLoad.h"

#include "definition/CkdFile.h"
#include "definition/IniStore.h"

#include <array>
#include <string>

namespace keyloom::downloader {

namespace {

// MakeDownloaderImage sizes the image with this count and ReadCkdFile builds with it, so the two
// must stay the same.
constexpr int kRecordCount = definition::kDownloaderBuildOptions.recordCount;

struct ModelLine {
    const char* text;
    int keys;
};

// Number_Of_Keys decides first, then Model_Number.
constexpr std::array<std::pair<int, ModelLine>, 3> kByKeyCount{{
    {66, {"\r\nCKD File Type: LT500 (loading 66 keys)", 66}},
    {48, {"\r\nCKD File Type: RK48 (loading 48 keys)", 48}},
    {24, {"\r\nCKD File Type: RK24 (loading 24 keys)", 24}},
}};
constexpr std::array<std::pair<const char*, ModelLine>, 2> kByModel{{
    {"Keyloom913", {"\r\nCKD File Type: 913 (loading 24 keys)", 24}},
    {"Keyloom912", {"\r\nCKD File Type: 912 (loading 35 keys)", 35}},
}};
constexpr ModelLine kUnknownModel{"\r\nCKD File Type: unknown (loading 24 keys)", 24};

ModelLine ModelOf(const definition::IniStore& store) {
    const int keys = store.ReadInteger("GLOBAL_PARAMETERS", "Number_Of_Keys", 0);
    // 35 is not in this table, so a file with Number_Of_Keys 35 gets its 35 keys only when
    // Model_Number is exactly "Keyloom912"; otherwise it counts as unknown, with 24.
    for (const auto& [count, line] : kByKeyCount) {
        if (keys == count) return line;
    }
    const std::string model = store.ReadString("GLOBAL_PARAMETERS", "Model_Number", "None");
    for (const auto& [name, line] : kByModel) {
        if (model == name) return line;
    }
    return kUnknownModel;
}

} // namespace

definition::DownloadImage MakeDownloaderImage() {
    definition::DownloadImage image(kRecordCount);
    image.globals.bytes = {0xE4, 0x01, 0x0A, 0xE0, 0x70, 0x80, 0x80, 0x80,
                           0x80, 0x02, 0x0B, 0x02, 0x03, 0x00, 0x00};
    return image;
}

int ReadCkdFile(const std::filesystem::path& path, definition::DownloadImage& image,
                std::vector<definition::LevelProblem>& problems, const ProgressFn& progress,
                std::string* refusal) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    const definition::IniStore store(path);
    // A file that cannot be read, or any other file, would load as all defaults and wipe the keypad.
    if (std::string problem = definition::DefinitionProblem(store); !problem.empty()) {
        progress("\r\nERROR: " + problem + ".");
        // The text is moved away here, so the progress line above has to be written first.
        if (refusal) *refusal = std::move(problem);
        return 0;
    }
    const ModelLine model = ModelOf(store);
    progress(model.text);
    problems = definition::BuildImage(image, store, kRecordCount, definition::kDownloaderBuildOptions);
    // Every entry that ModelOf can return has a count above 0, which leaves 0 free to mean
    // failure.
    return model.keys;
}

} // namespace keyloom::downloader
