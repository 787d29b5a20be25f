#pragma once
// A 64-bit hash of a file's bytes, used to tell whether a prepared asset was made from the source
// file as it is now. Not for security: it only has to change when the content changes.

#include <cstdint>
#include <string_view>

namespace engine {

std::uint64_t contentHash(std::string_view bytes);

}  // namespace engine
