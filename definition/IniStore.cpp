/*
 * Holds an INI file as one growing UTF-8 text plus sections of line spans that point into it by
 * offset. The constructors read the bytes and Parse decodes and splits them; lookups go from the
 * section index to a walk over that section's lines. A write appends new text at the end of text_
 * and swaps or inserts a span, so existing offsets stay right and untouched lines keep their text.
 * Serialize walks the spans in order and encodes them, and Commit replaces the file with the
 * result, refusing when the file could not be read.
 */
#include "definition/IniStore.h"

#include "definition/SafeFile.h"
#include "definition/TextCodec.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace keyloom::definition {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// The same as a table: name matching runs for every key looked up, without a branch per character.
constexpr std::array<char, 256> kLowerAscii = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = LowerAscii(static_cast<char>(c));
    return table;
}();

// The cast comes first because char may be signed: a byte such as 0xC3 could otherwise index
// before the table. Bytes past ASCII map to themselves, so É and é stay different names.
char Lower(char c) {
    return kLowerAscii[static_cast<unsigned char>(c)];
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Cuts UTF-8 text after maxCharacters characters.
std::string_view CutCharacters(std::string_view text, std::size_t maxCharacters) {
    if (text.size() <= maxCharacters) return text;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) are not counted, so the cut falls between whole
        // characters: with a limit of 2, "aéb" counts a and é, then stops at b and keeps 3 bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == maxCharacters) {
            return text.substr(0, i);
        }
    }
    return text;
}

// Decimal with an optional sign, or hexadecimal after "0x" or "$" (up to 32 bits, taken as two's
// complement); anything else, including a value out of range, is not an integer.
bool ParseInteger(std::string_view s, std::int32_t& value) {
    const char* end = s.data() + s.size();
    std::from_chars_result result{};
    // A bare "0x" fails the size test and goes to the decimal branch, where the x left over after
    // 0 rejects it.
    if (s.size() > 2 && s[0] == '0' && LowerAscii(s[1]) == 'x') {
        s.remove_prefix(2);
    } else if (s.size() > 1 && s[0] == '$') {
        s.remove_prefix(1);
    } else {
        // from_chars takes a minus but no plus, so the plus is dropped here; "+-5" keeps it and is
        // rejected.
        if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
        result = std::from_chars(s.data(), end, value);
        return result.ec == std::errc{} && result.ptr == end && !s.empty();
    }
    std::uint32_t bits = 0;
    result = std::from_chars(s.data(), end, bits, 16);
    if (result.ec != std::errc{} || result.ptr != end) return false;
    // "0xFFFFFFFF" gives -1; a value that needs more than 32 bits was rejected above.
    value = static_cast<std::int32_t>(bits);
    return true;
}

// A value goes on one line: line breaks in it would start new lines (and could forge keys).
void AppendValue(std::string& out, std::string_view value) {
    const std::size_t at = out.size();
    if (IsAscii(value)) {
        out.append(value);
    } else {
        out += ToValidUtf8(value);
    }
    for (std::size_t i = at; i < out.size(); ++i) {
        if (out[i] == '\r' || out[i] == '\n') out[i] = ' ';
    }
}

} // namespace

IniWriteError::IniWriteError(const fs::path& path, std::string reason)
    : std::runtime_error("Unable to write to " + path.string()), path_(path), reason_(std::move(reason)) {}

std::size_t IniStore::NameHash::operator()(std::string_view name) const {
    // FNV-1a, of the width of size_t (32 bits in WebAssembly).
    constexpr bool kWide = sizeof(std::size_t) >= 8;
    constexpr auto kBasis = static_cast<std::size_t>(kWide ? 14695981039346656037ull : 2166136261ull);
    constexpr auto kPrime = static_cast<std::size_t>(kWide ? 1099511628211ull : 16777619ull);
    std::size_t hash = kBasis;
    // Folds case with the same Lower as NameEqual: names that compare equal must hash alike, or
    // the index would miss them.
    for (char c : name)
        hash = (hash ^ static_cast<unsigned char>(Lower(c))) * kPrime;
    return hash;
}

bool IniStore::NameEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

IniStore::IniStore(fs::path path) : path_(std::move(path)) {
    // The part before any header must exist before Parse, which adds lines to sections_.back();
    // named sections therefore start at index 1.
    sections_.emplace_back();
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    // Tested before ec, which may be set for a missing file too: that one is a new, empty store,
    // not an unreadable one.
    if (status.type() == fs::file_type::not_found) return;
    exists_ = true;
    std::string bytes;
    // A file that cannot even be looked at counts as unreadable too: better refuse a save than lose it.
    const ReadStatus read = ec ? ReadStatus::Unreadable : ReadFile(path_, bytes, kMaxFileSize);
    if (read != ReadStatus::Read) {
        readError_ = true;
        tooLarge_ = read == ReadStatus::TooLarge;
        return;
    }
    Parse(bytes);
}

IniStore::IniStore(fs::path path, std::string_view fileBytes) : path_(std::move(path)), exists_(true) {
    sections_.emplace_back();
    if (fileBytes.size() > kMaxFileSize) {
        readError_ = tooLarge_ = true;
        return;
    }
    Parse(fileBytes);
}

std::string_view IniStore::TextOf(const Line& line) const {
    return std::string_view(text_).substr(line.start, line.size);
}

IniStore::Section& IniStore::AddSection(std::string name, Line header) {
    // Keeps the entry of an earlier section of the same name, so lookups stay on the first; the
    // later one is still stored below and written back. The index is the place emplace_back is
    // about to fill.
    sectionIndex_.try_emplace(std::move(name), sections_.size());
    Section& section = sections_.emplace_back();
    section.lines.push_back(header);
    return section;
}

void IniStore::Parse(std::string_view bytes) {
    // The mark goes whatever follows it: left in, it would hide the first section. A file that has it
    // but is no UTF-8 is read in the code page and keeps the mark on write.
    byteOrderMark_ = bytes.starts_with(kByteOrderMark);
    if (byteOrderMark_) bytes.remove_prefix(kByteOrderMark.size());
    if (byteOrderMark_ && IsValidUtf8(bytes)) {
        encoding_ = TextEncoding::Utf8WithBom;
    } else if (!IsAscii(bytes) && IsValidUtf8(bytes)) {
        encoding_ = TextEncoding::Utf8;
    } else {
        encoding_ = TextEncoding::Windows1252;
    }
    // Line ends are the same bytes in both encodings, so the whole file is decoded at once.
    text_ = encoding_ == TextEncoding::Windows1252 && !IsAscii(bytes) ? Windows1252ToUtf8(bytes)
                                                                      : std::string(bytes);
    const std::string_view all(text_);
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t end = std::min(all.find('\n', at), all.size());
        std::string_view raw = all.substr(at, end - at);
        // Offsets fit 32 bits: the file is at most 16 MiB, and a Windows-1252 character takes at
        // most three bytes in UTF-8.
        Line line{static_cast<std::uint32_t>(at), 0, kNoValue};
        at = end + 1;
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        line.size = static_cast<std::uint32_t>(raw.size());

        const std::string_view trimmed = TrimBlanks(raw);
        const std::size_t close = trimmed.find(']');
        if (trimmed.starts_with('[') && close != std::string_view::npos) {
            // Blanks inside the brackets and text after them are left out of the name, but the
            // line keeps them: "[ Key 1 ] x" opens section "Key 1".
            AddSection(std::string(TrimBlanks(trimmed.substr(1, close - 1))), line);
            continue;
        }
        Section& section = sections_.back();
        // Runs of empty lines take one entry.
        if (raw.empty() && !section.lines.empty() && section.lines.back().size == 0 &&
            section.lines.back().repeats < UINT16_MAX) {
            // Three empty lines become one entry with repeats 2. A line of blanks has a size and
            // keeps its own entry, so it comes back as read.
            ++section.lines.back().repeats;
            continue;
        }
        const std::size_t equals = raw.find('=');
        // Lines starting with ';' and lines before the first header stay plain lines that no
        // lookup finds. The first '=' splits, so a value may hold more of them.
        if (equals != std::string_view::npos && !trimmed.starts_with(';') && &section != &sections_.front()) {
            const std::string_view key = TrimBlanks(raw.substr(0, equals));
            if (!key.empty()) {
                line.valueStart = static_cast<std::uint32_t>(equals + 1);
                line.keyLength = static_cast<std::uint16_t>(std::min<std::size_t>(key.size(), kLongKey));
            }
        }
        section.lines.push_back(line);
    }
}

// Only for key lines: valueStart - 1 is the place of '=', while kNoValue would give the whole
// line.
std::string_view IniStore::KeyOf(const Line& line) const {
    return TrimBlanks(TextOf(line).substr(0, line.valueStart - 1));
}

std::size_t IniStore::FindKey(const Section& section, std::string_view key) const {
    const NameEqual equal;
    for (std::size_t i = 0; i < section.lines.size(); ++i) {
        const Line& line = section.lines[i];
        // The length rules out almost every other line at once.
        if (line.valueStart == kNoValue || (line.keyLength != key.size() && line.keyLength != kLongKey))
            continue;
        // The full comparison decides; a key of 65535 bytes or more has only kLongKey noted, so
        // its length cannot rule it out.
        if (equal(KeyOf(line), key)) return i;
    }
    return std::string::npos;
}

const IniStore::Line* IniStore::Find(std::string_view section, std::string_view key) const {
    const auto s = sectionIndex_.find(section);
    if (s == sectionIndex_.end()) return nullptr;
    const Section& found = sections_[s->second];
    const std::size_t k = FindKey(found, key);
    return k == std::string::npos ? nullptr : &found.lines[k];
}

std::string IniStore::ReadString(std::string_view section, std::string_view key, std::string_view def) const {
    const Line* line = Find(section, key);
    if (!line) return std::string(def);
    const std::string_view value = TrimBlanks(TextOf(*line).substr(line->valueStart));
    return std::string(CutCharacters(value, kMaxValueLength));
}

std::int32_t IniStore::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const {
    const Line* line = Find(section, key);
    if (!line) return def;
    std::int32_t value;
    const std::string_view text = TrimBlanks(TextOf(*line).substr(line->valueStart));
    // value is read only when parsing succeeded: a failed parse may leave it unset, or set to 12
    // for "12abc".
    return ParseInteger(CutCharacters(text, kMaxValueLength), value) ? value : def;
}

bool IniStore::HasSection(std::string_view section) const {
    return sectionIndex_.contains(section);
}

std::vector<std::string_view> IniStore::SectionNames() const {
    std::vector<std::pair<std::size_t, std::string_view>> found;
    // The index has no order of its own; its numbers are places in sections_, so sorting by them
    // gives file order. The views point at the map's keys, which stay put when it grows.
    for (const auto& [name, index] : sectionIndex_)
        found.emplace_back(index, name);
    std::sort(found.begin(), found.end());
    std::vector<std::string_view> names;
    for (const auto& entry : found)
        names.push_back(entry.second);
    return names;
}

// The text of a replaced line stays in text_ without a span to it, so text_ only grows. "Type"
// with "5" appends "Type=5": size 6, valueStart 5, keyLength 4.
IniStore::Line IniStore::AddKeyLine(std::string_view key, std::string_view value) {
    const std::size_t start = text_.size();
    text_.append(key);
    text_ += '=';
    AppendValue(text_, value);
    return {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(text_.size() - start),
            static_cast<std::uint32_t>(key.size() + 1),
            static_cast<std::uint16_t>(std::min<std::size_t>(TrimBlanks(key).size(), kLongKey))};
}

void IniStore::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    modified_ = true;
    const auto s = sectionIndex_.find(section);
    Section* target = s != sectionIndex_.end() ? &sections_[s->second] : nullptr;
    if (!target) {
        const std::size_t start = text_.size();
        text_ += '[';
        text_.append(section);
        text_ += ']';
        target = &AddSection(std::string(section),
                             {static_cast<std::uint32_t>(start),
                              static_cast<std::uint32_t>(text_.size() - start), kNoValue, 0});
        // A section made here gets the keys of a key record.
        constexpr std::size_t kKeysOfARecord = 10;
        target->lines.reserve(kKeysOfARecord + 1);
    }

    if (const std::size_t k = FindKey(*target, key); k != std::string::npos) {
        // The key keeps the spelling the file gave it (copied: the new line may move the text).
        const std::string spelling(KeyOf(target->lines[k]));
        target->lines[k] = AddKeyLine(spelling, value);
        return;
    }
    // After the section's last line that is not blank, so blank lines keep separating sections.
    std::size_t at = target->lines.size();
    // Stops at 1 so the key never lands above its header. With a header, "a=1" and an empty line,
    // at goes from 3 to 2 and the new key lands before the empty line.
    while (at > 1 && TrimBlanks(TextOf(target->lines[at - 1])).empty())
        --at;
    target->lines.insert(target->lines.begin() + static_cast<std::ptrdiff_t>(at), AddKeyLine(key, value));
}

void IniStore::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    char buffer[16];
    // The buffer holds the longest value, -2147483648 with its 11 characters, so the conversion
    // cannot fail.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    WriteString(section, key, std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

TextEncoding IniStore::EncodingToWrite() const {
    if (encoding_ != TextEncoding::Windows1252) return encoding_;
    // One line that does not fit moves the whole file to UTF-8. Only lines in use count: text that
    // a write replaced no longer belongs to a section.
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            const std::string_view text = TextOf(line);
            if (!IsAscii(text) && !FitsWindows1252(text)) return TextEncoding::Utf8;
        }
    }
    return encoding_;
}

std::string IniStore::Serialize() const {
    std::string out;
    const TextEncoding encoding = EncodingToWrite();
    if (encoding == TextEncoding::Utf8WithBom || byteOrderMark_) out += kByteOrderMark;
    const bool encode = encoding == TextEncoding::Windows1252;
    for (const Section& section : sections_) {
        for (const Line& line : section.lines) {
            const std::string_view text = TextOf(line);
            if (encode && !IsAscii(text)) {
                out += Utf8ToWindows1252(text);
            } else {
                out += text;
            }
            out += "\r\n";
            for (int i = 0; i < line.repeats; ++i)
                out += "\r\n";
        }
    }
    return out;
}

void IniStore::Commit(bool force) {
    // An unreadable file raises no error until there is something to write; force does not get
    // past the check below.
    if (!modified_ && !force) return;
    // What could not be read would be lost by writing what was.
    if (readError_)
        throw IniWriteError(path_, tooLarge_ ? "the file is too large" : "the file could not be read");
    std::string reason;
    if (!WriteFileAtomically(path_, Serialize(), &reason)) throw IniWriteError(path_, reason);
    // Reached only after a successful write, so a failed one leaves modified_ set and Commit can
    // be called again. A file that became UTF-8 stays so, even if the character that forced it
    // goes later.
    encoding_ = EncodingToWrite();
    modified_ = false;
    exists_ = true;
}

} // namespace keyloom::definition
