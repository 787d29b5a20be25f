#pragma once
// Draws a sprite in the world, facing -z (towards a camera looking along +z):
//   SpriteRenderer { sprite = "sprites/coin.png"  color = #ffffff  sortingOrder = 2  flipX = true }

#include <memory>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    static void bind(ClassBinder<SpriteRenderer>& b) {
        bindRenderer(b);
        b.field("sprite", &SpriteRenderer::sprite)
            .doc("the picture drawn")
            .field("color", &SpriteRenderer::color)
            .doc("multiplies the picture (or is the fill where there is none)")
            .field("flipX", &SpriteRenderer::flipX)
            .doc("mirrors the picture left to right")
            .field("flipY", &SpriteRenderer::flipY)
            .doc("mirrors the picture top to bottom");
    }
    RendererKind kind() const override { return RendererKind::Sprite; }

    // The four corners in world space (lower left, lower right, upper right, upper left of the
    // picture as drawn) and their texture coordinates, flips applied. False without a sprite.
    bool corners(Vec3 world[4], Vec2 uv[4]) const;
};

}  // namespace engine
