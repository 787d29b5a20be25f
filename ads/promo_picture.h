#pragma once
// A promoted game's picture, made from downloaded bytes, as pages and icons show it: a sprite of
// the whole picture with its pivot at the lower left and 100 pixels per unit.

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace ads {

// Pictures larger than this on either side are refused before any pixel memory is taken.
inline constexpr int kMaxPromoPictureSide = 4096;

using PromoSprite = std::shared_ptr<engine::Sprite>;

// Null with `error` set when the bytes are not a picture the platform can decode.
PromoSprite makePromoSprite(const std::string& bytes, std::string& error);

}  // namespace ads
