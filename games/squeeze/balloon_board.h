#pragma once
// The balloon set that the press board (OnClickButtons) pops balloons of: its burst effect,
// its popped picture and the check it runs after each pop. The balloon toy of games/toys
// (Balloongame) is the one board there is; the press board reaches it through this base and its
// static `instance`, so that the squeeze toys do not depend on the toys.

#include <memory>

#include "platform/core/engine.h"
#include "platform/core/prefab.h"

namespace engine {
class Sprite;
}

namespace games::squeeze {

class BalloonBoard : public engine::Component {
public:
    // The board of the open scene, set on its first frame.
    inline static engine::Handle<BalloonBoard> instance;

    engine::Prefab particle;              // burst shown where a balloon pops
    std::shared_ptr<engine::Sprite> pop;  // popped picture, which butterflies take on

    // Called after each pop: decides whether the balloons come back.
    virtual void Check() = 0;
};

}  // namespace games::squeeze
