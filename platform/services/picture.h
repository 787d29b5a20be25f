#pragma once
// Decodes the pictures we ship as content (PNG, JPEG, GIF's first frame, BMP) into RGBA pixels,
// with stb_image. Not for bytes from the network: those go through decodeNetworkPicture()
// (network_picture.h), whose decoders are made for hostile input.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, rows top first, 8 bits per channel, alpha last.
    std::vector<uint8_t> rgba;
};

// False with `error` set when the bytes are not a picture of a known format, are damaged, or
// declare a width or height above maxDimension; the size is checked from the header before any
// pixel memory is taken. `out` is only written on success.
bool decodePicture(const std::string& bytes, Image& out, std::string& error, int maxDimension = 4096);

}  // namespace engine
