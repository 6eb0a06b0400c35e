// keyloom bin / keyloom decode: the editor's flash image and macro decoding, without the window.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/SafeFile.h"
#include "editor/codes/MacroDecoder.h"

#include <filesystem>
#include <ostream>

namespace keyloom::cli {

namespace fs = std::filesystem;
using definition::KeypadDefinition;

namespace {

// ReadDefinition takes a missing file for an empty definition; a user naming a file means that file.
bool CheckReadable(Streams& io, const std::string& path, int& status) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        status = Fail(io, fs::exists(path, ec) ? path + " is not a file" : "cannot find " + path);
        return false;
    }
    std::string bytes;
    if (!definition::ReadWholeFile(path, bytes)) {
        status = Fail(io, "cannot read " + path);
        return false;
    }
    return true;
}

int RunBin(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {"-o", "--output"}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1) return Fail(io, "bin needs one .ckd file (see 'keyloom bin --help')");
    const std::string ckd = cl.positional()[0];
    int status = 0;
    if (!CheckReadable(io, ckd, status)) return status;

    fs::path out = definition::BinPathFor(ckd);
    if (auto o = cl.value("-o")) out = *o;
    if (auto o = cl.value("--output")) out = *o;

    KeypadDefinition scratch;
    const int keys = definition::ReadDefinition(scratch, ckd);
    definition::DownloadImage image;
    std::vector<definition::LevelProblem> problems;
    if (definition::WriteFlashImage(image, ckd, out, keys, &problems) != definition::kFlashImageWritten) {
        return Fail(io, "cannot write " + out.string());
    }
    for (const auto& p : problems)
        io.err << "keyloom: warning: " << definition::DescribeLevelProblem(p) << "\n";
    io.out << "Wrote " << out.string() << " (" << keys << " keys, " << fs::file_size(out) << " bytes)\n";
    return 0;
}

int RunDecode(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {"--key", "--level"}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1)
        return Fail(io, "decode needs one .ckd file (see 'keyloom decode --help')");
    auto keyText = cl.value("--key");
    auto levelText = cl.value("--level");
    if (!keyText || !levelText) return Fail(io, "decode needs --key K and --level L");
    auto key = ParseNumber(*keyText, 1, definition::kMaxKeys);
    if (!key) return Fail(io, "--key must be a key number from 1 to 48");
    auto level = ParseNumber(*levelText, 1, 2);
    if (!level) return Fail(io, "--level must be 1 or 2");
    const std::string ckd = cl.positional()[0];
    int status = 0;
    if (!CheckReadable(io, ckd, status)) return status;

    KeypadDefinition def;
    def.Clear();
    definition::ReadDefinition(def, ckd);
    codes::MacroDecoder decoder;
    const int length = decoder.Decode(def.keys[*key - 1].Codes(*level));
    for (const auto& cell : decoder.Cells())
        io.out << cell.codeText << "\t" << cell.name << "\n";
    io.out << "length " << length << "\n";
    return 0;
}

} // namespace

const std::vector<Command>& DefinitionCommands() {
    static const std::vector<Command> commands{
        {"bin", "write the flash image (.bin) of a .ckd definition",
         "FILE.ckd [-o OUT.bin]\n"
         "Writes the keypad's flash image for the definition, as the editor does when it saves.\n"
         "The key count is 48 when the file says Number_Of_Keys=48, else 24.\n"
         "  -o, --output OUT.bin   where to write (default: FILE.bin beside the definition)",
         RunBin},
        {"decode", "list the codes of one level of one key",
         "FILE.ckd --key K --level L\n"
         "Prints one line per code (code text, a tab, the name), then 'length N', the bytes decoded\n"
         "(0 when the level is empty or holds a byte that is no code).\n"
         "  --key K     key number as shown in the editor, 1 to 48\n"
         "  --level L   1 or 2",
         RunDecode},
    };
    return commands;
}

} // namespace keyloom::cli
