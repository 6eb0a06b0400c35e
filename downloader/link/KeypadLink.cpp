/*
 * Finds a keypad among the HID interfaces and then talks to it in one of two ways: feature reports
 * on a handle the search keeps open, or a report stream served by a reader and a writer thread. A
 * search with keepOpen leaves that handle in kept_; CloseEnumeration must release it before
 * OpenStream agrees to run. The path found stays in path_ across that close and tells OpenStream
 * which device to open. Failed device calls leave their text in lastError_. CloseStream ends the
 * threads before it closes their device.
 */
#include "downloader/link/KeypadLink.h"

#include <algorithm>
#include <thread>

namespace keyloom::link {

namespace {
constexpr auto kPauseAfterSend = std::chrono::milliseconds(10);
constexpr auto kPauseAfterClose = std::chrono::milliseconds(10);
// A kind's number indexes an array of this size unchecked, so a kind numbered above 14 would need
// more slots.
constexpr std::size_t kKindSlots = 15; // kinds 0 to 14
// Beyond this our threads are not late but stuck, and the wait may fail.
constexpr auto kCatchUpLimit = std::chrono::seconds(1);
} // namespace

KeypadLink::KeypadLink(HidTransport& transport, Pacer& pacer, UsbSettings settings)
    : transport_(transport), pacer_(pacer), settings_(settings) {}

KeypadLink::~KeypadLink() {
    if (StreamOpen()) CloseStream();
    kept_.reset();
}

bool KeypadLink::Load() {
    if (!loaded_) loaded_ = transport_.Load();
    return loaded_;
}

void KeypadLink::Unload() {
    loaded_ = false;
    kept_.reset();
}

DeviceKind KeypadLink::EnumerateDevices(bool keepOpen) {
    // One device handle at a time: a search replaces whatever the last one left open.
    if (StreamOpen()) CloseStream();
    kept_.reset();
    if (!Load()) return DeviceKind::Conflict;

    std::array<int, kKindSlots> counts{};
    path_.clear();
    refused_.clear();
    DeviceKind last = DeviceKind::None;
    for (const HidInterface& candidate : transport_.Enumerate()) {
        const DeviceKind kind = LookupDeviceKind(settings_, candidate.vendorId, candidate.productId);
        if (kind == DeviceKind::None) continue;
        OpenResult opened = transport_.Open(candidate.path, HidAccess::Attributes);
        if (!opened.device) {
            if (opened.status == OpenStatus::AccessRefused) refused_.push_back({kind, candidate.path});
            if (!opened.error.empty()) lastError_ = opened.error;
            continue;
        }
        path_ = candidate.path;
        ++counts[static_cast<std::size_t>(ToInt(kind))];
        last = kind;
        // Without keepOpen the handle only proved that the device can be opened, and it closes at
        // the end of this pass, before the next candidate is tried.
        if (keepOpen) {
            kept_ = std::move(opened.device);
            break;
        }
    }
    // Must return before Unload, which would drop the handle just kept.
    if (keepOpen) return last;

    Unload();
    // Counts the slots in use, not the devices: two devices in slot 3 make one kind and return it,
    // while one in slot 3 and one in slot 5 make two and return Conflict.
    const auto kinds = std::count_if(counts.begin(), counts.end(), [](int c) { return c != 0; });
    return kinds >= 2 ? DeviceKind::Conflict : last;
}

std::vector<std::string> KeypadLink::ListKeypads() {
    std::vector<std::string> paths;
    for (const HidInterface& candidate : transport_.Enumerate()) {
        if (LookupDeviceKind(settings_, candidate.vendorId, candidate.productId) != DeviceKind::None)
            paths.push_back(candidate.path);
    }
    return paths;
}

void KeypadLink::CloseEnumeration() {
    kept_.reset();
    pacer_.Wait(kPauseAfterClose);
    Unload();
    pacer_.Wait(kPauseAfterClose);
}

bool KeypadLink::SendFeatureByte(std::uint8_t b) {
    if (!kept_) return false;
    const std::array<std::uint8_t, 6> report{0x00, 0x01, b, 0x00, 0x00, 0x00};
    const bool sent = Kept(kept_->SetFeature(report), kept_.get());
    pacer_.WaitAfterReport(kPauseAfterSend);
    return sent;
}

// Passes the result through, so it can wrap a call. A failure without text leaves the earlier
// error in place. The device must still be open here, as it is the one that holds the text.
bool KeypadLink::Kept(bool succeeded, const HidDevice* device) {
    if (!succeeded && device != nullptr) {
        if (std::string error = device->LastError(); !error.empty()) lastError_ = std::move(error);
    }
    return succeeded;
}

bool KeypadLink::ReadFeature(std::span<std::uint8_t> out) {
    // Byte 0 names the report to read, so clearing the buffer also asks for report ID 0. Without a
    // kept handle the caller is left with zeros.
    std::fill(out.begin(), out.end(), std::uint8_t{0});
    return kept_ && Kept(kept_->GetFeature(out), kept_.get());
}

bool KeypadLink::ReadFeature9(std::array<std::uint8_t, 9>& out) {
    return ReadFeature(out);
}

bool KeypadLink::ReadFeature6(std::array<std::uint8_t, 6>& out) {
    return ReadFeature(out);
}

bool KeypadLink::OpenStream(StreamMode mode) {
    if (!Load() || kept_ || StreamOpen()) return false;
    // With no path from a search, the empty OpenResult carries no device and takes the failure
    // branch below without bothering the transport.
    OpenResult opened = path_.empty() ? OpenResult{} : transport_.Open(path_, HidAccess::ReadWrite);
    if (!opened.device) {
        if (!opened.error.empty()) lastError_ = opened.error;
        CloseEnumeration();
        return false;
    }
    stream_.device = std::move(opened.device);
    // A mark counts the bytes of one writer, so it must not outlive that writer. At 0
    // LostBeforeParting cannot be true, as no unsigned count is below it.
    partingFrom_ = 0;
    // Both constructors start their thread at once on a reference to the device, so the device has
    // to be in place in stream_ first.
    stream_.reader = std::make_unique<ReportReader>(*stream_.device, mode, pacer_);
    stream_.writer = std::make_unique<ReportWriter>(*stream_.device, mode, pacer_);
    return true;
}

void KeypadLink::CloseStream() {
    // Stop only asks. Asking both before either is joined lets them wind down side by side; the
    // joins happen in the destructors that the resets below run.
    if (stream_.writer) stream_.writer->Stop();
    if (stream_.reader) stream_.reader->Stop();
    // Both threads have ended before the device they use is closed.
    Kept(!OutputLost(), stream_.device.get());
    stream_.writer.reset();
    stream_.reader.reset();
    stream_.device.reset();
    Unload();
}

bool KeypadLink::SendText(std::string_view text) {
    // Without a 0 byte find gives npos, which min turns into the full length. The four bytes 'A',
    // 'B', 0, 'C' give 2, so only "AB" is queued.
    const std::size_t end = std::min(text.find('\0'), text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return SendBytes(std::span(bytes, end));
}

bool KeypadLink::SendBytes(std::span<const std::uint8_t> data) {
    if (!stream_.writer || !stream_.writer->Queue(data)) return false;
    pacer_.Wait(kPauseAfterSend);
    return true;
}

// The single deadline giveUp bounds all the steps together. With an unscaled span of 200 ms and a
// last report that went out 150 ms ago, the sleep lasts the remaining 50 ms; if the span is
// already over, it returns at once. A writer that is not done in time yields giveUp itself, and
// min keeps the sleep from going past it.
void KeypadLink::CatchUp(std::chrono::milliseconds span) {
    if (!StreamOpen()) return;
    const auto giveUp = std::chrono::steady_clock::now() + kCatchUpLimit;
    const auto sent = stream_.writer->AwaitSent(giveUp);
    std::this_thread::sleep_until(std::min(sent + pacer_.StreamSpan(span), giveUp));
    stream_.reader->Collect(giveUp);
}

std::size_t KeypadLink::BytesAvailable() const {
    return stream_.reader ? stream_.reader->Available() : 0;
}

// A received byte may itself be 0, so only BytesAvailable tells that from an empty ring.
std::uint8_t KeypadLink::TakeByte() {
    return stream_.reader ? stream_.reader->TakeByte() : 0;
}

bool KeypadLink::OutputPending() const {
    return stream_.writer && stream_.writer->Pending();
}

bool KeypadLink::OutputLost() const {
    return stream_.writer && stream_.writer->Failed();
}

void KeypadLink::MarkParting() {
    partingFrom_ = stream_.writer ? stream_.writer->Queued() : 0;
}

// With 100 bytes queued at the mark, 88 delivered gives true and 100 gives false, whatever becomes
// of the bytes queued later.
bool KeypadLink::LostBeforeParting() const {
    return stream_.writer && stream_.writer->Delivered() < partingFrom_;
}

} // namespace keyloom::link
