#include "ads/promo_picture.h"

#include "platform/render/sprite.h"
#include "platform/services/picture.h"

namespace ads {

PromoSprite makePromoSprite(const std::string& bytes, std::string& error) {
    engine::Image picture;
    if (!engine::decodePicture(bytes, picture, error, kMaxPromoPictureSide)) return nullptr;
    return engine::Sprite::fromImage(picture, {0, 0}, 100);
}

}  // namespace ads
