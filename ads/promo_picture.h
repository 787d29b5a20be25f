#pragma once
// A promoted game's picture, made from downloaded bytes, as pages and icons show it: a sprite of
// the whole picture with its pivot at the lower left and 100 pixels per unit of the picture as
// served. Entry point (also for fuzzing): makePromoSprite(bytes, box, error).
//
// The whole making, decoding included, runs on the download worker (promoPictureDecoder): the
// frame that receives the picture only takes the finished sprite.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Sprite;
}

namespace ads {

// Larger pictures are refused from their header, before any pixel memory is taken.
inline constexpr int kMaxPromoPictureSide = 2048;
inline constexpr std::int64_t kMaxPromoPicturePixels = 4'000'000;

using PromoSprite = std::shared_ptr<engine::Sprite>;

// The box, in screen pixels, that a picture is shown in; 0 leaves a side unbounded. A larger
// picture is scaled down to fit (its sprite keeps the world size of the picture as served).
struct PromoPictureBox {
    int width = 0;
    int height = 0;
};

// Null with `error` set when the bytes are not a PNG or JPEG picture within the limits.
PromoSprite makePromoSprite(std::string_view bytes, PromoPictureBox box, std::string& error);

// What a picture download's decoder hands over (DownloadResult::value).
struct DecodedPromoPicture {
    PromoSprite sprite;
};
// The DownloadRequest::decode of a promotion picture shown in `box`.
std::function<std::shared_ptr<const void>(std::string_view, std::string&)> promoPictureDecoder(PromoPictureBox box);

}  // namespace ads
