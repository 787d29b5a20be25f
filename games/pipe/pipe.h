#pragma once
// One block of the pipe track: its size class, which the cutter reads when it enters the
// block, and the point where the block's obstacle stands (a block without one has none).

#include "games/pipe/pipe_generator.h"

namespace games::pipe {

class Pipe : public engine::Component {
public:
    PipeGenerator::PropType type = PipeGenerator::PropType::Small;
    engine::Handle<engine::GameObject> spawnPoint;

    static void bind(engine::ClassBinder<Pipe>& b);

    // Asks the generator for an obstacle and places it at the spawn point, as a child of the
    // block so that it goes with it.
    void awake() override;

    PipeGenerator::PropType Type() const { return type; }
};

}  // namespace games::pipe
