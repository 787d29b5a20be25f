#pragma once
// Exact little PNG files for tests: 8-bit RGBA, filter 0 on every row, stored deflate blocks.

#include <cstdint>
#include <string>

namespace ads::test {

class TestPng {
public:
    // A picture of one colour.
    static std::string solid(uint32_t width, uint32_t height, uint32_t rgba) {
        std::string raw;
        for (uint32_t y = 0; y < height; ++y) {
            raw += '\0';
            for (uint32_t x = 0; x < width; ++x) raw += be32(rgba);
        }
        return header(width, height) + chunk("IDAT", zlibStored(raw)) + chunk("IEND", "");
    }

    // Signature, IHDR and IEND only: a decoder learns the declared size and nothing else.
    static std::string declaredOnly(uint32_t width, uint32_t height) {
        return header(width, height) + chunk("IEND", "");
    }

private:
    static std::string header(uint32_t width, uint32_t height) {
        std::string ihdr = be32(width) + be32(height);
        ihdr += static_cast<char>(8);  // bit depth
        ihdr += static_cast<char>(6);  // RGBA
        ihdr += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
        return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr);
    }
    static std::string chunk(const std::string& type, const std::string& data) {
        std::string typed = type + data;
        return be32(static_cast<uint32_t>(data.size())) + typed + be32(crc32(typed));
    }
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

}  // namespace ads::test
