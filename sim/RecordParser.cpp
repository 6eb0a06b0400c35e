#include "sim/RecordParser.h"

namespace keyloom::sim {

namespace {
constexpr std::uint8_t kRecordStart = 0xE4;
constexpr std::uint8_t kEnd = 0xE5;
constexpr std::size_t kKeyHeadRest = 4; // head bytes after E4 02
} // namespace

void RecordParser::Reset() {
    stage_ = Stage::Start;
    remaining_ = 0;
    record_.clear();
}

Record RecordParser::Complete(Record record) {
    stage_ = Stage::Start;
    return record;
}

Record RecordParser::Advance(Stage next) {
    // Leaving a stage whose bytes are all in: the key ends after its second level.
    if (next == Stage::Start) return Complete(Record::Key);
    stage_ = next;
    return Record::None;
}

Record RecordParser::Expect(std::size_t count, Stage counted, Stage next) {
    if (count == 0) return Advance(next);
    remaining_ = count;
    stage_ = counted;
    return Record::None;
}

Record RecordParser::Feed(std::uint8_t byte) {
    if (stage_ == Stage::Start) record_.clear();
    record_.push_back(byte);
    switch (stage_) {
    case Stage::Start:
        if (byte == kEnd) return Complete(Record::End);
        if (byte != kRecordStart) return Complete(Record::Invalid);
        stage_ = Stage::Type;
        return Record::None;
    case Stage::Type:
        switch (byte) {
        case 0x01:
            stage_ = Stage::GlobalsCount;
            return Record::None;
        case 0x02:
            return Expect(kKeyHeadRest, Stage::KeyHead, Stage::Level1Length);
        case 0x08:
            return Complete(Record::StartBootloader);
        case 0x09:
            return Complete(Record::Erase);
        default:
            return Complete(Record::Invalid);
        }
    case Stage::GlobalsCount:
        if (byte == 0) return Complete(Record::Globals);
        remaining_ = byte;
        stage_ = Stage::GlobalsBody;
        return Record::None;
    case Stage::GlobalsBody:
        return --remaining_ == 0 ? Complete(Record::Globals) : Record::None;
    case Stage::KeyHead:
        return --remaining_ == 0 ? Advance(Stage::Level1Length) : Record::None;
    case Stage::Level1Length:
        return Expect(byte, Stage::Level1Body, Stage::Level2Length);
    case Stage::Level1Body:
        return --remaining_ == 0 ? Advance(Stage::Level2Length) : Record::None;
    case Stage::Level2Length:
        return Expect(byte, Stage::Level2Body, Stage::Start);
    case Stage::Level2Body:
        return --remaining_ == 0 ? Advance(Stage::Start) : Record::None;
    }
    return Record::None;
}

} // namespace keyloom::sim
