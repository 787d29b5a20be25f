/*
 * Destroys its object once its world height drops below the floor.
 */
#include "games/rope/out_destroyer.h"

namespace games::rope {

void OutDestroyer::update() {
    if (transform().position().y < kFloor) engine().destroy(&gameObject());
}

}  // namespace games::rope
