#pragma once
// A development aid: the key "b" throws a copy of a loose band from above the origin by the
// same rule as the band manager, measured from this object, and logs the throw.

#include "platform/core/prefab.h"

namespace games::rubber {

class Band : public engine::Component {
public:
    static constexpr engine::Vec3 kSpawnPoint{0, 5, 0};
    static constexpr float kLifetime = 10;
    inline static const char* const kKey = "b";

    engine::Prefab band;
    engine::Handle<engine::GameObject> myTarget;
    float shootAngle = 90;  // not used by the throw

    static void bind(engine::ClassBinder<Band>& b);

    void update() override;

    engine::Vec3 BallisticVel(const engine::Transform& target, float angle) const;
};

}  // namespace games::rubber
