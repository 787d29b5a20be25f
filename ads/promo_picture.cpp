#include "ads/promo_picture.h"

namespace ads {

PromoSprite makePromoSprite(const std::string& bytes, std::string& error) {
    auto image = std::make_shared<engine::Image>();
    if (!engine::decodePicture(bytes, *image, error, kMaxPromoPictureSide)) return nullptr;
    return image;
}

}  // namespace ads
