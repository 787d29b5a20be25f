#pragma once
// What the C++ asset generators share for the sounds they make in code: the sample rate, a fixed
// noise sequence, the peak scaling with its fade-out, and the writing of the clip as a 16-bit
// mono WAV file (through the engine's WAV writer, which the tests also use for their clips).
// Generators never use the system's random numbers, so every run writes the same bytes.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/wav_writer.h"

namespace assetgen {

using Samples = std::vector<float>;

constexpr int kSoundRate = 22050;

// A fixed linear congruential sequence in [-1, 1); the seed picks where it starts.
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x2545F491u) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// Scales the loudest sample to `peak` and fades the last 5 ms to zero, so no clip ends with a crack.
inline void normalizeSound(Samples& s, float peak, int rate = kSoundRate) {
    float top = 0;
    for (float v : s) top = std::fmax(top, std::fabs(v));
    if (top > 0)
        for (float& v : s) v *= peak / top;
    const size_t fade = std::min(s.size(), static_cast<size_t>(0.005f * static_cast<float>(rate)));
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// Writes the clip, making its folder first. False with `error` when it cannot be written.
inline bool writeSound(const std::filesystem::path& file, const Samples& samples, std::string& error,
                       int rate = kSoundRate) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return engine::writeWav(file.string(), samples, rate, error);
}

}  // namespace assetgen
