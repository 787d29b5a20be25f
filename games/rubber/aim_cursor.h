#pragma once
// The cut: while the drag is on, a ray from the blade's edge straight into the scene (world -x)
// looks for a band; the band it meets is switched off and a loose band of its colour springs
// off, and the level is asked 2.5 seconds later whether it is over.

#include "platform/core/engine.h"

namespace engine {
class Collider;
}

namespace games::rubber {

// The last thing the cutting ray met.
struct AimHit {
    engine::Handle<engine::Collider> collider;
    engine::Vec3 point;
    float distance = 0;
};

class AimCursor : public engine::Component {
public:
    inline static engine::Handle<AimCursor> instance;

    static constexpr engine::Vec3 kRayDirection{-1, 0, 0};
    static constexpr float kCheckDelay = 2.5f;

    engine::Handle<engine::GameObject> aim;
    float rayDistance = 10;
    int layerMask = ~0;
    AimHit hit;

    static void bind(engine::ClassBinder<AimCursor>& b);

    void awake() override;
    void update() override;

private:
    void cut(engine::GameObject& band, bool vertical);
};

}  // namespace games::rubber
