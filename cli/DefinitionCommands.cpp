// keyloom bin / keyloom decode: the editor's flash image and macro decoding, without the window.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/TerminalText.h"
#include "codes/MacroDecoder.h"
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/IniStore.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace keyloom::cli {

namespace fs = std::filesystem;
using definition::KeypadDefinition;

namespace {

// The definition a user names, read once; nothing (and the status) when it is missing, unreadable or
// no definition: ReadDefinition would take any of those for an empty definition.
std::optional<definition::IniStore> ReadDefinitionFile(Streams& io, const std::string& path, int& status) {
    // Refuses a directory or other special file here. A path that does not exist passes this test
    // and goes on to DefinitionProblem.
    std::error_code ec;
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        status = Fail(io, path + " is not a file");
        return std::nullopt;
    }
    definition::IniStore store(path);
    if (const std::string problem = definition::DefinitionProblem(store); !problem.empty()) {
        status = Fail(io, problem);
        return std::nullopt;
    }
    return store;
}

// Checks the words, then the definition, and only then writes, so a refused command leaves no
// output file behind.
int RunBin(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {"-o", "--output"}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1) return Fail(io, "bin needs one .ckd file (see 'keyloom bin --help')");
    const std::string ckd = cl.positional()[0];
    // Set by ReadDefinitionFile only when it returns nothing; with a store in hand it stays 0.
    int status = 0;
    const auto store = ReadDefinitionFile(io, ckd, status);
    if (!store) return status;

    // CommandLine treats the two spellings as separate options, so with "--output a.bin -o b.bin"
    // the image goes to a.bin: --output is looked at last, whatever the order of the words.
    fs::path out = definition::BinPathFor(ckd);
    if (auto o = cl.value("-o")) out = *o;
    if (auto o = cl.value("--output")) out = *o;

    // scratch is filled only to get the key count. WriteFlashImage is given the store itself, not
    // the parsed definition.
    KeypadDefinition scratch;
    const int keys = definition::ReadDefinition(scratch, *store);
    definition::DownloadImage image;
    std::vector<definition::LevelProblem> problems;
    std::string reason;
    switch (definition::WriteFlashImage(image, *store, out, keys, &problems, &reason)) {
    case definition::kFlashImageWritten:
        break;
    case definition::kFlashImageIsDefinition:
        return Fail(io, "will not write the image over its own definition " + ckd +
                            ": name another file with -o OUT.bin");
    default:
        return Fail(io, "cannot write " + out.string() + ": " + reason);
    }
    // Level problems do not stop the image from being written. They go to err as warnings, and the
    // exit status stays 0.
    for (const auto& p : problems)
        io.err << "keyloom: warning: " << TerminalText(definition::DescribeLevelProblem(p)) << "\n";
    // The size is read back from the file on disk, so this line has to come after the successful
    // write.
    io.out << "Wrote " << TerminalText(out.string()) << " (" << keys << " keys, " << fs::file_size(out)
           << " bytes)\n";
    return 0;
}

// Both numbers are checked before the file is opened, so a bad --key is reported even when the
// file is bad too.
int RunDecode(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {"--key", "--level"}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1)
        return Fail(io, "decode needs one .ckd file (see 'keyloom decode --help')");
    auto keyText = cl.value("--key");
    auto levelText = cl.value("--level");
    if (!keyText || !levelText) return Fail(io, "decode needs --key K and --level L");
    // Keys are counted from 1 on the command line and from 0 in def.keys; the range check here
    // keeps the index *key - 1 inside the array. The message spells out the upper limit and has to
    // follow kMaxKeys.
    auto key = ParseNumber(*keyText, 1, definition::kMaxKeys);
    if (!key) return Fail(io, "--key must be a key number from 1 to 48");
    auto level = ParseNumber(*levelText, 1, 2);
    if (!level) return Fail(io, "--level must be 1 or 2");
    int status = 0;
    const auto store = ReadDefinitionFile(io, cl.positional()[0], status);
    if (!store) return status;

    KeypadDefinition def;
    def.Clear();
    definition::ReadDefinition(def, *store);
    codes::MacroDecoder decoder;
    // Decode comes before Cells, which lists what this call found. "--key 3 --level 2" reads
    // keys[2].Codes(2): the key is shifted to a zero-based index, the level is passed as given.
    const int length = decoder.Decode(def.keys[*key - 1].Codes(*level));
    // The code table's own texts: nothing from the file reaches the terminal, so they need no escaping
    // (which would double the backslash key's name).
    for (const auto& cell : decoder.Cells())
        io.out << cell.codeText << "\t" << cell.name << "\n";
    io.out << "length " << length << "\n";
    return 0;
}

} // namespace

const std::vector<Command>& DefinitionCommands() {
    // Built on the first call and kept until the program ends, so the returned reference and the
    // literals it points to stay valid for callers.
    static const std::vector<Command> commands{
        {"bin", "write the flash image (.bin) of a .ckd definition",
         "FILE.ckd [-o OUT.bin]\n"
         "Writes the keypad's flash image for the definition, as the editor does when it saves.\n"
         "The key count is the editor's: 48 when the file says Number_Of_Keys=48 or does not say it\n"
         "(unless its Model_Number is Keyloom913), else 24. A file without a [GLOBAL_PARAMETERS] or\n"
         "[KEYn] section is refused, as is an output that is the file itself.\n"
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
