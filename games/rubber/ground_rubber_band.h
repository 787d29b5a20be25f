#pragma once
// The ground loose bands fall on. A bone of a band that touches it is, a second later, frozen
// (the band's bone chain stops swinging) and removed.

#include "platform/core/engine.h"

namespace engine {
class Collider;
}

namespace games::rubber {

class Ground_RubberBand : public engine::Component {
public:
    inline static const char* const kBoneTag = "Bone";
    inline static const char* const kBallTag = "Ball";
    static constexpr float kSettleDelay = 1;

    void onCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Sequence settle(engine::Handle<engine::Collider> bone);
};

}  // namespace games::rubber
