#pragma once
// A promoted game's picture, made from downloaded bytes, as pages and icons show it.

#include <memory>
#include <string>

#include "platform/services/picture.h"

namespace ads {

// Pictures larger than this on either side are refused before any pixel memory is taken.
inline constexpr int kMaxPromoPictureSide = 4096;

using PromoSprite = std::shared_ptr<const engine::Image>;

// Null with `error` set when the bytes are not a picture the platform can decode.
PromoSprite makePromoSprite(const std::string& bytes, std::string& error);

}  // namespace ads
