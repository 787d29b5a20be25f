/*
 * Turns downloaded bytes into a sprite: they are decoded within the size limits and fitted to the
 * box, the image becomes a texture, and the sprite's pixels per unit make up for any shrinking.
 * The decoder wraps this for the download worker, handing over null when no sprite could be made.
 */
#include "ads/promo_picture.h"

#include <algorithm>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/services/network_picture.h"

namespace ads {

PromoSprite makePromoSprite(std::string_view bytes, PromoPictureBox box, std::string& error) {
    engine::NetworkPictureLimits limits;
    limits.maxSide = kMaxPromoPictureSide;
    limits.maxPixels = kMaxPromoPicturePixels;
    limits.fitWidth = box.width;
    limits.fitHeight = box.height;
    engine::NetworkPicture picture = engine::decodeNetworkPicture(bytes, limits);
    if (!picture.ok()) {
        error = picture.error;
        return nullptr;
    }
    auto texture = engine::Texture::fromImage(picture.image);
    // Shown at (about) its own size: no smaller copies are needed, and it uploads in one go.
    texture->mipmaps = false;
    texture->streamed = true;
    // A picture 1000 pixels wide decoded at 500 gives 0.5, so 50 pixels per unit: the sprite is
    // still 10 units wide.
    float scale = static_cast<float>(picture.image.width) / static_cast<float>(std::max(1, picture.sourceWidth));
    return engine::Sprite::fromTexture(std::move(texture), {0, 0}, 100.0f * scale);
}

std::function<std::shared_ptr<const void>(std::string_view, std::string&)> promoPictureDecoder(PromoPictureBox box) {
    // The box is captured by value because the decoder runs after this call has returned.
    return [box](std::string_view bytes, std::string& error) -> std::shared_ptr<const void> {
        PromoSprite sprite = makePromoSprite(bytes, box, error);
        if (!sprite) return nullptr;
        return std::make_shared<const DecodedPromoPicture>(DecodedPromoPicture{std::move(sprite)});
    };
}

}  // namespace ads
