// Promotion pictures are downloaded from addresses a feed names: the bytes are anyone's. The
// network picture path (decode, size limits, sprite) must refuse what it cannot show and give
// exactly the pixels it says it has.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ads/promo_picture.h"
#include "platform/core/log.h"
#include "platform/render/sprite.h"
#include "platform/services/picture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogLevel(engine::LogLevel::None);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    engine::Image image;
    std::string error;
    if (engine::decodePicture(bytes, image, error, ads::kMaxPromoPictureSide)) {
        if (image.width <= 0 || image.height <= 0) __builtin_trap();
        if (image.width > ads::kMaxPromoPictureSide || image.height > ads::kMaxPromoPictureSide) __builtin_trap();
        if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
            __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }

    std::string spriteError;
    ads::PromoSprite sprite = ads::makePromoSprite(bytes, spriteError);
    if (!sprite && spriteError.empty()) __builtin_trap();
    return 0;
}
