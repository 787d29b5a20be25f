// Sprites: assets from pictures and .sprite files, pictures made at run time, corners as drawn.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/png_file.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// A small white picture with a red top row is turned into sprites by three ways: loading a PNG,
// loading a .sprite file that cuts a part out of it, and building one from an image in memory. The
// tests then compare pivot, world size and texture coordinates, where the world size is the pixel
// size divided by the pixels per unit. The last test follows a sprite through its renderer to the
// four corners that are drawn.
Image picture(int w, int h) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(static_cast<size_t>(w * h * 4), 255);
    // The top row red, so that the flip to "bottom row first" shows.
    for (int x = 0; x < w; ++x) img.rgba[static_cast<size_t>(x * 4 + 1)] = img.rgba[static_cast<size_t>(x * 4 + 2)] = 0;
    return img;
}

struct SpriteTest : RenderFixture {
    void SetUp() override {
        makeEngine();
        std::string error;
        std::filesystem::create_directories(content.root() + "/sprites");
        ASSERT_TRUE(writePng(content.root() + "/sprites/box.png", picture(200, 100), error)) << error;
    }
};

TEST_F(SpriteTest, PictureIsAWholeCentredSprite) {
    std::string error;
    auto s = engine->assets().load<Sprite>("sprites/box.png", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
    // 200 x 100 pixels at 100 to a unit.
    EXPECT_EQ(s->worldSize(), Vec2(2, 1));
    EXPECT_EQ(s->uv(), Vec4(0, 0, 1, 1));
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->texture->pixel(0, 99), Color(1, 0, 0, 1)) << "the picture's top row is the texture's highest";
    EXPECT_EQ(s->texture, engine->assets().load<Texture>("sprites/box.png", error)) << "one texture for both";
}

TEST_F(SpriteTest, SpriteFileCutsARect) {
    content.write(
        "sprites/part.sprite",
        R"({ "texture": "sprites/box.png", "rect": [100, 0, 100, 50], "pivot": [0, 1], "pixelsPerUnit": 50, "border": [4, 4, 4, 4] })");
    std::string error;
    auto s = engine->assets().load<Sprite>("sprites/part.sprite", error);
    ASSERT_TRUE(s) << error;
    // The cut is 100 x 50 pixels at 50 to a unit, hence 2 x 1. In the 200 x 100 picture it spans
    // 100 to 200 across and 0 to 50 up, which gives the coordinates 0.5 to 1 and 0 to 0.5.
    EXPECT_EQ(s->worldSize(), Vec2(2, 1));
    EXPECT_EQ(s->uv(), Vec4(0.5f, 0, 1, 0.5f));
    EXPECT_EQ(s->border, Vec4(4, 4, 4, 4));

    struct Case {
        const char* json;
        const char* expect;
    };
    // Each text breaks one rule, and the message must contain the words beside it. The second rect
    // ends at 150 + 100 = 250, beyond the width of 200.
    const Case bad[] = {
        {R"({ "rect": [0, 0, 1, 1] })", "\"texture\""},
        {R"({ "texture": "sprites/box.png", "rect": [150, 0, 100, 10] })", "outside the 200x100 picture"},
        {R"({ "texture": "sprites/box.png", "pixelsPerUnit": 0 })", "pixelsPerUnit"},
        {R"({ "texture": "sprites/box.png", "pivot": [0.5] })", "pivot"},
        {R"({ "texture": "sprites/box.png", "size": 3 })", "unknown key 'size'"},
    };
    for (const Case& c : bad) {
        content.write("sprites/bad.sprite", c.json);
        // The same file name is written anew for each case, so the cache is emptied to have the
        // new text read.
        engine->assets().clearCache();
        std::string why;
        EXPECT_EQ(engine->assets().load<Sprite>("sprites/bad.sprite", why), nullptr) << c.json;
        EXPECT_NE(why.find(c.expect), std::string::npos) << c.json << " gave: " << why;
    }
}

TEST_F(SpriteTest, FromImageHasLowerLeftPivotAndHundredPixelsPerUnit) {
    auto s = Sprite::fromImage(picture(64, 32));
    EXPECT_EQ(s->pivot, Vec2(0, 0));
    EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100);
    EXPECT_EQ(s->worldSize(), Vec2(0.64f, 0.32f));
    EXPECT_EQ(s->texture->width(), 64);
    // No file has this name; the load must return the very object that was put in.
    engine->assets().put<Sprite>("downloaded/promo", s);
    std::string error;
    EXPECT_EQ(engine->assets().load<Sprite>("downloaded/promo", error), s);
}

TEST_F(SpriteTest, CornersFollowPivotFlipsAndTransform) {
    GameObject* o = engine->createObject("S");
    auto* r = o->addComponent<SpriteRenderer>();
    r->sprite = Sprite::fromImage(picture(100, 200), {0, 0});
    o->transform().setPosition({10, 0, 0});
    Vec3 c[4];
    Vec2 uv[4];
    ASSERT_TRUE(r->corners(c, uv));
    // 100 x 200 pixels are 1 x 2 units. With the pivot at the lower left and the object at x = 10,
    // corner 0 is the lower left at (10, 0) and corner 2 the upper right at (11, 2).
    EXPECT_EQ(c[0], Vec3(10, 0, 0));
    EXPECT_EQ(c[2], Vec3(11, 2, 0));
    r->flipX = true;
    r->corners(c, uv);
    // The pivot stays at x = 10, so the corner one unit to its right moves to one unit on its
    // left.
    EXPECT_EQ(c[2], Vec3(9, 2, 0)) << "flipped about the pivot";
    EXPECT_EQ(uv[2], Vec2(1, 1)) << "the picture's corner stays with the drawn corner";
    // Without a sprite there is nothing to draw, which `corners` reports by returning false.
    r->sprite = nullptr;
    EXPECT_FALSE(r->corners(c, uv));
}

}  // namespace
