/*
 * Feeds encoded pictures to decodeNetworkPicture and checks the pixels, the refusals and the
 * scaling to a box. Most inputs are built in memory by the PNG and JPEG helpers, and some are then
 * cut short or altered to provoke one particular error. A result carries either an image or an
 * error text, and the tests check ok() before they read pixels that must exist. The last test
 * calls scaleDown directly, to pin down how colours and alpha mix.
 */
#include "platform/services/network_picture.h"

#include <gtest/gtest.h>

#include "tests/support/test_jpeg.h"
#include "tests/support/test_png.h"

namespace engine {
namespace {

using testing_support::TestJpeg;
using testing_support::TestPng;

// The JPEG with the size its frame header declares changed to `width` x `height`.
std::string withDeclaredSize(std::string jpeg, int width, int height) {
    // Looks for the baseline frame marker, then the progressive one. After the marker come two
    // length bytes and one precision byte, so the height starts at offset 5 and the width at 7,
    // high byte first: 4096 is stored as 0x10, 0x00.
    std::size_t at = jpeg.find("\xFF\xC0");
    if (at == std::string::npos) at = jpeg.find("\xFF\xC2");
    jpeg[at + 5] = static_cast<char>(height >> 8);
    jpeg[at + 6] = static_cast<char>(height);
    jpeg[at + 7] = static_cast<char>(width >> 8);
    jpeg[at + 8] = static_cast<char>(width);
    return jpeg;
}

TEST(NetworkPicture, DecodesPngAndJpeg) {
    // 2 x 2: red, green / blue, half-transparent white.
    std::vector<uint8_t> rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    NetworkPicture png = decodeNetworkPicture(TestPng::encode(2, 2, 6, rgba));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 2);
    // PNG is lossless, so every byte must match, including the colour of the half-transparent
    // pixel.
    EXPECT_EQ(png.image.rgba, rgba);

    NetworkPicture jpeg = decodeNetworkPicture(TestJpeg::solid(16, 8, 0xff8000));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    ASSERT_EQ(jpeg.image.width, 16);
    ASSERT_EQ(jpeg.image.height, 8);
    // 0xff8000 is 255, 128, 0. JPEG is lossy, hence the tolerance of 3; it has no alpha, so the
    // picture comes out opaque.
    EXPECT_NEAR(jpeg.image.rgba[0], 255, 3);
    EXPECT_NEAR(jpeg.image.rgba[1], 128, 3);
    EXPECT_NEAR(jpeg.image.rgba[2], 0, 3);
    EXPECT_EQ(jpeg.image.rgba[3], 255);
}

TEST(NetworkPicture, RefusesWhatIsNotAnAllowedPicture) {
    const std::string png = TestPng::solid(64, 64, 0x3366ccff);
    const std::string jpeg = TestJpeg::solid(64, 64, 0x3366cc);
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;  // a part of the error
    };
    // The size rules are separate: 2048 x 2048 passes the side limit but has 4,194,304 pixels, and
    // 2000 x 2001 has 4,002,000. In the checksum case byte 30 lies within the header chunk's
    // checksum, which fills bytes 29 to 32, so the header fields themselves stay intact.
    const std::vector<Case> cases = {
        {"empty", "", "empty picture data"},
        {"a web page", "<html>not a picture</html>", "not a PNG or JPEG picture"},
        {"GIF", "GIF89a\x01\x00\x01\x00\x80\x00\x00", "not a PNG or JPEG picture"},
        {"BMP", "BM" + std::string(60, '\0'), "not a PNG or JPEG picture"},
        {"PNG wider than 2048", TestPng::declaredOnly(2049, 16), "2049 x 16, larger than 2048 on a side"},
        {"PNG of 2048 x 2048", TestPng::declaredOnly(2048, 2048), "more than 4000000 pixels"},
        {"PNG of 100,000 x 100,000", TestPng::declaredOnly(100000, 100000), "larger than 2048 on a side"},
        {"JPEG of 4096 x 4096", withDeclaredSize(jpeg, 4096, 4096), "4096 x 4096, larger than 2048"},
        {"JPEG of 2000 x 2001", withDeclaredSize(jpeg, 2000, 2001), "more than 4000000 pixels"},
        {"truncated PNG", png.substr(0, png.size() / 2), "damaged PNG picture"},
        {"truncated PNG header", png.substr(0, 20), "damaged PNG picture"},
        {"PNG with a broken checksum", png.substr(0, 30) + "x" + png.substr(31), "damaged PNG picture"},
        {"JPEG without its end", jpeg.substr(0, 200), "damaged JPEG picture"},
        {"JPEG header only", jpeg.substr(0, 3), "damaged JPEG picture"},
        {"JPEG of 128 scans", TestJpeg::manyScans(64, 64), "more than 100 scans"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetworkPicture picture = decodeNetworkPicture(c.bytes);
        EXPECT_FALSE(picture.ok());
        EXPECT_NE(picture.error.find(c.error), std::string::npos) << picture.error;
        // A refused picture must not leave partly decoded pixels behind.
        EXPECT_TRUE(picture.image.rgba.empty());
    }
}

TEST(NetworkPicture, ScalesDownToTheBoxItIsShownIn) {
    NetworkPictureLimits box;
    // The box limits both sides and the shape is kept: 400 x 200 shrinks by 4 to 100 x 50, while
    // sourceWidth still tells the size before scaling.
    box.fitWidth = 100;
    box.fitHeight = 100;
    for (const std::string& bytes : {TestPng::solid(400, 200, 0x20a040ff), TestJpeg::solid(400, 200, 0x20a040)}) {
        NetworkPicture picture = decodeNetworkPicture(bytes, box);
        ASSERT_TRUE(picture.ok()) << picture.error;
        EXPECT_EQ(picture.sourceWidth, 400);
        EXPECT_EQ(picture.image.width, 100);
        EXPECT_EQ(picture.image.height, 50);
        EXPECT_EQ(picture.image.rgba.size(), 100u * 50u * 4u);
        // Pixel 520 is row 5, column 20 of the 100-wide result, and + 1 picks its green byte.
        EXPECT_NEAR(picture.image.rgba[4 * 520 + 1], 0xa0, 3);  // still the same green
    }
    // Smaller than the box: as it came.
    NetworkPicture small = decodeNetworkPicture(TestPng::solid(40, 20, 0x20a040ff), box);
    EXPECT_EQ(small.image.width, 40);
}

TEST(NetworkPicture, ScalingWeighsColoursByTheirAlpha) {
    // Opaque red beside fully transparent blue: half-covered red, no purple fringe.
    Image source{2, 1, {255, 0, 0, 255, 0, 0, 255, 0}};
    Image scaled = scaleDown(source, 1, 1);
    // Red is (255 x 255 + 0 x 0) / 255 = 255, blue has weight 0, and alpha is 255 / 2, rounded up
    // to 128. A plain average would give 128 red and 128 blue, which is purple.
    EXPECT_EQ(scaled.rgba, (std::vector<uint8_t>{255, 0, 0, 128}));
}

}  // namespace
}  // namespace engine
