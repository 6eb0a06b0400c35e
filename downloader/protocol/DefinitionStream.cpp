/*
 * Cuts a download image into the runs of bytes that are sent, and words the notes on levels that
 * go out empty. The spans are views into the image, not copies, so the image must outlive them.
 */
#include "downloader/protocol/DefinitionStream.h"

#include "downloader/protocol/Session.h"

#include <algorithm>

namespace keyloom::protocol {

namespace {

constexpr KindSet k91xKeypads{DeviceKind::Keypad91xV4, DeviceKind::Keypad91xV5};

// The length byte and the bytes it counts; a length larger than the area is cut to it.
std::span<const std::uint8_t> Level(const definition::DownloadKey& key, std::size_t lengthAt,
                                    std::size_t areaSize) {
    const std::size_t length = std::min<std::size_t>(key.bytes[lengthAt], areaSize);
    // One more than the length, for the length byte itself: length 5 gives 6 bytes, and length 0
    // still gives one.
    return std::span<const std::uint8_t>(key.bytes).subspan(lengthAt, 1 + length);
}

} // namespace

std::optional<std::span<const std::uint8_t>> GlobalsForDevice(definition::DownloadImage& image,
                                                              link::DeviceKind kind) {
    auto& bytes = image.globals.bytes;
    // Tested first, so a kind that is in both sets gets the 13-byte form.
    if (k91xKeypads.Has(kind)) {
        bytes[2] = 0x0A;
        return std::span<const std::uint8_t>(bytes).first(13);
    }
    if (kFeatureKeypads.Has(kind)) {
        bytes[2] = 0x0C;
        return std::span<const std::uint8_t>(bytes);
    }
    return std::nullopt;
}

KeyParts SplitKey(const definition::DownloadKey& key) {
    const std::span<const std::uint8_t> bytes(key.bytes);
    // Unused area bytes are left out: a level 1 length of 10 takes bytes 6 to 16, and the stream
    // goes on at byte 231.
    return {bytes.first(6), Level(key, 6, definition::kLevel1AreaSize),
            Level(key, 231, definition::kLevel2AreaSize)};
}

std::string DescribeProblems(const std::vector<definition::LevelProblem>& problems, int n) {
    std::string text;
    for (const auto& problem : problems) {
        // keyIndex counts from 0: with n = 24, index 23 is described and 24 is not.
        if (problem.keyIndex < n) text += "\r\n" + definition::DescribeLevelProblem(problem);
    }
    return text;
}

} // namespace keyloom::protocol
