#pragma once
// The knife's two edges. The sharp edge is a trigger that shaves the pieces it touches off the
// bar; the blunt edge is solid and knocks loose pieces away. Knife_Colliders names both, and the
// steering switches one on and the other off with the knife's mode.

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace games::soap {

class Knife_Colliders : public engine::Component {
public:
    static engine::Handle<Knife_Colliders> instance;

    engine::Handle<engine::GameObject> sharpEdge;  // trigger collider with Knife_Sharpe
    engine::Handle<engine::GameObject> dummy;      // scene data only
    engine::Handle<engine::GameObject> bluntEdge;  // solid collider with Knife_Blunt

    static void bind(engine::ClassBinder<Knife_Colliders>& b);
    void awake() override;
};

class Knife_Sharpe : public engine::Component {
public:
    static engine::Handle<Knife_Sharpe> instance;
    // The jump a shaved piece gets, in world axes: up and a little forward.
    static constexpr engine::Vec3 kShaveImpulse{0.0f, 1.35f * 2.0f, 0.05f * 2.0f};

    static void bind(engine::ClassBinder<Knife_Sharpe>& b);
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};

class Knife_Blunt : public engine::Component {
public:
    static engine::Handle<Knife_Blunt> instance;
    // Strength of the knock, against the edge's forward direction.
    static constexpr float kKnockImpulse = 50.0f;

    static void bind(engine::ClassBinder<Knife_Blunt>& b);
    void awake() override;
    void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace games::soap
