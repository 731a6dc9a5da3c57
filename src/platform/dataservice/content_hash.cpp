/*
 * Hashes a byte stream in eight-byte words. Update completes any word left in pending_, mixes
 * whole words straight from the input and keeps the remainder; Value finishes on copies, so more
 * bytes may be added afterwards.
 */
#include "platform/dataservice/content_hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace kv {

namespace {

constexpr std::uint64_t Multiplier1 = 0x9E3779B97F4A7C15ull;
constexpr std::uint64_t Multiplier2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t LoadWord(const unsigned char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big) {
        // Words are read as little-endian on every machine, so the checksum does not depend on the
        // host.
        word = __builtin_bswap64(word);
    }
    return word;
}

} // namespace

void ContentHash::Mix(std::uint64_t word) {
    state_ = std::rotl(state_ ^ (word * Multiplier1), 29) * Multiplier2;
}

void ContentHash::Update(const void* data, std::size_t size) {
    if (size == 0) return; // an empty array may have no storage at all
    const auto* bytes = static_cast<const unsigned char*>(data);
    length_ += size;
    if (pendingSize_ > 0) {
        // With 5 bytes pending and 10 arriving, 3 complete the word and 7 become the new
        // remainder.
        const std::size_t take = std::min(size, 8 - pendingSize_);
        std::memcpy(pending_ + pendingSize_, bytes, take);
        pendingSize_ += take;
        bytes += take;
        size -= take;
        if (pendingSize_ < 8) return;
        Mix(LoadWord(pending_));
        pendingSize_ = 0;
    }
    for (; size >= 8; bytes += 8, size -= 8) Mix(LoadWord(bytes));
    std::memcpy(pending_, bytes, size);
    pendingSize_ = size;
}

std::uint64_t ContentHash::Value() const {
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < pendingSize_; ++i) {
        tail |= static_cast<std::uint64_t>(pending_[i]) << (8 * i);
    }
    std::uint64_t h = std::rotl(state_ ^ (tail * Multiplier1), 29) * Multiplier2;
    // The length tells streams apart whose tails differ only in trailing zero bytes.
    h ^= length_ * Multiplier2;
    // Final avalanche, so that a change in the last word reaches every bit.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

} // namespace kv
