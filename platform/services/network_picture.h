#pragma once
// Decoding pictures that come from the network. Entry point (also for fuzzing):
// decodeNetworkPicture(bytes, limits).
//
// Only PNG (libspng) and JPEG (libjpeg-turbo) are read: both decoders are made for untrusted
// input. The size the header declares is checked before any pixel memory is taken, and a
// picture larger than the box it is shown in is scaled down to fit it while it is decoded, so
// what leaves here is what the screen needs. Content pictures use decodePicture() (picture.h).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/services/picture.h"

namespace engine {

struct NetworkPictureLimits {
    int maxSide = 2048;
    std::int64_t maxPixels = 4'000'000;
    // The box the picture is shown in, in pixels; a larger picture is scaled down to fit it,
    // keeping its shape. 0 leaves that side unbounded.
    int fitWidth = 0;
    int fitHeight = 0;
};

struct NetworkPicture {
    // Empty on success; otherwise why the bytes were refused, for the log.
    std::string error;
    // The pixels after scaling (rows top first, RGBA).
    Image image;
    // The size the header declared.
    int sourceWidth = 0;
    int sourceHeight = 0;

    bool ok() const { return error.empty(); }
};

NetworkPicture decodeNetworkPicture(std::span<const std::uint8_t> bytes, const NetworkPictureLimits& limits = {});
NetworkPicture decodeNetworkPicture(std::string_view bytes, const NetworkPictureLimits& limits = {});

// The width and height of a picture of `width` x `height` scaled down to fit the box of the
// limits (unchanged when it fits already); never below 1.
void fittedSize(int width, int height, const NetworkPictureLimits& limits, int& outWidth, int& outHeight);

// Area-averaged (alpha-weighted) copy of `source` at `width` x `height`, each at most the
// source's own; the source itself when the size is the same.
Image scaleDown(Image source, int width, int height);

}  // namespace engine
