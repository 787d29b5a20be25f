#pragma once
// The look of a piece the knife has shaved off: a soft chunk of soap instead of a sharp cube.
// A box with rounded edges and corners filling the unit cube (the piece's object scales it, as it
// scaled the cube), so that it sits inside the piece's box collider; its texture coordinates take
// a small patch of the soap's picture, about the share one piece has of the bar.

#include <memory>

#include "platform/render/mesh.h"

namespace games::soap {

// `rounding`: the edges' radius as a share of the cube's half size (0 to 1).
std::shared_ptr<engine::Mesh> makeChipMesh(float rounding = 0.45f, float pictureShare = 0.1f);

}  // namespace games::soap
