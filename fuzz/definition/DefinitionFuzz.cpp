// Any bytes as a .ckd file: the store, the reader and both builders must take them without harm, and
// what they produce must hold together.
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

// A name as it comes back from the file: line breaks inside it become spaces (they would start new
// lines), and blanks at its ends go.
std::string AsWritten(std::string name) {
    for (char& c : name) {
        if (c == '\r' || c == '\n') c = ' ';
    }
    const auto first = name.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const IniStore store("fuzz.ckd", bytes);

    KeypadDefinition definition;
    definition.Clear();
    const int model = ReadDefinition(definition, store);
    Check(model == 24 || model == 48);
    for (const KeyRecord& key : definition.keys) {
        Check(key.Length(1) <= kLevel1MaxBytes && key.Length(2) <= kSharedLevelMaxBytes);
    }

    DownloadImage editorImage;
    for (const LevelProblem& problem : BuildImage(editorImage, store, model)) {
        Check(problem.keyIndex >= 0 && problem.keyIndex < model && !DescribeLevelProblem(problem).empty());
    }
    CheckStream(editorImage, model);
    DownloadImage downloaderImage(kDownloaderBuildOptions.recordCount);
    BuildImage(downloaderImage, store, 66, kDownloaderBuildOptions);
    CheckStream(downloaderImage, 66);

    // Writing keeps the file readable as the same file.
    const std::string once = store.Serialize();
    IniStore again("fuzz.ckd", once);
    Check(again.encoding() == store.encoding());
    Check(again.Serialize() == once);

    // A definition written and read again is the definition.
    WriteDefinition(definition, again);
    KeypadDefinition reread;
    reread.Clear();
    Check(ReadDefinition(reread, again) == model);
    for (int i = 0; i < model; ++i) {
        const KeyRecord& a = definition.keys[i];
        const KeyRecord& b = reread.keys[i];
        Check(a.KeyType == b.KeyType && a.L1_AutoRepeat == b.L1_AutoRepeat &&
              a.L2_MacroMode == b.L2_MacroMode);
        Check(a.Level_1_Codes == b.Level_1_Codes && a.Level_2_Codes == b.Level_2_Codes);
        Check(AsWritten(a.Level_1_Name) == b.Level_1_Name && AsWritten(a.Level_2_Name) == b.Level_2_Name);
    }
    return 0;
}
