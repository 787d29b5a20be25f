// Promotion pictures are downloaded from addresses a feed names: the bytes are anyone's. The
// network picture path (header limits, PNG and JPEG decoding, scaling to the box it is shown
// in, the sprite) must refuse what it cannot show and give exactly the pixels it says it has.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ads/promo_picture.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/services/network_picture.h"

namespace {

void checkPicture(std::string_view bytes, const engine::NetworkPictureLimits& limits) {
    engine::NetworkPicture picture = engine::decodeNetworkPicture(bytes, limits);
    if (!picture.ok()) return;
    const engine::Image& image = picture.image;
    if (image.width <= 0 || image.height <= 0) __builtin_trap();
    if (picture.sourceWidth > limits.maxSide || picture.sourceHeight > limits.maxSide) __builtin_trap();
    if (static_cast<std::int64_t>(picture.sourceWidth) * picture.sourceHeight > limits.maxPixels) __builtin_trap();
    if (image.width > picture.sourceWidth || image.height > picture.sourceHeight) __builtin_trap();
    if (limits.fitWidth > 0 && image.width > limits.fitWidth) __builtin_trap();
    if (limits.fitHeight > 0 && image.height > limits.fitHeight) __builtin_trap();
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // As served, and scaled down into a box smaller than most seeds (an icon's).
    checkPicture(bytes, {});
    checkPicture(bytes, {.maxSide = 2048, .maxPixels = 4'000'000, .fitWidth = 3, .fitHeight = 5});

    std::string error;
    ads::PromoSprite sprite = ads::makePromoSprite(bytes, {4, 4}, error);
    if (!sprite && error.empty()) __builtin_trap();
    return 0;
}
