// The one translation unit that compiles stb_image_write's PNG encoder.
#include "platform/render/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wtype-limits"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// Checks the picture before the encoder sees it, because stb takes a bare pointer and would read
// past a buffer that is too short. `error` is written only on failure.
bool writePng(const std::string& path, const Image& image, std::string& error) {
    // The sides are widened before multiplying so that the product is not computed in int. A
    // 1920x1080 picture must hold exactly 8294400 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "not a whole RGBA picture (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ", " +
                std::to_string(image.rgba.size()) + " bytes)";
        return false;
    }
    // Four channels, with rows packed at width * 4 bytes; the encoder returns 0 on failure.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine
