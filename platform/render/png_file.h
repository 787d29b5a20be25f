#pragma once
// Writing pictures as PNG files (screenshots, generated sprites).

#include <string>

#include "platform/services/picture.h"

namespace engine {

// False with `error` when the picture is malformed or the file cannot be written.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace engine
