// A picture edited in place by bands of rows (the glyph atlas adds a glyph at a time): the GPU
// copy takes just the rows changed since it was made, and still ends up equal to the picture.
#include <gtest/gtest.h>

#include "platform/render/desktop/desktop_player.h"
#include "platform/render/draw2d.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

TEST(TextureBands, TellTheRowsChangedSinceAVersionWhileTheyAreOnRecord) {
    Texture t(4, 64, std::vector<std::uint8_t>(4u * 64u * 4u, 0));
    const unsigned start = t.version();
    int first = -1, end = -1;
    ASSERT_TRUE(t.rowsChangedSince(start, first, end));
    EXPECT_EQ(first, end) << "nothing changed yet";

    t.markRowsChanged(10, 5);
    t.markRowsChanged(30, 2);
    const unsigned afterTwo = t.version();
    ASSERT_TRUE(t.rowsChangedSince(start, first, end));
    EXPECT_EQ(first, 10);
    EXPECT_EQ(end, 32) << "both bands, as one span";
    t.markRowsChanged(60, 10);  // clipped to the picture
    ASSERT_TRUE(t.rowsChangedSince(afterTwo, first, end));
    EXPECT_EQ(first, 60);
    EXPECT_EQ(end, 64);

    // A whole change, or more bands than are kept, leaves older copies to take everything.
    t.markChanged();
    EXPECT_FALSE(t.rowsChangedSince(afterTwo, first, end));
    const unsigned whole = t.version();
    for (int i = 0; i < 40; ++i) t.markRowsChanged(i, 1);
    EXPECT_FALSE(t.rowsChangedSince(whole, first, end));
    ASSERT_TRUE(t.rowsChangedSince(t.version() - 3, first, end));
    EXPECT_EQ(first, 37);
    EXPECT_EQ(end, 40);
}

struct TextureBandDrawing : render_test::RenderFixture {};

// Draws a red picture, turns its upper half green in place as a band before the second frame,
// draws again in the same context: the upper half shows green and the lower half stays red.
TEST_F(TextureBandDrawing, ABandChangedInPlaceReachesTheScreenAndTheRestStays) {
    openScene("object \"Cam\" { tag = \"MainCamera\"  Camera { } }\n", false);
    constexpr int kSize = 256;
    auto texture = redPicture(kSize);
    texture->filter = TextureFilter::Point;
    auto frames = std::make_shared<int>(0);
    drawQuadEachFrame(texture, [texture, frames] {
        if (++*frames != 2) return;
        auto& px = texture->editPixels();
        for (int row = kSize / 2; row < kSize; ++row)
            for (int col = 0; col < kSize; ++col) {
                const std::size_t at = (static_cast<std::size_t>(row) * kSize + static_cast<std::size_t>(col)) * 4;
                px[at] = 0;
                px[at + 1] = 255;
            }
        texture->markRowsChanged(kSize / 2, kSize / 2);
    });
    OffscreenFrame after = renderOffscreen(*engine, 2, 1.0f / 60.0f);
    if (after.noContext) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_TRUE(after.ok) << after.error;
    ASSERT_EQ(*frames, 2);

    // Screen rows run top down in the image; the quad spans y 100 to 300 from the bottom.
    auto pixelAt = [&](int x, int yFromBottom) {
        const std::size_t at =
            (static_cast<std::size_t>(after.image.height - 1 - yFromBottom) * static_cast<std::size_t>(after.image.width) +
             static_cast<std::size_t>(x)) * 4;
        return std::make_pair(after.image.rgba[at], after.image.rgba[at + 1]);
    };
    const auto upper = pixelAt(200, 250), lower = pixelAt(200, 150);
    EXPECT_LT(upper.first, 60);
    EXPECT_GT(upper.second, 200) << "the band's new green is drawn";
    EXPECT_GT(lower.first, 200);
    EXPECT_LT(lower.second, 60) << "the rows outside the band stay red";
}

}  // namespace
