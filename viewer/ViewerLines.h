#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::viewer {

// The viewer's lines, packed one after another in one buffer: a line costs its text and one offset,
// so the list stays small however long a session runs.
class ViewerLines {
public:
    void Append(std::string_view line);
    void Clear();

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.empty(); }
    std::string_view operator[](std::size_t index) const;

private:
    std::string text_;
    std::vector<std::size_t> ends_;
};

// The lines as a text file: each line ended by CR LF.
std::string LinesAsCrLfText(const ViewerLines& lines);

// Typed text as a text file: each of its lines (split at LF, a CR before it dropped) ended by CR LF.
// A final line break ends the last line rather than starting an empty one; empty text stays empty.
std::string TextAsCrLfText(std::string_view text);

} // namespace keyloom::viewer
