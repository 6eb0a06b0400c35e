/*
 * Builds the title and the text of the help window from a constant table and the program's file
 * name. HelpText walks the table in order and gives each section a heading, a line of dashes and
 * its body, so the order of the entries is the order on the page. Both functions return a fresh
 * string and keep nothing between calls.
 */
#include "viewer/ViewerWindow.h"

#include "platform/services/PlatformWords.h"
#include "platform/services/ProgramNames.h"

namespace keyloom::viewer {

namespace {

struct HelpSection {
    const char* heading; // nullptr: the program's own notes, headed by its file name
    const char* body;
};

// Adjacent literals join into one string, so a source line that ends inside a sentence needs its
// own trailing space.
constexpr HelpSection kHelpSections[] = {
    {nullptr,
     "Scanscope shows the codes of the common keys and of the mouse buttons. It must have the input "
     "focus to see them. All columns start in hexadecimal.\n"
     "\n"
     "AT Code: the code exactly as it leaves a keyboard. A standard key sends a one-byte make code when "
     "it goes down (the 'a' key: 1C) and F0 followed by that byte when it comes up (F0 1C). An extended "
     "key makes with E0 and a second byte (keypad Enter: E0 5A) and breaks with E0 F0 and that byte "
     "(E0 F0 5A).\n"
     "\n"
     "Key: the virtual key (\"Win\") code, often the ASCII code of the key, in hexadecimal or decimal.\n"
     "\n"
     "Comments: the character the key types, if it has one; otherwise the key's description and its "
     "VK_ code.\n"
     "\n"
     "Scanscope is an ordinary program: it does not take the keyboard over, so some keys are shown only "
     "in part or not at all: LWin, RWin, PrintScreen, Alt-Tab, Pause."},
    {"Mouse Notes:",
     "Mouse clicks are listed only while the option at the bottom of the window is ON. All five buttons "
     "are reported while the window has the focus. Rest the pointer near the option panels below the "
     "list to keep it still while you click."},
    {"Keyloom Notes:",
     "The commonest fault in a keypad macro is a stuck key: a modifier whose break code is missing, or "
     "a wrong mode. Press and release that key on the ordinary keyboard, or unplug and replug the "
     "keyboards, to free it. A reboot is needed only in extreme cases."},
};

} // namespace

std::string HelpTitle() {
    return "About Korvell " + platform::ProgramFileName(platform::kScanscopeName);
}

std::string HelpText() {
    std::string text;
    for (const HelpSection& section : kHelpSections) {
        const std::string heading = section.heading
                                        ? std::string(section.heading)
                                        : platform::ProgramFileName(platform::kScanscopeName) + " Notes:";
        // Goes before each section but the first, so the text has no blank lines at its top.
        if (!text.empty()) text += "\n\n";
        // The underline is as long as the heading: "Mouse Notes:" has 12 characters and gets 12
        // dashes. size() counts bytes, so headings in the table should stay plain ASCII.
        text += heading + '\n' + std::string(heading.size(), '-') + "\n" + section.body;
    }
    return text;
}

} // namespace keyloom::viewer
