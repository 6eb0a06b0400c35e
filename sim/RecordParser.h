#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace keyloom::sim {

// What a record of the definition language does on the keypad.
enum class Record { None, Globals, Key, End, StartBootloader, Erase, Invalid };

// Splits the definition language into records the way the keypad reads it: E4 01 n and n bytes (the
// globals), E4 02 with four more head bytes and two levels of a length byte and its bytes (a key),
// E5 (end), E4 08 (bootloader), E4 09 (erase).
class RecordParser {
public:
    // Takes one byte; returns the record it completes, None while a record is still open.
    Record Feed(std::uint8_t byte);
    // The bytes of the record completed last, or of the open one.
    const std::vector<std::uint8_t>& bytes() const { return record_; }
    void Reset();

private:
    enum class Stage {
        Start,
        Type,
        GlobalsCount,
        GlobalsBody,
        KeyHead,
        Level1Length,
        Level1Body,
        Level2Length,
        Level2Body
    };
    Record Complete(Record record);
    // Enters a counted stage, or the one after it when the count is 0.
    Record Expect(std::size_t count, Stage counted, Stage next);
    Record Advance(Stage next);

    Stage stage_ = Stage::Start;
    std::size_t remaining_ = 0;
    std::vector<std::uint8_t> record_;
};

} // namespace keyloom::sim
