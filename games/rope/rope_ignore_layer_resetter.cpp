/*
 * Sets its object's layer once at start, replacing whatever layer it had.
 */
#include "games/rope/rope_ignore_layer_resetter.h"

#include "platform/physics/physics_types.h"

namespace games::rope {

void RopeIgnoreLayerResetter::start() { gameObject().setLayer(engine::kIgnoreRaycastLayer); }

}  // namespace games::rope
