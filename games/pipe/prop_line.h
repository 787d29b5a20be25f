#pragma once
// One line of props around a block: it borrows a prop from the pool for every child position
// of its object when the block is made, throws them outward when the cutter cuts it, and gives
// them back when the block goes.

#include <vector>

#include "platform/core/engine.h"

namespace engine {
class Rigidbody;
}

namespace games::pipe {

class PropLine : public engine::Component {
public:
    static constexpr float kHapticGap = 0.1f;  // seconds between two pulses of one line
    static constexpr float kTurnDegrees = 8;   // the throw's random turn, each axis

    float explosionForce = 100;
    std::vector<engine::Handle<engine::Rigidbody>> propsList;
    float vibratetime = 0.3f;  // no pulse before this play time

    static void bind(engine::ClassBinder<PropLine>& b);

    void awake() override;
    void onDestroy() override;

    void Cut();
};

}  // namespace games::pipe
