// The example definitions the editor copies into a new data folder: each reads as the model and device
// type it is meant for, and is exactly what our writer writes for it.
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/SafeFile.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace keyloom::editor::test {
namespace {

namespace fs = std::filesystem;

struct Example {
    const char* name;
    int keys;
    int deviceType;
    int keysWithCodes;
};

const Example kExamples[] = {{"DefaultRK24.ckd", 24, 11, 24},
                             {"DefaultRK48.ckd", 48, 11, 48},
                             {"MultiMediaKeys.ckd", 24, 11, 21},
                             {"MouseClicks.ckd", 24, 12, 22}};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, ReadAsMeantAndWrittenByOurWriter) {
    const Example& e = GetParam();
    const fs::path file = fs::path(KEYLOOM_TEST_DATA) / "../../resources/Examples/Macro_Files" / e.name;
    definition::KeypadDefinition read;
    read.Clear();
    ASSERT_EQ(definition::ReadDefinition(read, file), e.keys);
    EXPECT_EQ(read.globals.USB_Device_Type, e.deviceType);
    int withCodes = 0;
    for (int key = 0; key < e.keys; ++key)
        withCodes += read.keys[key].Length(1) > 0;
    EXPECT_EQ(withCodes, e.keysWithCodes);

    std::string pattern = (fs::temp_directory_path() / "keyloom-example-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path copy = fs::path(pattern) / e.name;
    definition::WriteDefinition(read, copy);
    std::string original, rewritten;
    ASSERT_TRUE(definition::ReadWholeFile(file, original));
    ASSERT_TRUE(definition::ReadWholeFile(copy, rewritten));
    EXPECT_EQ(rewritten, original);

    // Every level reaches the keypad: none is sent empty.
    definition::DownloadImage image;
    EXPECT_TRUE(definition::BuildImage(image, file, e.keys).empty());
    fs::remove_all(pattern);
}

INSTANTIATE_TEST_SUITE_P(Editor, Examples, ::testing::ValuesIn(kExamples), [](const auto& p) {
    std::string name = p.param.name;
    return name.substr(0, name.find('.'));
});

} // namespace
} // namespace keyloom::editor::test
