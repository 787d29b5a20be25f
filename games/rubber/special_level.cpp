/*
 * Holds no rule itself: it binds two band registries to their scene names and publishes the
 * component through instance for others to read.
 */
#include "games/rubber/special_level.h"

#include "games/rubber/band_manager.h"

namespace games::rubber {

void SpecialLevel::bind(engine::ClassBinder<SpecialLevel>& b) {
    b.field("correctBandManager", &SpecialLevel::correctBandManager)
        .doc("the bands whose cutting wins")
        .field("wrongBandManager", &SpecialLevel::wrongBandManager)
        .doc("the bands whose cutting loses");
}

void SpecialLevel::awake() { instance = this; }

}  // namespace games::rubber
