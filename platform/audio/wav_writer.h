#pragma once
// Writes mono sound as a 16-bit PCM WAV file (the synthesis tool and tests make clips with it).

#include <string>
#include <vector>

namespace engine {

// Samples from -1 to 1 (clipped beyond). False with `error` when the file cannot be written.
bool writeWav(const std::string& filePath, const std::vector<float>& samples, int sampleRate, std::string& error);

}  // namespace engine
