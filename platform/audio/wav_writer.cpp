/*
 * Builds a whole mono WAV file in memory, a 44-byte header followed by 16-bit samples, and writes
 * it out in one go. Numbers are laid down low byte first, as the format requires, whatever the
 * machine's own order.
 */
#include "platform/audio/wav_writer.h"

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/core/math.h"

namespace engine {

namespace {
void put32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
}  // namespace

bool writeWav(const std::string& filePath, const std::vector<float>& samples, int sampleRate, std::string& error) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // Counts everything after the first 8 bytes: 100 samples make 200 data bytes and 236 here.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, at 2 per sample: 88200 for a rate of 44100.
    put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps 1.0 within 16 bits; -1.0 becomes -32767 and 0.5 becomes 16384.
        auto v = static_cast<std::int16_t>(std::lround(clamp(s, -1.0f, 1.0f) * 32767.0f));
        put16(out, static_cast<std::uint16_t>(v));
    }
    std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
    if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
        error = "cannot write '" + filePath + "'";
        return false;
    }
    return true;
}

}  // namespace engine
