// A downloaded picture goes up to the GPU within a budget per frame: a streamed 1024 x 1024
// texture (4 MiB) takes four frames and is not drawn half-sent; an ordinary one is drawn at once.
#include <gtest/gtest.h>

#include "platform/render/desktop/desktop_player.h"
#include "platform/render/draw2d.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

struct StreamedTexture : render_test::RenderFixture {
    // Renders `frameCount` frames of a red quad of a 1024 x 1024 texture over the clear colour;
    // the red of its centre pixel in the last one (-1 without a GL context).
    float redAfter(int frameCount, bool streamed) {
        openScene("object \"Cam\" { tag = \"MainCamera\"  Camera { } }\n", false);
        auto texture = redPicture(1024);
        texture->streamed = streamed;
        drawQuadEachFrame(texture);
        OffscreenFrame f = renderOffscreen(*engine, frameCount, 1.0f / 60.0f);
        if (f.noContext) return -1;
        EXPECT_TRUE(f.ok) << f.error;
        std::size_t at = (static_cast<std::size_t>(f.image.height - 1 - 200) * static_cast<std::size_t>(f.image.width) + 200) * 4;
        return f.image.rgba[at] / 255.0f;
    }
};

TEST_F(StreamedTexture, AnOrdinaryTextureIsDrawnInItsFirstFrame) {
    float ordinary = redAfter(1, false);
    if (ordinary < 0) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_GT(ordinary, 0.9f) << "an ordinary texture is drawn in its first frame";
}

TEST_F(StreamedTexture, IsNotDrawnBeforeItsLastBand) {
    float early = redAfter(3, true);
    if (early < 0) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_LT(early, 0.5f) << "three of its four bands are up";
}

TEST_F(StreamedTexture, IsDrawnOnceWhole) {
    float later = redAfter(5, true);
    if (later < 0) GTEST_SKIP() << "no GL context can be made here";
    EXPECT_GT(later, 0.9f);
}

}  // namespace
