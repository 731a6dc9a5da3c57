// A running 64-bit checksum of a byte stream, the same however the stream is cut into pieces.
#pragma once

#include <cstddef>
#include <cstdint>

namespace kv {

/// Detects changed, lost or added bytes (not a defence against a deliberate forger). Mixes
/// eight bytes at a time, so that checking a large file costs little next to reading it.
class ContentHash {
public:
    /// Adds the next `size` bytes of the stream.
    void Update(const void* data, std::size_t size);
    /// The checksum of every byte added so far.
    std::uint64_t Value() const;

private:
    void Mix(std::uint64_t word);

    std::uint64_t state_ = 0x243F6A8885A308D3ull;
    std::uint64_t length_ = 0;
    unsigned char pending_[8] = {};
    std::size_t pendingSize_ = 0;
};

} // namespace kv
