/*
 * Packs bytes into literals and back-references, and expands them into a buffer of known size. The
 * compressor scans left to right, using a hash table of earlier positions to find a possible
 * source for the next four bytes. The decompressor checks each length and distance against what
 * remains of input and output before copying.
 */
#include "platform/core/lz_block.h"

#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kMinCopy = 4;
// The largest distance that fits the format's two bytes.
constexpr std::size_t kMaxDistance = 65535;
constexpr int kHashBits = 14;

std::uint32_t read32(const char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// Keeps the top 14 bits of the product, so the result indexes the 16384 entries of `last`.
std::uint32_t hash4(const char* p) { return (read32(p) * 2654435761u) >> (32 - kHashBits); }

// An extra of 285 becomes 255, 30, and an extra of 255 becomes 255, 0: the reader stops at the
// first byte below 255, so that last byte is required.
void putLength(std::string& out, std::size_t extra) {
    while (extra >= 255) {
        out.push_back(static_cast<char>(255));
        extra -= 255;
    }
    out.push_back(static_cast<char>(extra));
}

void putSequence(std::string& out, std::string_view literals, std::size_t copyLength, std::size_t distance) {
    std::size_t lit = literals.size();
    std::size_t copy = copyLength ? copyLength - kMinCopy : 0;
    // Twenty literals and a copy of 6 give token 0xF2, then one extra byte of 5 for the literals
    // and none for the copy.
    out.push_back(static_cast<char>(((lit < 15 ? lit : 15) << 4) | (copy < 15 ? copy : 15)));
    if (lit >= 15) putLength(out, lit - 15);
    out.append(literals);
    if (!copyLength) return;
    out.push_back(static_cast<char>(distance & 0xFF));
    out.push_back(static_cast<char>(distance >> 8));
    if (copy >= 15) putLength(out, copy - 15);
}

// Reads a length continued in extra bytes; false when the block ends inside it.
bool getLength(const std::uint8_t*& p, const std::uint8_t* end, std::size_t& length) {
    std::uint8_t b;
    do {
        if (p == end) return false;
        b = *p++;
        length += b;
    } while (b == 255);
    return true;
}

}  // namespace

std::string lzCompress(std::string_view in) {
    std::string out;
    out.reserve(in.size() / 4 + 16);
    std::vector<std::int64_t> last(std::size_t{1} << kHashBits, -1);
    const char* base = in.data();
    std::size_t literalStart = 0;
    std::size_t i = 0;
    // The last bytes always go out as literals, so a copy never reads past the end.
    while (i + kMinCopy <= in.size()) {
        std::uint32_t h = hash4(base + i);
        std::int64_t candidate = last[h];
        last[h] = static_cast<std::int64_t>(i);
        // Different groups can share a hash slot, so the four bytes are compared before the
        // candidate is trusted.
        if (candidate < 0 || i - static_cast<std::size_t>(candidate) > kMaxDistance ||
            read32(base + candidate) != read32(base + i)) {
            ++i;
            continue;
        }
        auto from = static_cast<std::size_t>(candidate);
        // The source may run into the copy itself: in ten equal bytes, position 1 matches position
        // 0 and grows to length 9 at distance 1.
        std::size_t length = kMinCopy;
        while (i + length < in.size() && base[from + length] == base[i + length]) ++length;
        putSequence(out, in.substr(literalStart, i - literalStart), length, i - from);
        // Remember a few positions inside the copy so that the next copies find their sources.
        for (std::size_t k = i + 1; k < i + length && k + kMinCopy <= in.size(); k += 7)
            last[hash4(base + k)] = static_cast<std::int64_t>(k);
        i += length;
        literalStart = i;
    }
    // Written even when no literals remain, so empty input yields a single zero token.
    putSequence(out, in.substr(literalStart), 0, 0);
    return out;
}

bool lzDecompress(std::string_view block, std::uint8_t* out, std::size_t size) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(block.data());
    const auto* end = p + block.size();
    std::size_t written = 0;
    while (p < end) {
        std::uint8_t token = *p++;
        std::size_t lit = token >> 4;
        if (lit == 15 && !getLength(p, end, lit)) return false;
        // `written` stays at or below `size`, so comparing with the difference cannot wrap as a
        // sum could.
        if (lit > static_cast<std::size_t>(end - p) || lit > size - written) return false;
        std::memcpy(out + written, p, lit);
        p += lit;
        written += lit;
        if (p == end) break;  // the last sequence carries no copy
        if (end - p < 2) return false;
        std::size_t distance = p[0] | (static_cast<std::size_t>(p[1]) << 8);
        p += 2;
        std::size_t length = token & 15;
        if (length == 15 && !getLength(p, end, length)) return false;
        length += kMinCopy;
        if (distance == 0 || distance > written || length > size - written) return false;
        std::uint8_t* dst = out + written;
        const std::uint8_t* src = dst - distance;
        if (distance >= length) {
            std::memcpy(dst, src, length);
        } else {
            // Overlapping copy: a run repeating the last `distance` bytes, copied in doubling
            // spans (each a whole number of repeats).
            std::memcpy(dst, src, distance);
            // For distance 3 and length 10 the pieces are 3, 3 and 4 bytes; no piece exceeds the
            // span already written, so each memcpy has separate ranges.
            for (std::size_t span = distance; span < length; span *= 2)
                std::memcpy(dst + span, dst, span < length - span ? span : length - span);
        }
        written += length;
    }
    // A well-formed block that ends early also fails; `out` may be partly filled whenever the
    // result is false.
    return written == size;
}

}  // namespace engine
