/*
 * Turns the block's size class and the local height of its spawn point into an obstacle when the
 * block awakes.
 */
#include "games/pipe/pipe.h"

namespace games::pipe {

void Pipe::bind(engine::ClassBinder<Pipe>& b) {
    b.field("type", &Pipe::type)
        .doc("size class of the block, which the cutter takes on when it enters")
        .field("spawnPoint", &Pipe::spawnPoint)
        .doc("where the block's obstacle stands; none: no obstacle");
}

void Pipe::awake() {
    engine::GameObject* point = spawnPoint.get();
    auto* generator = PipeGenerator::Instance();
    if (!point || !generator) return;
    // The local height helps decide whether there is an obstacle, the world position where it
    // stands. The call also updates the generator's lastYPos, so ask once per block.
    engine::Prefab obstacle = generator->GetObstacle(type, point->transform().localPosition().y);
    if (!obstacle) return;
    engine::instantiate(engine(), obstacle, point->transform().position(), engine::Quat::identity(), &gameObject());
}

}  // namespace games::pipe
