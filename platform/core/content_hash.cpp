/*
 * Hashes bytes in 32-byte blocks over four lanes, then 8-byte words, then the tail. For 70 bytes
 * that is two blocks, no word and six tail bytes. Changing a constant or step changes the hashes,
 * so stored ones no longer match.
 */
#include "platform/core/content_hash.h"

#include <cstring>

namespace engine {

namespace {

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

// r must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t v, int r) { return (v << r) | (v >> (64 - r)); }

std::uint64_t mix(std::uint64_t h, std::uint64_t word) { return rotl(h ^ (word * kPrime2), 31) * kPrime1; }

std::uint64_t load64(const char* p) {
    // Bytes in little-endian order on every machine, so the pack's hashes travel.
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(p[i]);
    return v;
}

}  // namespace

std::uint64_t contentHash(std::string_view bytes) {
    // Four independent lanes keep the multiplier busy on long files.
    std::uint64_t lane[4] = {kPrime1, kPrime2, kPrime1 ^ kPrime2, ~kPrime1};
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    while (n >= 32) {
        for (int i = 0; i < 4; ++i) lane[i] = mix(lane[i], load64(p + 8 * i));
        p += 32;
        n -= 32;
    }
    std::uint64_t h = rotl(lane[0], 1) + rotl(lane[1], 7) + rotl(lane[2], 12) + rotl(lane[3], 18);
    while (n >= 8) {
        h = mix(h, load64(p));
        p += 8;
        n -= 8;
    }
    char tail[8] = {};
    std::memcpy(tail, p, n);
    // At most seven bytes remain, so the top byte is free for their count, which tells a short
    // tail from one ending in zero bytes.
    h = mix(h, load64(tail) ^ (static_cast<std::uint64_t>(n) << 56));
    h = mix(h, static_cast<std::uint64_t>(bytes.size()));
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    return h;
}

}  // namespace engine
