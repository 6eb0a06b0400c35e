#include "sim/SimulatedKeypad.h"

#include <algorithm>

namespace keyloom::sim {

using link::DeviceKind;
using link::StreamMode;

namespace {

constexpr std::uint8_t kCommandStart = 0x40;
constexpr std::uint8_t kRecordPrefix = 0xE2;
constexpr std::size_t kChunksPerBlock = SimulatedKeypad::kBlockSize / SimulatedKeypad::kChunkSize;
constexpr std::size_t kFirstFirmwareBlock = link::kFirmwareStart / SimulatedKeypad::kBlockSize;
constexpr std::size_t kBlockCount = SimulatedKeypad::kFlashSize / SimulatedKeypad::kBlockSize;

struct CommandRule {
    std::uint8_t code;
    std::size_t args;
    bool inT;
    bool inU;
};

constexpr std::array<CommandRule, 14> kCommands{{
    {0x03, 0, true, false},  // build date
    {0x04, 0, true, true},   // reboot
    {0x06, 0, true, true},   // version
    {0x08, 0, true, false},  // ping
    {0x0B, 2, true, false},  // start bootloader, 'R' 'b'
    {0x0C, 0, true, false},  // bootloader installed
    {0x11, 1, false, true},  // read back chunk k
    {0x12, 34, false, true}, // write chunk: k, 0x20, 32 bytes
    {0x14, 1, false, true},  // burn block b
    {0x15, 1, false, true},  // verify block b
    {0x17, 2, false, true},  // erase firmware, 'E' 'a'
    {0x19, 0, false, true},  // keypad version
    {0x1B, 0, false, true},  // flash drive version
    {0x1D, 0, true, true},   // number of keys
}};

const CommandRule* FindCommand(std::uint8_t code, StreamMode mode) {
    for (const CommandRule& rule : kCommands) {
        if (rule.code == code && (mode == StreamMode::T ? rule.inT : rule.inU)) return &rule;
    }
    return nullptr;
}

// A fixed-size text field, filled with 0 bytes.
std::vector<std::uint8_t> Field(std::string_view text, std::size_t size) {
    std::vector<std::uint8_t> bytes(size, 0);
    std::copy_n(text.begin(), std::min(size, text.size()), bytes.begin());
    return bytes;
}

bool IsBootloader(DeviceKind kind) {
    return link::DialectOf(kind) == link::Dialect::UStream;
}

// Normal keyboard mode: definition bytes arrive one per feature report.
bool TakesFeatureBytes(DeviceKind kind) {
    return link::DialectOf(kind) == link::Dialect::Feature;
}

} // namespace

SimulatedKeypad::SimulatedKeypad(DeviceConfig config, int index)
    : config_(std::move(config)), index_(index), model_(InfoOf(config_.model)),
      homeKind_(IsBootloader(config_.kind) ? model_.normalKind : config_.kind), kind_(config_.kind),
      flash_(kFlashSize) {
    // The bootloader below 0x2000 and an older firmware above it.
    for (std::size_t address = 0; address < kFlashSize; ++address) {
        flash_[address] =
            static_cast<std::uint8_t>(address < link::kFirmwareStart ? 0xB0 : (address & 0xFF) ^ 0xA5);
    }
}

DeviceKind SimulatedKeypad::Kind() const {
    std::lock_guard lock(mutex_);
    return kind_;
}

bool SimulatedKeypad::Present() const {
    std::lock_guard lock(mutex_);
    return present_;
}

std::string SimulatedKeypad::PathLocked() const {
    return "sim/" + std::to_string(index_) + "/" + std::to_string(generation_);
}

std::string SimulatedKeypad::Path() const {
    std::lock_guard lock(mutex_);
    return PathLocked();
}

link::HidInterface SimulatedKeypad::Listing(const link::UsbSettings& usb) const {
    std::lock_guard lock(mutex_);
    const auto entry = link::FindDeviceEntry(kind_);
    link::HidInterface listing{PathLocked(), 0, 0};
    if (entry) {
        listing.vendorId = link::VendorIdOf(usb, entry->vendor);
        listing.productId = entry->productId;
    }
    listing.vendorId = config_.vendorId.value_or(listing.vendorId);
    listing.productId = config_.productId.value_or(listing.productId);
    return listing;
}

std::vector<std::uint8_t> SimulatedKeypad::StoredDefinition() const {
    std::lock_guard lock(mutex_);
    return storedDefinition_;
}

std::vector<std::uint8_t> SimulatedKeypad::Flash() const {
    std::lock_guard lock(mutex_);
    return flash_;
}

bool SimulatedKeypad::FirmwareWritten() const {
    std::lock_guard lock(mutex_);
    return firmwareWritten_;
}

std::vector<std::uint8_t> SimulatedKeypad::Dump() const {
    std::lock_guard lock(mutex_);
    return firmwareWritten_ ? flash_ : storedDefinition_;
}

int SimulatedKeypad::ProtocolErrors() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

std::size_t SimulatedKeypad::BytesReceived() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int SimulatedKeypad::Reappearances() const {
    std::lock_guard lock(mutex_);
    return reappearances_;
}

bool SimulatedKeypad::Idle() const {
    std::lock_guard lock(mutex_);
    return input_.empty() && !unconfirmed_;
}

std::optional<Connection> SimulatedKeypad::Connect(const std::string& path, link::HidAccess access,
                                                   link::OpenStatus& status) {
    std::lock_guard lock(mutex_);
    if (!present_ || path != PathLocked()) {
        status = link::OpenStatus::NotFound;
        return std::nullopt;
    }
    if (config_.refuseAccess) {
        status = link::OpenStatus::AccessRefused;
        return std::nullopt;
    }
    if (access == link::HidAccess::ReadWrite) ++openStreams_;
    status = link::OpenStatus::Opened;
    return Connection{generation_, access};
}

void SimulatedKeypad::Disconnect(const Connection& connection) {
    std::lock_guard lock(mutex_);
    if (connection.access != link::HidAccess::ReadWrite || !Alive(connection) || openStreams_ == 0) return;
    // Reports nobody reads any more are dropped with the last stream handle.
    if (--openStreams_ == 0) {
        input_.clear();
        unconfirmed_ = false;
    }
}

bool SimulatedKeypad::Alive(const Connection& connection) const {
    return present_ && connection.generation == generation_;
}

std::optional<StreamMode> SimulatedKeypad::Stream() const {
    if (kind_ == DeviceKind::PrgTMode) return StreamMode::T;
    if (IsBootloader(kind_)) return StreamMode::U;
    return std::nullopt;
}

bool SimulatedKeypad::Silent() const {
    return config_.silentAfter && received_ >= *config_.silentAfter;
}

bool SimulatedKeypad::Receive() {
    if (Silent() || !present_) return false;
    ++received_;
    if (config_.unplugAfter && received_ >= *config_.unplugAfter) unplugging_ = true;
    return true;
}

bool SimulatedKeypad::Answered(unsigned generationBefore) {
    if (unplugging_) {
        // Gone with the answers it had not sent yet.
        unplugging_ = false;
        present_ = false;
        ++generation_;
        input_.clear();
        unconfirmed_ = false;
        openStreams_ = 0;
        arrived_.notify_all();
    }
    return !(config_.leftFirst && generation_ != generationBefore);
}

bool SimulatedKeypad::SetFeature(const Connection& connection, std::span<const std::uint8_t> report) {
    std::lock_guard lock(mutex_);
    if (!Alive(connection) || !TakesFeatureBytes(kind_)) return false;
    // One definition byte per report: 00 01 b 00 00 00.
    if (report.size() != 6 || report[0] != 0 || report[1] != 1) return false;
    if (!Receive()) return false;
    const unsigned before = generation_;
    const Record record = records_.Feed(report[2]);
    if (record != Record::None) OnRecord(record);
    return Answered(before);
}

bool SimulatedKeypad::GetFeature(const Connection& connection, std::span<std::uint8_t> report) {
    std::lock_guard lock(mutex_);
    if (!Alive(connection) || Silent() || config_.noIdentification || report.empty() || report[0] != 0)
        return false;
    std::string_view tag;
    if (report.size() == 9 && IsBootloader(kind_))
        tag = model_.tag9;
    else if (report.size() == 6 && kind_ == DeviceKind::PrgTMode)
        tag = model_.tag6;
    else
        return false;
    std::fill(report.begin(), report.end(), std::uint8_t{0});
    report[1] = static_cast<std::uint8_t>(config_.protocolLevel);
    std::copy_n(tag.begin(), std::min(tag.size(), report.size() - 2), report.begin() + 2);
    return true;
}

bool SimulatedKeypad::Write(const Connection& connection, std::span<const std::uint8_t> report) {
    std::lock_guard lock(mutex_);
    const auto mode = Stream();
    if (!Alive(connection) || connection.access != link::HidAccess::ReadWrite || !mode) return false;
    if (report.size() != link::ReportSize(*mode) || report[0] != 0) return false;
    const std::size_t n = std::min<std::size_t>(report[1], link::PayloadLimit(*mode));
    // Bytes after a restart within the report are dropped by the restart; a silent device takes none.
    const unsigned before = generation_;
    for (std::size_t i = 0; i < n && Alive(connection); ++i) {
        if (!Receive()) {
            Answered(before);
            return false;
        }
        FeedStream(report[2 + i]);
    }
    return Answered(before);
}

int SimulatedKeypad::Read(const Connection& connection, std::span<std::uint8_t> report,
                          std::chrono::microseconds timeout) {
    std::unique_lock lock(mutex_);
    unconfirmed_ = false;
    if (!Alive(connection) || connection.access != link::HidAccess::ReadWrite) return -1;
    arrived_.wait_for(lock, timeout, [&] { return !input_.empty() || !Alive(connection); });
    if (!Alive(connection)) return -1;
    if (input_.empty()) return 0;
    const std::vector<std::uint8_t> next = std::move(input_.front());
    input_.pop_front();
    const std::size_t n = std::min(next.size(), report.size());
    std::fill(std::copy_n(next.begin(), n, report.begin()), report.end(), std::uint8_t{0});
    unconfirmed_ = true;
    return static_cast<int>(n);
}

void SimulatedKeypad::FeedStream(std::uint8_t byte) {
    switch (streamState_) {
    case StreamState::Idle:
        if (byte == kCommandStart) {
            command_.assign(1, byte);
            streamState_ = StreamState::Command;
        } else if (byte == kRecordPrefix && kind_ == DeviceKind::PrgTMode) {
            streamState_ = StreamState::Record;
        } else {
            ++errors_;
        }
        return;
    case StreamState::Record: {
        const Record record = records_.Feed(byte);
        if (record == Record::None) return;
        streamState_ = StreamState::Idle;
        OnRecord(record);
        return;
    }
    case StreamState::Command: {
        command_.push_back(byte);
        const CommandRule* rule = FindCommand(command_[1], *Stream());
        if (rule == nullptr) {
            ++errors_;
            streamState_ = StreamState::Idle;
        } else if (command_.size() == 2 + rule->args) {
            streamState_ = StreamState::Idle;
            RunCommand(command_[1], std::span(command_).subspan(2));
        }
        return;
    }
    }
}

void SimulatedKeypad::RunCommand(std::uint8_t code, std::span<const std::uint8_t> args) {
    const bool prg = kind_ == DeviceKind::PrgTMode;
    const std::string name(model_.name);
    switch (code) {
    case 0x03:
        Answer(code, Field("05/14/24", 8));
        break;
    case 0x04:
        Reappear(homeKind_);
        break;
    case 0x06:
        Answer(code, Field(prg ? name + " PRG v3.10" : name + " BOOT v1.40", 16));
        break;
    case 0x08:
        Answer(code, config_.pingReply.empty()
                         ? std::vector<std::uint8_t>{static_cast<std::uint8_t>(config_.protocolLevel)}
                         : config_.pingReply);
        break;
    case 0x0B:
        if (args[0] == 'R' && args[1] == 'b')
            Reappear(model_.bootloaderKind);
        else
            ++errors_;
        break;
    case 0x0C:
        Answer(code, {'Y'});
        break;
    case 0x19:
        Answer(code, Field(name + " v3.10", 16));
        break;
    case 0x1B:
        Answer(code, model_.flashDrive ? Field("QUORIX v1.02", 16) : std::vector<std::uint8_t>{0});
        break;
    case 0x1D:
        Answer(code, {static_cast<std::uint8_t>(config_.keys)});
        break;
    default:
        RunBlockCommand(code, args);
        break;
    }
}

void SimulatedKeypad::RunBlockCommand(std::uint8_t code, std::span<const std::uint8_t> args) {
    const std::size_t chunk = args[0];
    const std::size_t block = args[0];
    const auto blockInFlash = [&] {
        return flash_.begin() + static_cast<std::ptrdiff_t>(block * kBlockSize);
    };
    switch (code) {
    case 0x11: {
        if (chunk >= kChunksPerBlock) break;
        std::vector<std::uint8_t> bytes(block_.begin() + chunk * kChunkSize,
                                        block_.begin() + (chunk + 1) * kChunkSize);
        if (config_.corruptReadback) bytes[5] ^= 0x01;
        if (config_.shortReadback) bytes.pop_back();
        Answer(code, std::move(bytes));
        return;
    }
    case 0x12:
        if (chunk >= kChunksPerBlock || args[1] != 0x20) break;
        std::copy(args.begin() + 2, args.end(), block_.begin() + chunk * kChunkSize);
        if (++chunks_ == static_cast<int>(kChunksPerBlock)) {
            chunks_ = 0;
            Answer(code, {code});
        }
        return;
    case 0x14:
        // Flash bits only go from 1 to 0; the bootloader itself is not writable.
        if (block < kFirstFirmwareBlock || block >= kBlockCount) break;
        std::transform(block_.begin(), block_.end(), blockInFlash(), blockInFlash(),
                       [](std::uint8_t in, std::uint8_t old) { return static_cast<std::uint8_t>(in & old); });
        firmwareWritten_ = true;
        Answer(code, {code});
        return;
    case 0x15:
        if (block >= kBlockCount) break;
        if (std::equal(block_.begin(), block_.end(), blockInFlash())) Answer(code, {code});
        return;
    case 0x17:
        if (args[0] != 'E' || args[1] != 'a') break;
        std::fill(flash_.begin() + link::kFirmwareStart, flash_.end(), std::uint8_t{0xFF});
        Answer(code, {code});
        return;
    default:
        break;
    }
    ++errors_;
}

void SimulatedKeypad::OnRecord(Record record) {
    const std::vector<std::uint8_t>& bytes = records_.bytes();
    switch (record) {
    case Record::Globals:
    case Record::Key:
        pendingDefinition_.insert(pendingDefinition_.end(), bytes.begin(), bytes.end());
        break;
    case Record::End:
        // A bare E5 only restarts the keypad; after a definition it also stores it.
        if (!pendingDefinition_.empty()) {
            pendingDefinition_.insert(pendingDefinition_.end(), bytes.begin(), bytes.end());
            storedDefinition_ = std::move(pendingDefinition_);
        }
        Reappear(kind_);
        break;
    case Record::Erase:
        storedDefinition_.clear();
        Reappear(kind_);
        break;
    case Record::StartBootloader:
        // The oldest 91x firmware has no bootloader.
        if (kind_ == DeviceKind::Keypad91xV4)
            ++errors_;
        else
            Reappear(model_.bootloaderKind);
        break;
    case Record::Invalid:
        ++errors_;
        break;
    case Record::None:
        break;
    }
}

void SimulatedKeypad::Answer(std::uint8_t code, std::vector<std::uint8_t> bytes) {
    if (config_.mute.contains(code)) return;
    if (config_.wrong.contains(code)) {
        for (std::uint8_t& b : bytes)
            b = static_cast<std::uint8_t>(~b);
    }
    const StreamMode mode = *Stream();
    const std::size_t limit = link::PayloadLimit(mode);
    for (std::size_t at = 0; at < bytes.size(); at += limit) {
        const std::size_t n = std::min(limit, bytes.size() - at);
        std::vector<std::uint8_t> report(link::ReportSize(mode), 0);
        report[1] = static_cast<std::uint8_t>(n);
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, report.begin() + 2);
        input_.push_back(std::move(report));
    }
    arrived_.notify_all();
}

void SimulatedKeypad::Reappear(DeviceKind kind) {
    kind_ = kind;
    ++generation_;
    ++reappearances_;
    if (config_.noReturn) present_ = false;
    records_.Reset();
    streamState_ = StreamState::Idle;
    command_.clear();
    pendingDefinition_.clear();
    chunks_ = 0;
    input_.clear();
    unconfirmed_ = false;
    openStreams_ = 0;
    arrived_.notify_all();
}

} // namespace keyloom::sim
