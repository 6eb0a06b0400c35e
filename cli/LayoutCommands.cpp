// keyloom preview / keyloom layouts: what a computer with a given keyboard layout receives from a macro.
#include "cli/Cli.h"
#include "cli/CommandLine.h"
#include "cli/TerminalText.h"
#include "codes/MacroPreview.h"
#include "definition/CkdFile.h"
#include "definition/FlashImage.h"
#include "definition/IniStore.h"
#include "editor/main/LevelPreview.h"
#include "layouts/HostLayout.h"

#include <ostream>

namespace keyloom::cli {

namespace {

// Checks the numbers and the layout name before it opens the file. Everything is printed at the
// end, so a refused command leaves out empty.
int RunPreview(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {"--key", "--level", "--layout"}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    if (cl.positional().size() != 1)
        return Fail(io, "preview needs one .ckd file (see 'keyloom preview --help')");
    const auto keyText = cl.value("--key");
    const auto levelText = cl.value("--level");
    if (!keyText || !levelText) return Fail(io, "preview needs --key K and --level L");
    const auto key = ParseNumber(*keyText, 1, definition::kMaxKeys);
    if (!key) return Fail(io, "--key must be a key number from 1 to 48");
    const auto level = ParseNumber(*levelText, 1, 2);
    if (!level) return Fail(io, "--level must be 1 or 2");
    // Stays null when --layout is not given, which later means that the file decides. An unknown
    // name on the command line is an error, whereas an unknown name in the file only leads to a
    // warning.
    const layouts::HostLayout* chosen = nullptr;
    if (const auto name = cl.value("--layout")) {
        chosen = layouts::FindLayout(*name);
        if (!chosen) return Fail(io, "unknown layout '" + *name + "' (see 'keyloom layouts')");
    }

    const std::string& path = cl.positional()[0];
    const definition::IniStore store(path);
    // Tested before ReadDefinition, so a file that is no definition ends here instead of being
    // previewed as an empty one.
    if (const std::string problem = definition::DefinitionProblem(store); !problem.empty())
        return Fail(io, problem);
    definition::KeypadDefinition def;
    def.Clear();
    definition::ReadDefinition(def, store);

    // Collected while the preview is prepared and printed after the events, so the warnings form
    // the last lines of the output.
    std::vector<std::string> warnings;
    if (!chosen) {
        // Only the address is kept, so chosen refers to the layout itself and not to a copy.
        chosen = &layouts::LayoutOrDefault(def.Host_Keyboard_Layout);
        // A returned name that differs from the one in the file shows that the default was used. A
        // file that names no layout gets the default without a warning.
        if (!def.Host_Keyboard_Layout.empty() && chosen->name() != def.Host_Keyboard_Layout)
            warnings.push_back("The file names the layout " + TerminalText(def.Host_Keyboard_Layout) +
                               ", which keyloom does not know: shown for " + std::string(chosen->name()) +
                               ".");
    }
    // As the flash image gives the level to the keypad: from the file's text.
    const std::string section = definition::KeySectionName(*key - 1);
    // The last argument tells whether level 2 has no codes, and it is worked out even when level 1
    // is previewed. A missing entry reads as the default "" and so counts as empty.
    const definition::StoredLevel stored =
        definition::StoredLevelOf(store.ReadString(section, definition::LevelKeys(*level).codes, ""),
                                  def.keys[*key - 1].MacroMode(*level), *level,
                                  store.ReadString(section, definition::LevelKeys(2).codes, "").empty());
    // A problem in the stored level becomes a warning, not a failure: the preview still runs on
    // what StoredLevelOf returned. The key is passed zero-based here too.
    if (stored.problem)
        warnings.push_back(definition::DescribeLevelProblem({*key - 1, *level, *stored.problem}));

    const codes::MacroPreview preview =
        codes::PreviewMacro(editor::PreviewInputOf(stored, def.globals), *chosen);

    io.out << "layout\t" << chosen->name() << "\t" << chosen->description() << "\n";
    // The typed text comes from the file and may hold tabs or line breaks. TerminalText turns
    // control characters into visible codes, which keeps one record on one line with its columns
    // intact.
    io.out << "text\t" << TerminalText(preview.text) << "\n";
    io.out << "time\t" << preview.totalMs << " ms\n";
    for (const codes::PreviewEvent& event : preview.events) {
        io.out << event.atMs << "\t" << codes::EventKindName(event.kind) << "\t" << event.name;
        // The typed column is written, even empty, when a note follows, so a note is always the
        // fifth field. An event with neither ends after its name, and one with only a note shows
        // two tabs in a row.
        if (!event.typed.empty() || !event.note.empty()) io.out << "\t" << TerminalText(event.typed);
        if (!event.note.empty()) io.out << "\t" << event.note;
        io.out << "\n";
    }
    // Warnings about the file and its layout come first, then those of the preview itself. They go
    // to out with the rest, and the exit status stays 0.
    warnings.insert(warnings.end(), preview.warnings.begin(), preview.warnings.end());
    for (const std::string& warning : warnings)
        io.out << "warning\t" << warning << "\n";
    return 0;
}

int RunLayouts(const std::vector<std::string>& words, Streams& io) {
    CommandLine cl(words, {}, {});
    if (!cl.ok()) return Fail(io, cl.error());
    // A stray word is refused instead of ignored, so "layouts de" does not pass for a filter.
    if (!cl.positional().empty())
        return Fail(io, "layouts takes no arguments (see 'keyloom layouts --help')");
    // The first column is the name that preview's --layout looks up, so it can be copied from here
    // as it stands.
    for (const layouts::HostLayout& layout : layouts::Layouts())
        io.out << layout.name() << "\t" << layout.description() << "\n";
    return 0;
}

} // namespace

const std::vector<Command>& LayoutCommands() {
    // Created once on the first call; later calls return the same table, so references to its rows
    // stay valid.
    static const std::vector<Command> commands{
        {"preview", "show what a computer receives from one level of one key",
         "FILE.ckd --key K --level L [--layout NAME]\n"
         "Plays the level as the keypad does (at the file's character pacing, with its delays) on a\n"
         "computer with the keyboard layout NAME (default: the one the file names, else us), with Caps\n"
         "Lock off and Num Lock on there. Prints, one a line and tab-separated:\n"
         "  layout NAME DESCRIPTION\n"
         "  text TEXT              what a text box holds afterwards\n"
         "  time N ms              how long it takes\n"
         "  MS KIND NAME [TYPED [NOTE]]\n"
         "                         each event from the key's press: down, up, press, delay, click,\n"
         "                         move, led, media, special, released (the keypad key), stop\n"
         "  warning TEXT           keys left held, Caps Lock, dead keys, AltGr, other layouts\n"
         "Text from the file shows control characters as \\xNN and a backslash as \\\\.\n"
         "  --key K        key number as shown in the editor, 1 to 48\n"
         "  --level L      1 or 2\n"
         "  --layout NAME  a name 'keyloom layouts' lists: us, de, fr, ch(fr), de(mac), ...",
         RunPreview},
        {"layouts", "list the keyboard layouts preview and the editor know",
         "\n"
         "Prints each layout by its xkeyboard-config name, a tab and its description, one a line.",
         RunLayouts},
    };
    return commands;
}

} // namespace keyloom::cli
