/*
 * Packs lines into one string with their end offsets, and builds the CR LF texts for saving.
 */
#include "viewer/ViewerLines.h"

namespace keyloom::viewer {

void ViewerLines::Append(std::string_view line) {
    text_ += line;
    // Appending "ab", "" and "c" stores 2, 2, 3, so an empty line still counts.
    ends_.push_back(text_.size());
}

void ViewerLines::Clear() {
    // Give the memory back: a cleared list may have held millions of lines.
    std::string().swap(text_);
    std::vector<std::size_t>().swap(ends_);
}

// The index must be below size(); the view points into the buffer, so a later Append or Clear can
// invalidate it.
std::string_view ViewerLines::operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
}

std::string LinesAsCrLfText(const ViewerLines& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += lines[i];
        out += "\r\n";
    }
    return out;
}

std::string TextAsCrLfText(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // With no LF left, end is npos and substr takes the whole rest.
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += line;
        out += "\r\n";
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return out;
}

} // namespace keyloom::viewer
