#pragma once
// Colour strings of the level files' material entries: "FF8000", "#FF8000", "0xFF8000", and
// with an alpha pair "FF800080". Every "0x" and "#" is dropped first; then the first three pairs
// of hexadecimal digits are red, green and blue (either case, blanks around a pair allowed) and,
// only when exactly eight characters are left, the fourth pair is alpha (else it is 255).

#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace games::rope {

// The colour, or nothing for a string shorter than six characters after the removals or with a
// pair that is not hexadecimal.
std::optional<engine::Color> parseColourString(std::string_view text);

}  // namespace games::rope
