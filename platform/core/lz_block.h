#pragma once
// A small byte compressor for prepared assets (picture pixels): repeated runs and copies of
// earlier bytes, decoded at memory speed. Generated pictures (flat colours, clear borders) shrink
// to a few percent of their raw size.
//
// A block is a list of sequences: a token byte (high four bits: literal count, low four: copy
// length minus 4; 15 in either means more length bytes follow, each adding up to 255), the
// literals, then a two-byte little-endian distance back to the copy's source and the copy's
// extra length bytes. The last sequence has literals only.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

std::string lzCompress(std::string_view input);
// False when the block is damaged or does not decode to exactly `size` bytes; never reads or
// writes outside `in` or `out`.
bool lzDecompress(std::string_view in, std::uint8_t* out, std::size_t size);

}  // namespace engine
