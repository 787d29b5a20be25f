/*
 * Fills an AudioClip from the header of a WAV file without reading its samples. The file is walked
 * chunk by chunk: the format chunk supplies rate, channels and bits, and the data chunk after it
 * supplies the length and ends the walk. Numbers are put together byte by byte, low byte first, so
 * the result does not depend on the machine's byte order.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine {

namespace {
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
}  // namespace

// `out` is written only after both chunks have passed their checks, so a failed call leaves it as
// it was. `path` is left for the caller to set.
bool readWavHeader(const std::string& filePath, AudioClip& out, std::string& error) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) {
        error = "cannot open '" + filePath + "'";
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::int64_t fileSize = static_cast<std::int64_t>(in.tellg());
    in.seekg(0);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0) {
        error = "'" + filePath + "' is not a WAV file";
        return false;
    }
    bool haveFormat = false;
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::int64_t at = 12;
    while (at + 8 <= fileSize) {
        unsigned char head[8];
        in.seekg(at);
        if (!in.read(reinterpret_cast<char*>(head), 8)) break;
        // Held in 64 bits, so adding a size near 4 GB to the position cannot overflow.
        std::int64_t size = le32(head + 4);
        std::int64_t body = at + 8;
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char f[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(f), 16)) {
                error = "'" + filePath + "': damaged format chunk";
                return false;
            }
            format = le16(f);
            channels = le16(f + 2);
            rate = static_cast<int>(le32(f + 4));
            bits = le16(f + 14);
            haveFormat = true;
        } else if (std::memcmp(head, "data", 4) == 0) {
            // Without a format the bytes cannot be turned into frames, so a data chunk that comes
            // first ends in the "no format chunk" error.
            if (!haveFormat) break;
            // PCM, IEEE float, or the extensible header that wraps either.
            if (format != 1 && format != 3 && format != 0xFFFE) {
                error = "'" + filePath + "': compressed WAV (format " + std::to_string(format) + ") is not supported";
                return false;
            }
            if (channels <= 0 || rate <= 0 || (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
                error = "'" + filePath + "': unusable format (" + std::to_string(channels) + " channels, " +
                        std::to_string(rate) + " Hz, " + std::to_string(bits) + " bits)";
                return false;
            }
            // A writer that never came back to fill in the size leaves it too large: use what is there.
            std::int64_t bytes = std::min(size, fileSize - body);
            out.filePath = filePath;
            out.sampleRate = rate;
            out.channels = channels;
            out.bitsPerSample = bits;
            // A frame is one sample for every channel: 16-bit stereo takes 4 bytes, so 176400
            // bytes make 44100 frames. A partial frame at the end is dropped.
            out.frames = bytes / (channels * (bits / 8));
            return true;
        }
        // A 5-byte chunk at 12 has its body at 20, so the next one starts at 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    error = "'" + filePath + "': " + (haveFormat ? "no sound data" : "no format chunk");
    return false;
}

}  // namespace engine
