/*
 * Turns the calls meant for a window into terminal lines. Pieces of text gather in line_ through
 * Feed until a line break or the end of the piece, and EmitLine then rewords, escapes and prints
 * them. The progress bar lives on the error stream, so it is taken away before a line is printed
 * and drawn again after it. Messages and dialogs go through Say, which first ends a line still
 * being held. The first problem recorded is kept and takes precedence when Reason is asked why a
 * command failed.
 */
#include "cli/TerminalView.h"

#include "cli/TerminalText.h"
#include "downloader/app/DialogTexts.h"

#include <istream>
#include <ostream>
#include <string_view>
#include <utility>

namespace keyloom::cli {

namespace {

constexpr int kBarWidth = 40;

// One line for a text of the window: its line breaks (CR LF, or a lone CR) become blanks.
std::string OneLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // A blank is added only after something that is not a blank, so "a\r\n\r\nb" becomes
            // "a b" and breaks at the start vanish.
            if (!out.empty() && out.back() != ' ') out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// The window's words for its buttons, and what to do instead on a terminal.
constexpr std::pair<std::string_view, std::string_view> kTerminalWords[] = {
    {"Click \"Connect\" to find it.", "Run 'keyloom devices' to find it."},
    {"click \"Connect\" again to retry", "run the command again to retry"},
    {"click \"Connect\"", "run the command again"},
    {"(click Options)", "(add --mode drive)"},
    {"(the Keypad box says how to fix that)", "(the lines above say how to fix that)"},
    {"Success! Click \"Download\" again to upgrade your device.", "Success! The upgrade follows."},
    {"Use the \"Connect via PRG\" button here or the \"Connect\" button on the main page to locate",
     "Press Enter here (or run the command again) to locate"},
    {"Click the \"Download\" button here or on the main page.  The file will be sent to the keypad.",
     "The file is then sent to the keypad."},
    {"You can click the \"Show Folders\" button to open your folders.",
     "With --mode drive the file named is copied for you."},
    {"Click the corresponding button for that image.", "Then use the --mode that matches it (see below)."},
};

// The rows apply in table order, each to the result of the rows before. A longer phrase must
// therefore stand before a shorter one that it contains: with the two "click "Connect"" rows
// swapped, the retry text would read "run the command again again to retry". The search resumes
// behind each replacement, so a replacement is not searched again for the same phrase.
std::string InTerminalWords(std::string line) {
    for (const auto& [window, terminal] : kTerminalWords) {
        for (std::size_t at = line.find(window); at != std::string::npos;
             at = line.find(window, at + terminal.size()))
            line.replace(at, window.size(), terminal);
    }
    return line;
}

} // namespace

TerminalView::TerminalView(Streams& io, bool yes) : io_(io), yes_(yes) {}

TerminalView::~TerminalView() {
    // Prints a Keypad line that is still held. The streams must outlive the view, as this writes
    // to them.
    Finish();
}

void TerminalView::AppendProgress(const std::string& text) {
    Feed(text);
}

void TerminalView::SetKeypadText(const std::string& text) {
    // Each detection sets the box anew; the same words again are no news.
    if (text == keypad_) return;
    keypad_ = text;
    // Ends the held last line of the former Keypad text, so the new text does not run on from it;
    // prints nothing when no line is held.
    Feed("\n");
    Feed(text, true);
}

void TerminalView::AppendKeypadText(const std::string& text) {
    // Keeps the whole content of the box for the comparison in SetKeypadText: after "A" and an
    // appended "B", setting "A" again is a change and is printed.
    keypad_ += text;
    Feed(text, true);
}

void TerminalView::AppendFileLine(const std::string& line) {
    std::string_view text = line;
    // Only the line end at the very end counts. For "a\rb\r\n" the text "a\rb" goes to line_
    // unsplit and prints as a\x0Db. Without a line end Feed gets an empty text and still prints
    // the line.
    const std::size_t end = text.ends_with("\r\n") ? 2 : text.ends_with('\n') ? 1 : 0;
    // What lies before the line end stays on the line, where EmitLine escapes its breaks.
    line_.append(text.substr(0, text.size() - end));
    Feed(std::string(text.substr(text.size() - end)));
}

void TerminalView::Feed(const std::string& text, bool holdLastLine) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            // Empty lines are dropped. This also covers a CR LF split over two calls: the CR ends
            // the line, and the LF then finds nothing to print.
            if (!line_.empty()) EmitLine(line_);
            line_.clear();
        } else {
            line_.push_back(c);
        }
    }
    // Each text is shown when it comes, not when the next one starts; but the Keypad box's last line
    // waits, as the model ("(Model RK48).") may follow on it.
    if (holdLastLine) return;
    if (!line_.empty()) EmitLine(line_);
    line_.clear();
}

// Must leave line_ alone, since Feed passes it by reference and clears it only afterwards.
void TerminalView::EmitLine(const std::string& text) {
    const std::string line = InTerminalWords(text);
    ClearBar();
    io_.out << TerminalText(line) << "\n";
    // The bar goes to another stream, so the line has to be out before the bar is drawn again, or
    // the two could appear in the wrong order.
    io_.out.flush();
    DrawBar();
}

void TerminalView::Say(const std::string& line) {
    Feed("\n");
    // Goes past Feed's splitting, so a line break inside the line would show as an escape; callers
    // with longer texts pass them through OneLine first.
    EmitLine(line);
}

void TerminalView::Finish() {
    if (!line_.empty()) EmitLine(line_);
    line_.clear();
    // Comes after EmitLine, which draws the bar again. Zeroing both numbers then keeps later lines
    // from bringing the bar back.
    ClearBar();
    maximum_ = position_ = 0;
}

void TerminalView::SetProgressMaximum(int maximum) {
    maximum_ = maximum;
    // As a progress bar of the window, a position past the new maximum resets the bar.
    if (position_ > maximum_) position_ = 0;
    // Position 0 means no bar. A maximum of 0 ends here too, as it has just reset a positive
    // position.
    if (position_ == 0) {
        ClearBar();
    } else {
        DrawBar();
    }
}

void TerminalView::SetProgressPosition(int position) {
    position_ = position;
    if (position_ == 0) {
        ClearBar();
    } else {
        DrawBar();
    }
}

void TerminalView::Repaint() {
    io_.out.flush();
}

void TerminalView::DrawBar() {
    if (!io_.errIsTerminal || maximum_ <= 0 || position_ <= 0) return;
    // The bar fills in whole steps, rounded down: 30 of 120 gives 10 of the 40 places. The limit
    // to maximum_ keeps the count of blanks below from going negative when a step passes the
    // maximum.
    const int filled = std::min(position_, maximum_) * kBarWidth / maximum_;
    // The carriage return makes each drawing overwrite the last one, and the closing sequence
    // erases what a longer one left behind, as when "9/100" follows "10/100".
    io_.err << "\r[" << std::string(filled, '#') << std::string(kBarWidth - filled, ' ') << "] " << position_
            << "/" << maximum_ << "\x1b[K";
    io_.err.flush();
    barShown_ = true;
}

void TerminalView::ClearBar() {
    // barShown_ is set only in DrawBar, which asks for a terminal, so a redirected error stream
    // gets no control sequences from here.
    if (!barShown_) return;
    io_.err << "\r\x1b[K";
    io_.err.flush();
    barShown_ = false;
}

void TerminalView::ShowMessage(const std::string& text, const std::string& title, platform::BoxIcon) {
    Say(title + ": " + OneLine(text));
}

bool TerminalView::AskYesNo(const std::string& text, const std::string& title) {
    const std::string question = title + ": " + OneLine(text);
    if (yes_) {
        Say(question + " yes (--yes)");
        return true;
    }
    if (!io_.inIsTerminal) {
        // With nobody to ask, the question is still printed for the record, and the answer is no
        // with a reason that names --yes.
        Say(question);
        Problem("this needs an answer: \"" + OneLine(text) + "\"; add --yes, or run it on a terminal");
        return false;
    }
    Feed("\n");
    ClearBar();
    // Prompts on the error stream, so the question is seen even when the output is redirected. It
    // does not pass through EmitLine and so needs its own rewording and escaping.
    io_.err << TerminalText(InTerminalWords(question)) << " [y/N] ";
    io_.err.flush();
    std::string answer;
    // At the end of input the answer stays empty, which counts as no, as does anything but the
    // five spellings below.
    std::getline(io_.in, answer);
    const bool agreed =
        answer == "y" || answer == "Y" || answer == "yes" || answer == "Yes" || answer == "YES";
    if (!agreed) Problem("declined: \"" + OneLine(text) + "\"");
    return agreed;
}

void TerminalView::ShowDownloadFailedDialog() {
    Say(std::string(downloader::kDownloadFailTitle));
    Say(std::string(downloader::kDownloadFailHeading) + " " + downloader::kDownloadFailText);
    Say("Keypads with a PRG switch: keyloom download FILE.ckd --mode prg");
    Say("Keypads with a flash drive switch: keyloom download FILE.bin --mode drive");
}

void TerminalView::ShowTModeDialog() {
    Say(std::string(downloader::kTModeTitle) + ": " + downloader::kTModeHeading);
    for (const char* step : downloader::kTModeSteps)
        Say(step);
    // Runs only after the steps are printed. The command may leave it unset, and calling an empty
    // std::function would throw.
    if (onTModeDialog) onTModeDialog();
}

void TerminalView::ShowFlashDriveDialog() {
    Say(std::string(downloader::kFlashDriveTitle) + ": " + downloader::kFlashDriveHeading);
    for (const char* step : downloader::kFlashDriveSteps)
        Say(step);
    if (onFlashDriveDialog) onFlashDriveDialog();
}

void TerminalView::Problem(const std::string& reason) {
    // The first reason stays, so a later failure that follows from it does not hide the cause.
    if (problem_.empty()) problem_ = InTerminalWords(reason);
}

std::string TerminalView::Reason(const std::string& resultReason, const std::string& fallback) const {
    if (!problem_.empty()) return problem_;
    if (!resultReason.empty()) return InTerminalWords(OneLine(resultReason));
    return fallback;
}

} // namespace keyloom::cli
