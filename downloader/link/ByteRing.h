#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace keyloom::link {

// The byte queue of a stream thread. Not locked: its owner holds the lock.
class ByteRing {
public:
    static constexpr std::size_t kSize = 1024;
    static constexpr std::size_t kCapacity = kSize - 1; // one slot stays free, as on the keypad side

    // Appends the whole batch, or nothing when it does not fit.
    bool Push(std::span<const std::uint8_t> bytes);
    // Moves up to out.size() of the oldest bytes into out; returns how many.
    std::size_t Take(std::span<std::uint8_t> out);
    std::size_t Count() const { return count_; }

private:
    std::array<std::uint8_t, kSize> buffer_{};
    std::size_t count_ = 0;
    std::size_t in_ = 0;
    std::size_t out_ = 0;
};

} // namespace keyloom::link
