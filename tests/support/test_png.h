#pragma once
// Exact little PNG files for tests, without any image library: 8-bit samples, filter 0 on every
// row, stored (uncompressed) deflate blocks.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class TestPng {
public:
    // Colour type 6 (RGBA), 2 (RGB) or 0 (grey); `samples` row by row, top row first.
    static std::string encode(uint32_t width, uint32_t height, uint8_t colorType, const std::vector<uint8_t>& samples) {
        size_t channels = colorType == 6 ? 4 : colorType == 2 ? 3 : 1;
        std::string raw;
        for (uint32_t y = 0; y < height; ++y) {
            raw += '\0';
            raw.append(reinterpret_cast<const char*>(samples.data()) + y * width * channels, width * channels);
        }
        return header(width, height, colorType) + chunk("IDAT", zlibStored(raw)) + chunk("IEND", "");
    }

    // A picture of one colour, 0xRRGGBBAA.
    static std::string solid(uint32_t width, uint32_t height, uint32_t rgba) {
        std::vector<uint8_t> samples;
        samples.reserve(static_cast<size_t>(width) * height * 4);
        for (uint32_t i = 0; i < width * height; ++i)
            for (int shift : {24, 16, 8, 0}) samples.push_back(static_cast<uint8_t>(rgba >> shift));
        return encode(width, height, 6, samples);
    }

    // Signature, IHDR and IEND only: a decoder learns the declared size and nothing else.
    static std::string declaredOnly(uint32_t width, uint32_t height) { return header(width, height, 6) + chunk("IEND", ""); }

    // Signature and IHDR only.
    static std::string header(uint32_t width, uint32_t height, uint8_t colorType) {
        std::string ihdr = be32(width) + be32(height);
        ihdr += static_cast<char>(8);          // bit depth
        ihdr += static_cast<char>(colorType);  // 0 grey, 2 RGB, 6 RGBA
        ihdr += std::string(3, '\0');          // deflate, adaptive filtering, no interlace
        return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
    }

    static std::string chunk(const std::string& type, const std::string& data) {
        std::string typed = type + data;
        return be32(static_cast<uint32_t>(data.size())) + typed + be32(crc32(typed));
    }

private:
    static std::string be32(uint32_t v) {
        return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    }
    static uint32_t crc32(const std::string& bytes) {
        uint32_t crc = 0xFFFFFFFFu;
        for (unsigned char b : bytes) {
            crc ^= b;
            for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return crc ^ 0xFFFFFFFFu;
    }
    // Stored blocks of at most 65535 bytes each.
    static std::string zlibStored(const std::string& raw) {
        uint32_t a = 1, b = 0;
        for (unsigned char c : raw) {
            a = (a + c) % 65521;
            b = (b + a) % 65521;
        }
        std::string z = "\x78\x01";
        size_t at = 0;
        do {
            size_t n = std::min<size_t>(65535, raw.size() - at);
            bool last = at + n == raw.size();
            z += static_cast<char>(last ? 1 : 0);
            auto length = static_cast<uint16_t>(n);
            z += static_cast<char>(length & 0xFF);
            z += static_cast<char>(length >> 8);
            z += static_cast<char>(~length & 0xFF);
            z += static_cast<char>((~length >> 8) & 0xFF);
            z += raw.substr(at, n);
            at += n;
        } while (at < raw.size());
        return z + be32((b << 16) | a);
    }
};

}  // namespace testing_support
