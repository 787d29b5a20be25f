#pragma once
// A sound file (WAV, PCM 8/16/24/32-bit or float). Loading reads the header only: the length is
// known without decoding, which is all a headless run needs; a device backend decodes the file
// after the frame that loaded it (AudioSystem::prepareLater), or at its first play if that comes
// sooner.

#include <cstdint>
#include <string>

namespace engine {

struct AudioClip {
    std::string path;      // content path, "sounds/click.wav"
    std::string filePath;  // where it is on disk
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::int64_t frames = 0;  // samples per channel
    float length() const { return sampleRate > 0 ? static_cast<float>(static_cast<double>(frames) / sampleRate) : 0.0f; }
};

// Reads the header of a WAV file. False with `error` saying what is wrong with it.
bool readWavHeader(const std::string& filePath, AudioClip& out, std::string& error);

}  // namespace engine
