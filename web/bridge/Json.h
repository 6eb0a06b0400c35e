#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The JSON of the traffic between the core and the pages: a writer for what the core sends and a
// reader for what the pages send. The schema's generated code builds on these.
namespace keyloom::web::json {

class Writer {
public:
    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);
    void Int(std::int64_t value);
    void Bool(bool value);
    void String(std::string_view text);
    // Text that is JSON already.
    void Raw(std::string_view json);

    const std::string& text() const { return out_; }

private:
    void Separate();
    std::string out_;
    bool needComma_ = false;
};

struct Value {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Value> items;
    std::vector<std::pair<std::string, Value>> members;

    // The member of an object; nullptr when there is none (or this is no object).
    const Value* Find(std::string_view key) const;
};

// Nothing for text that is not one JSON value, or nests deeper than the traffic ever does.
std::optional<Value> Parse(std::string_view text);

// The readers the generated code calls: false when the value has another type.
bool Read(const Value& value, int& out);
bool Read(const Value& value, bool& out);
bool Read(const Value& value, std::string& out);
template <typename T> bool Read(const Value& value, std::vector<T>& out) {
    if (value.kind != Value::Kind::Array) return false;
    out.clear();
    out.reserve(value.items.size());
    for (const Value& item : value.items) {
        if (!Read(item, out.emplace_back())) return false;
    }
    return true;
}
// A member of an object; false when it is missing or of another type.
template <typename T> bool ReadMember(const Value& object, std::string_view key, T& out) {
    const Value* member = object.Find(key);
    return member && Read(*member, out);
}

void Write(Writer& writer, int value);
void Write(Writer& writer, bool value);
void Write(Writer& writer, const std::string& value);
template <typename T> void Write(Writer& writer, const std::vector<T>& values) {
    writer.BeginArray();
    for (const T& value : values)
        Write(writer, value);
    writer.EndArray();
}

} // namespace keyloom::web::json
