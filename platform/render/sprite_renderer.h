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
            .field("color", &SpriteRenderer::color)
            .field("flipX", &SpriteRenderer::flipX)
            .field("flipY", &SpriteRenderer::flipY);
    }
    RendererKind kind() const override { return RendererKind::Sprite; }

    // The four corners in world space (lower left, lower right, upper right, upper left of the
    // picture as drawn) and their texture coordinates, flips applied. False without a sprite.
    bool corners(Vec3 world[4], Vec2 uv[4]) const;
};

}  // namespace engine
