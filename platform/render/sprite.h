#pragma once
// Sprites: a rectangle of a texture with a pivot and a size in world units.
//
// A sprite asset path is a picture ("sprites/coin.png": the whole picture, pivot at the centre,
// 100 pixels per unit) or a JSON ".sprite" file:
//   { "texture": "sprites/atlas.png", "rect": [0, 0, 64, 64], "pivot": [0.5, 0.5],
//     "pixelsPerUnit": 100, "border": [12, 12, 12, 12] }
// "rect" is x, y, width, height in pixels from the lower left of the picture (default: all of
// it); "border" is left, bottom, right, top in pixels for nine-slice drawing (default none).

#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/render/draw2d.h"
#include "platform/services/picture.h"

namespace engine {

class Assets;
class Texture;

class Sprite {
public:
    std::shared_ptr<Texture> texture;
    Rect2D rect;             // pixels of the texture, from its lower left
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect
    float pixelsPerUnit = 100;
    Vec4 border;  // left, bottom, right, top in pixels
    std::string name;

    // The whole texture.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                               float pixelsPerUnit = 100);
    // A sprite made at run time from a decoded (e.g. downloaded) picture: its own texture, pivot
    // at the lower left and 100 pixels per unit unless told otherwise.
    static std::shared_ptr<Sprite> fromImage(const Image& image, Vec2 pivot = {0, 0}, float pixelsPerUnit = 100);

    // Size in world units.
    Vec2 worldSize() const;
    // u0, v0, u1, v1 of the rect within the texture.
    Vec4 uv() const;
};

std::shared_ptr<Sprite> loadSpriteAsset(const std::string& path, Assets& assets, std::string& error);

}  // namespace engine
