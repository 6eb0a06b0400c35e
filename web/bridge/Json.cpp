/*
 * Builds JSON text through Writer and turns JSON text into a Value tree through a recursive
 * descent parser. Writer appends straight to its output and shares one flag between calls to
 * decide where commas go, so callers must issue keys, values and matching Begin and End calls in
 * document order. The parser moves a single position through the input, and a failure at any level
 * passes up as false until Parse returns an empty optional. The Read and Write overloads at the
 * end convert between these and plain C++ types.
 */
#include "web/bridge/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace keyloom::web::json {

// Runs before each key or value. Finished values set the flag and this clears it, so a container
// opened next starts without a comma before its first element.
void Writer::Separate() {
    if (needComma_) out_ += ',';
    needComma_ = false;
}

void Writer::BeginObject() {
    Separate();
    out_ += '{';
}

void Writer::EndObject() {
    out_ += '}';
    needComma_ = true;
}

void Writer::BeginArray() {
    Separate();
    out_ += '[';
}

void Writer::EndArray() {
    out_ += ']';
    needComma_ = true;
}

// String sets the comma flag, so it is cleared again after the colon; otherwise the value would be
// preceded by a comma. Key a, Int 1, Key b, Int 2 gives "a":1,"b":2.
void Writer::Key(std::string_view key) {
    String(key);
    out_ += ':';
    needComma_ = false;
}

void Writer::Int(std::int64_t value) {
    Separate();
    out_ += std::to_string(value);
    needComma_ = true;
}

void Writer::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    needComma_ = true;
}

// The text goes in without escaping or checking, so it must already be one complete JSON value.
void Writer::Raw(std::string_view json) {
    Separate();
    out_ += json;
    needComma_ = true;
}

void Writer::String(std::string_view text) {
    Separate();
    out_ += '"';
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below; as unsigned they are copied through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out_ += "\\\"";
            break;
        case '\\':
            out_ += "\\\\";
            break;
        case '\n':
            out_ += "\\n";
            break;
        case '\r':
            out_ += "\\r";
            break;
        case '\t':
            out_ += "\\t";
            break;
        default:
            if (byte < 0x20) {
                constexpr char kHex[] = "0123456789abcdef";
                out_ += "\\u00";
                out_ += kHex[byte >> 4];
                out_ += kHex[byte & 0xF];
            } else {
                out_ += c;
            }
        }
    }
    out_ += '"';
    needComma_ = true;
}

// Linear search; with duplicate keys the first one wins. The pointer refers into members, so it is
// valid only while that container is unchanged. A key whose value is null still gives a non-null
// pointer.
const Value* Value::Find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<Value> Document() {
        Value value;
        if (!Parse(value, 0)) return std::nullopt;
        SkipSpace();
        // Anything but whitespace after the first value rejects the whole text.
        if (at_ != text_.size()) return std::nullopt;
        return value;
    }

private:
    // The traffic nests a few levels; anything deeper is not ours.
    static constexpr int kMaxDepth = 32;

    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
            ++at_;
    }
    bool Take(char c) {
        SkipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Moves the position only on a full match, so a failed try consumes nothing.
    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    bool Parse(Value& value, int depth) {
        // The outermost value has depth 0, so 33 nested arrays parse if the innermost is empty,
        // while an element inside it would be at depth 33 and fail. This bounds the recursion.
        if (depth > kMaxDepth) return false;
        SkipSpace();
        if (at_ >= text_.size()) return false;
        switch (text_[at_]) {
        case '{':
            return ParseObject(value, depth);
        case '[':
            return ParseArray(value, depth);
        case '"':
            value.kind = Value::Kind::String;
            return ParseString(value.text);
        case 't':
            value.kind = Value::Kind::Bool;
            value.boolean = true;
            return Word("true");
        case 'f':
            value.kind = Value::Kind::Bool;
            return Word("false");
        case 'n':
            // Leaves value as it was constructed; callers pass a fresh Value each time.
            return Word("null");
        default:
            return ParseNumber(value);
        }
    }

    bool ParseObject(Value& value, int depth) {
        value.kind = Value::Kind::Object;
        ++at_;
        if (Take('}')) return true;
        do {
            SkipSpace();
            std::string key;
            // A key is required after each comma, so a trailing comma before the closing brace
            // fails here.
            if (at_ >= text_.size() || text_[at_] != '"' || !ParseString(key) || !Take(':')) return false;
            Value member;
            if (!Parse(member, depth + 1)) return false;
            value.members.emplace_back(std::move(key), std::move(member));
        } while (Take(','));
        return Take('}');
    }

    bool ParseArray(Value& value, int depth) {
        value.kind = Value::Kind::Array;
        ++at_;
        if (Take(']')) return true;
        do {
            // The element is parsed in place. Recursion adds only to the element's own containers,
            // so the reference into items stays valid.
            if (!Parse(value.items.emplace_back(), depth + 1)) return false;
        } while (Take(','));
        return Take(']');
    }

    bool Hex4(std::uint32_t& code) {
        if (at_ + 4 > text_.size()) return false;
        const auto [end, error] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        // The end check demands four hex digits, since from_chars would also accept a shorter run
        // such as 12 in 12zz.
        if (error != std::errc() || end != text_.data() + at_ + 4) return false;
        at_ += 4;
        return true;
    }

    // Encodes one code point in one to four bytes; 0x20AC becomes E2 82 AC. Callers replace
    // surrogates beforehand.
    static void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    bool ParseString(std::string& out) {
        ++at_; // the opening quote
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            // Raw control characters must be escaped inside a string, so they end the parse.
            if (static_cast<unsigned char>(c) < 0x20) return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            switch (escaped) {
            case '"':
            case '\\':
            case '/':
                out += escaped;
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                std::uint32_t code = 0;
                if (!Hex4(code)) return false;
                // A surrogate pair makes one character; a lone half becomes the replacement character.
                if (code >= 0xD800 && code < 0xDC00 && Word("\\u")) {
                    std::uint32_t low = 0;
                    if (!Hex4(low)) return false;
                    if (low >= 0xDC00 && low < 0xE000) {
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        // The first half had no partner, so it is replaced here, and the second
                        // escape, already consumed, is still emitted below.
                        AppendUtf8(out, 0xFFFD);
                        code = low >= 0xD800 && low < 0xE000 ? 0xFFFD : low;
                    }
                } else if (code >= 0xD800 && code < 0xE000) {
                    code = 0xFFFD;
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool ParseNumber(Value& value) {
        const std::size_t start = at_;
        if (at_ < text_.size() && text_[at_] == '-') ++at_;
        while (at_ < text_.size() &&
               ((text_[at_] >= '0' && text_[at_] <= '9') || text_[at_] == '.' || text_[at_] == 'e' ||
                text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-'))
            ++at_;
        if (at_ == start) return false;
        // strtod needs a terminated string, which a view into the input does not provide.
        const std::string number(text_.substr(start, at_ - start));
        char* end = nullptr;
        value.kind = Value::Kind::Number;
        value.number = std::strtod(number.c_str(), &end);
        // The end test rejects runs that are only partly a number, such as 1-2, and isfinite
        // rejects overflow such as 1e999.
        return end == number.c_str() + number.size() && std::isfinite(value.number);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<Value> Parse(std::string_view text) {
    return Parser(text).Document();
}

bool Read(const Value& value, int& out) {
    // 2.0 is accepted and 2.5 refused. The range test must precede the cast, which is undefined
    // for values int cannot hold. On failure out is left untouched, as in the other overloads.
    if (value.kind != Value::Kind::Number || value.number != std::floor(value.number) ||
        value.number < std::numeric_limits<int>::min() || value.number > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(value.number);
    return true;
}

bool Read(const Value& value, bool& out) {
    if (value.kind != Value::Kind::Bool) return false;
    out = value.boolean;
    return true;
}

bool Read(const Value& value, std::string& out) {
    if (value.kind != Value::Kind::String) return false;
    out = value.text;
    return true;
}

void Write(Writer& writer, int value) {
    writer.Int(value);
}

void Write(Writer& writer, bool value) {
    writer.Bool(value);
}

// Pass a std::string: among these overloads a string literal would convert to bool and be written
// as true.
void Write(Writer& writer, const std::string& value) {
    writer.String(value);
}

} // namespace keyloom::web::json
