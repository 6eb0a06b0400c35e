// Any bytes as a .ckd file, then the definition read from it written back into it: read again, it is
// the same definition, whatever else the file held. Kept apart from definition_fuzz so that each runs
// thousands of inputs a second.
#include "definition/CkdFile.h"
#include "definition/IniStore.h"

#include <cstdlib>
#include <string>
#include <string_view>

using namespace keyloom::definition;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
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
    IniStore store("fuzz.ckd", std::string_view(reinterpret_cast<const char*>(data), size));
    // Reused from input to input: fresh large objects each time would cost more than the checks.
    static KeypadDefinition definition;
    static KeypadDefinition reread;
    definition.Clear();
    const int model = ReadDefinition(definition, store);

    WriteDefinition(definition, store);
    reread.Clear();
    Check(ReadDefinition(reread, store) == model);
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
