#pragma once

#include <climits>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace keyloom::definition {

// The one error that travels as an exception: a file the system refuses to write.
// what() is "Unable to write to " followed by the path; reason() is the system's word for why.
class IniWriteError : public std::runtime_error {
public:
    explicit IniWriteError(const std::filesystem::path& path, std::string reason = {});
    const std::filesystem::path& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::filesystem::path path_;
    std::string reason_;
};

enum class TextEncoding { Utf8, Utf8WithBom, Windows1252 };

// INI file held in memory: read once when opened, written whole by Commit through a temporary file in
// the same folder that is flushed and renamed over the old file, so a failed save leaves the old file
// whole. Section and key names match without regard to ASCII letter case; lines, keys and sections the
// writer does not touch come out exactly as they were read (every line ends in CR LF when written; LF
// alone is read as a line end too). Text in and out is UTF-8; the file keeps its own encoding (UTF-8
// when its bytes are valid UTF-8 with a character past ASCII or a byte-order mark, else Windows-1252,
// which plain ASCII files and new files get, as the editor has always written them), except that text
// Windows-1252 cannot hold makes it UTF-8 without a byte-order mark. Where a section
// or a key appears twice, the first one is read and written; the others are kept as they are.
class IniStore {
public:
    // A missing file is an empty store. A file that exists but cannot be read, or is larger than any
    // definition (kMaxFileSize), is also read as empty, with readError() set, and Commit refuses to
    // replace it.
    explicit IniStore(std::filesystem::path path);
    // Reads the bytes of a file already in memory (for tests and fuzzing); Commit writes to path.
    IniStore(std::filesystem::path path, std::string_view fileBytes);

    static constexpr std::size_t kMaxValueLength = 2047;
    // Real definitions and settings files are a few kilobytes.
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    // The value after '=', blanks at both ends removed, cut at 2047 characters; def when missing.
    std::string ReadString(std::string_view section, std::string_view key, std::string_view def) const;
    // Decimal, or hexadecimal after "0x" or "$"; def for a missing key or any other text.
    std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const;
    bool HasSection(std::string_view section) const;
    // The name of each section, the first of each name once, in file order.
    std::vector<std::string_view> SectionNames() const;

    // An existing key is replaced in place, a new key goes to the end of its section, a new section
    // to the end of the file.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);

    // Writes the file when anything was written (or always, with force). Throws IniWriteError.
    void Commit(bool force = false);

    // The whole file as it would be written.
    std::string Serialize() const;
    // A Windows-1252 file is written as UTF-8 once it holds a character the code page cannot: the
    // reader takes both, and nothing the user typed turns into '?'.
    TextEncoding EncodingToWrite() const;

    const std::filesystem::path& path() const { return path_; }
    TextEncoding encoding() const { return encoding_; }
    bool exists() const { return exists_; }
    bool readError() const { return readError_; }
    bool tooLarge() const { return tooLarge_; }
    bool modified() const { return modified_; }

private:
    // ASCII case-insensitive hashing and comparison of names, for lookups by string_view.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct NameEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    using NameIndex = std::unordered_map<std::string, std::size_t, NameHash, NameEqual>;

    // A line is a span of text_ (as read, decoded to UTF-8, without its line end): a hostile file of
    // millions of short lines must not take many times its size.
    static constexpr std::uint32_t kNoValue = UINT32_MAX;
    static constexpr std::uint16_t kLongKey = UINT16_MAX; // keyLength of a key too long to note
    struct Line {
        std::uint32_t start = 0;
        std::uint32_t size = 0;
        std::uint32_t valueStart = kNoValue; // for a key line: the first character after '='
        std::uint16_t keyLength = 0;         // for a key line: the key's length, blanks removed
        std::uint16_t repeats = 0;           // an empty line stands for this many more after it
    };
    // A section's keys are found by walking its lines: a section holds a few keys, and a hostile one
    // with millions costs no more than its lines.
    struct Section {
        std::vector<Line> lines; // the header line first, except in the part before any header
    };
    void Parse(std::string_view bytes);
    std::string_view TextOf(const Line& line) const;
    // Appends "key=value" (the value on one line) to text_.
    Line AddKeyLine(std::string_view key, std::string_view value);
    Section& AddSection(std::string name, Line header);
    std::string_view KeyOf(const Line& line) const;
    // The index of the section's first line with this key; npos when none.
    std::size_t FindKey(const Section& section, std::string_view key) const;
    const Line* Find(std::string_view section, std::string_view key) const;

    std::filesystem::path path_;
    std::string text_;              // every line's text; a line written anew goes to its end
    std::vector<Section> sections_; // sections_[0] holds the lines before the first section header
    NameIndex sectionIndex_;        // the first section of each name
    TextEncoding encoding_ = TextEncoding::Windows1252;
    bool byteOrderMark_ = false; // the file began with one
    bool exists_ = false;
    bool readError_ = false;
    bool tooLarge_ = false;
    bool modified_ = false;
};

} // namespace keyloom::definition
