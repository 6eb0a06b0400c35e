// Any bytes as a .ckd file: the store, the reader and both builders must take them without harm, and
// what they produce must hold together. Writing a definition back is definition_write_fuzz's.
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/IniStore.h"

#include <cstdlib>
#include <string>
#include <string_view>

using namespace keyloom::definition;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// The stream's size follows from the length bytes alone.
void CheckStream(const DownloadImage& image, int n) {
    std::size_t expected = kGlobalsSize + 1;
    for (int i = 0; i < n; ++i) {
        const DownloadKey& key = image.keys[static_cast<std::size_t>(i)];
        Check(key.level1Length() <= kLevel1AreaSize && key.level2Length() <= kLevel2AreaSize);
        expected += 8 + key.level1Length() + key.level2Length();
    }
    const auto stream = image.Stream(n);
    Check(stream.size() == expected && stream.back() == kEndByte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniStore store("fuzz.ckd", bytes);

    // Reused from input to input: fresh large objects each time would cost more than the checks.
    static KeypadDefinition definition;
    static DownloadImage editorImage;
    static DownloadImage downloaderImage(kDownloaderBuildOptions.recordCount);
    definition.Clear();
    const int model = ReadDefinition(definition, store);
    Check(model == 24 || model == 48);
    for (const KeyRecord& key : definition.keys) {
        Check(key.Length(1) <= kLevel1MaxBytes && key.Length(2) <= kSharedLevelMaxBytes);
    }

    for (const LevelProblem& problem : BuildImage(editorImage, store, model)) {
        Check(problem.keyIndex >= 0 && problem.keyIndex < model && !DescribeLevelProblem(problem).empty());
    }
    CheckStream(editorImage, model);
    BuildImage(downloaderImage, store, 66, kDownloaderBuildOptions);
    CheckStream(downloaderImage, 66);

    // Writing keeps the file readable as the same file.
    const std::string once = store.Serialize();
    IniStore again("fuzz.ckd", once);
    Check(again.encoding() == store.encoding());
    Check(again.Serialize() == once);
    return 0;
}
