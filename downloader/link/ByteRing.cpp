/*
 * Queues bytes in a fixed ring: Push writes at in_, Take reads at out_, both wrap at kSize, and
 * count_ tells full from empty.
 */
#include "downloader/link/ByteRing.h"

#include <algorithm>

namespace keyloom::link {

bool ByteRing::Push(std::span<const std::uint8_t> bytes) {
    // With 1000 bytes queued, 23 more fit; 24 are refused.
    if (count_ + bytes.size() >= kSize) return false;
    for (const std::uint8_t b : bytes) {
        buffer_[in_] = b;
        in_ = (in_ + 1) % kSize;
    }
    count_ += bytes.size();
    return true;
}

std::size_t ByteRing::Take(std::span<std::uint8_t> out) {
    const std::size_t n = std::min(out.size(), count_);
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = buffer_[out_];
        out_ = (out_ + 1) % kSize;
    }
    count_ -= n;
    return n;
}

} // namespace keyloom::link
