#pragma once
// Wavefront .obj meshes: "v", "vt", "vn" and "f" lines (polygons are split into triangles from
// their first corner; negative indices count back from the end). Other lines ("o", "g", "s",
// "usemtl", "mtllib") are ignored. Coordinates are used as written: y up, z forward. A "v" line
// may carry a vertex colour after its position ("v x y z r g b", 0..1); vertices without one are
// white once any has one.
//
// Blend shapes live in the same file, after the base mesh:
//
//   #blend smile
//   v ...        one line per base "v", in the same order: the target position
//   vn ...       optional: one per base "vn", the target normal
//   #blend frown
//   ...
//
// A "#blend" line starts a shape named by the rest of the line; its section holds only "v" and
// "vn" lines. Plain comments ("# text") are still ignored everywhere.

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace engine {

// Null with `error` ("file:line: message") when the text is not a usable mesh.
std::shared_ptr<Mesh> parseObj(std::string_view text, const std::string& fileName, std::string& error);

}  // namespace engine
