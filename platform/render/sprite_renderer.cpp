/*
 * Builds a sprite's quad around its pivot, mirrors it if asked, and moves it to world space with
 * matching texture coordinates.
 */
#include "platform/render/sprite_renderer.h"

namespace engine {

bool SpriteRenderer::corners(Vec3 world[4], Vec2 uv[4]) const {
    if (!sprite) return false;
    Vec2 size = sprite->worldSize();
    float x0 = -sprite->pivot.x * size.x, y0 = -sprite->pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    // Mirrors about the pivot: edges at -0.5 and 1.5 become 0.5 and -1.5, while the texture
    // coordinates stay put.
    if (flipX) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        y0 = -y0;
        y1 = -y1;
    }
    Mat4 m = worldMatrix();
    world[0] = m.transformPoint({x0, y0, 0});
    world[1] = m.transformPoint({x1, y0, 0});
    world[2] = m.transformPoint({x1, y1, 0});
    world[3] = m.transformPoint({x0, y1, 0});
    Vec4 r = sprite->uv();
    uv[0] = {r.x, r.y};
    uv[1] = {r.z, r.y};
    uv[2] = {r.z, r.w};
    uv[3] = {r.x, r.w};
    return true;
}

}  // namespace engine
