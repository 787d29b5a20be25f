/*
 * Feeds decodePicture small pictures built in memory and checks the size, the pixels and the error
 * text that come back. The helpers put BMP, GIF and JPEG bytes together by hand, while PngWriter
 * encodes the PNGs. The successful cases compare the whole RGBA buffer, top row first; the refused
 * ones run through one table that pairs the bytes and a size limit with a piece of the expected
 * message.
 */
#include "platform/services/picture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/support/test_png.h"

namespace engine {
namespace {

using PngWriter = testing_support::TestPng;

// Takes ints so that values above 127, such as 0xFF, can be listed without a cast; zero bytes stay
// part of the string.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

// Writes the lowest byte first and drops what does not fit into `count` bytes: le(40, 4) gives 28
// 00 00 00 in hex.
std::string le(uint32_t v, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    return out;
}

// A 24-bit BMP, 1 pixel wide: rows are stored bottom first, each padded to 4 bytes.
std::string bmpColumn(const std::vector<std::array<uint8_t, 3>>& rgbTopFirst) {
    auto height = static_cast<uint32_t>(rgbTopFirst.size());
    std::string pixels;
    for (auto row = rgbTopFirst.rbegin(); row != rgbTopFirst.rend(); ++row)
        pixels += std::string{static_cast<char>((*row)[2]), static_cast<char>((*row)[1]), static_cast<char>((*row)[0]), '\0'};
    // The fields add up to the 40 bytes that the first one declares: 4+4+4+2+2+4+4 and 16 zeros.
    std::string info = le(40, 4) + le(1, 4) + le(height, 4) + le(1, 2) + le(24, 2) + le(0, 4) +
                       le(static_cast<uint32_t>(pixels.size()), 4) + std::string(16, '\0');
    // Pixels start at 54, after 14 bytes of file header and 40 of info header. Two rows make 8
    // pixel bytes and a declared file size of 62.
    return "BM" + le(static_cast<uint32_t>(54 + pixels.size()), 4) + le(0, 4) + le(54, 4) + info + pixels;
}

TEST(Picture, DecodesRowsTopFirstAsRgba) {
    // 2 x 2: red, green / blue, half-transparent white.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    Image image;
    std::string error;
    ASSERT_TRUE(decodePicture(PngWriter::encode(2, 2, 6, rgba), image, error)) << error;
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, rgba);
}

TEST(Picture, TurnsBottomUpBmpRowsTopFirst) {
    Image image;
    std::string error;
    // In the file the row 4, 5, 6 comes first, so a decoder that kept the file order would return
    // the two pixels swapped.
    ASSERT_TRUE(decodePicture(bmpColumn({{1, 2, 3}, {4, 5, 6}}), image, error)) << error;
    EXPECT_EQ(image.width, 1);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

TEST(Picture, AddsOpaqueAlphaToRgb) {
    Image image;
    std::string error;
    ASSERT_TRUE(decodePicture(PngWriter::encode(1, 1, 2, {10, 20, 30}), image, error)) << error;
    EXPECT_EQ(image.rgba, (std::vector<uint8_t>{10, 20, 30, 255}));
}

TEST(Picture, RefusesWhatItCanNotOrMustNotDecode) {
    std::string good = PngWriter::encode(2, 2, 6, std::vector<uint8_t>(16, 7));
    struct Case {
        const char* what;
        std::string bytes;
        int maxDimension;
        std::string error;
    };
    // The oversized cases carry no usable pixel data, so the size has to be judged from the header
    // alone. The BMP height is negative, which marks rows stored top first, and must be reported
    // as 100000. Cutting 20 bytes off the good PNG takes its 12-byte IEND chunk and the end of the
    // chunk before it.
    const std::vector<Case> cases = {
        {"no bytes", "", 4096, "empty picture data"},
        {"text", "<html>not found</html>", 4096, "not a PNG, JPEG, GIF or BMP picture"},
        {"signature only", good.substr(0, 8), 4096, "not a PNG, JPEG, GIF or BMP picture"},
        {"pixel data cut off", good.substr(0, good.size() - 20), 4096, "damaged picture"},
        {"huge declared size", PngWriter::header(100000, 100000, 6) + PngWriter::chunk("IEND", ""), 4096,
         "picture is 100000 x 100000, larger than 4096 on a side"},
        {"GIF declaring 65535 x 2", "GIF89a" + le(65535, 2) + le(2, 2) + std::string(20, '\0'), 4096,
         "picture is 65535 x 2, larger than 4096"},
        {"top-down BMP declaring 100000 x 100000",
         "BM" + std::string(12, '\0') + le(40, 4) + le(100000, 4) + le(static_cast<uint32_t>(-100000), 4) + std::string(28, '\0'),
         4096, "picture is 100000 x 100000, larger than 4096"},
        {"JPEG frame declaring 40000 x 30000",
         bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'a',  'b',                       // an APP0 segment to skip
                0xFF, 0xC0, 0x00, 0x11, 0x08, 0x75, 0x30, 0x9C, 0x40, 3, 0, 0, 0}),  // frame: 30000 high, 40000 wide
         4096, "picture is 40000 x 30000, larger than 4096"},
        {"one side over a small limit", PngWriter::encode(2, 1, 6, std::vector<uint8_t>(8, 1)), 1,
         "picture is 2 x 1, larger than 1 on a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Image image;
        // No picture has this width, so a decode that wrote its output before failing would show
        // up below.
        image.width = -1;
        std::string error;
        EXPECT_FALSE(decodePicture(c.bytes, image, error, c.maxDimension));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(image.width, -1) << "a failed decode leaves the output alone";
    }
}

}  // namespace
}  // namespace engine
