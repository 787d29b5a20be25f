#pragma once
// A body moved by the physics world: it falls, is pushed by forces and contacts, and writes its
// pose back to its object's transform after every physics step (world pose; children follow).
//
// Setting a field directly takes effect at the next physics step (the field tells the world).
// Game code may also move the object with its transform: a dynamic body is teleported there,
// a kinematic body is moved there through the step (triggers see it pass).
// Angular velocities are in radians per second, about world axes.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/watched_field.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyRec;
}

class Rigidbody final : public Component, private FieldWatcher {
public:
    WatchedField<float> mass{this, 1};
    WatchedField<float> drag{this, 0};  // 1/s: speed falls by e^-drag per second
    WatchedField<float> angularDrag{this, 0.05f};
    WatchedField<bool> useGravity{this, true};
    WatchedField<bool> isKinematic{this, false};
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;  // for the renderer
    WatchedField<CollisionDetectionMode> collisionDetectionMode{this, CollisionDetectionMode::Discrete};
    WatchedField<RigidbodyConstraints> constraints{this, RigidbodyConstraints::None};
    // Speed (m/s) below which the body may fall asleep; it turns at most 1.5 times this many
    // radians per second. -1: the scene's setting.
    WatchedField<float> sleepThreshold{this, -1};

    static void bind(ClassBinder<Rigidbody>& b);

    Vec3 velocity() const;
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vec3& radiansPerSecond);

    // A push wakes the body and keeps it awake while the game keeps pushing: Bullet's damping of
    // crawling bodies (which lets piles settle) is left out for the steps it is pushed in.
    void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vec3& force, const Vec3& worldPosition, ForceMode mode = ForceMode::Force);

    // Moves the body at the next physics step: a kinematic body sweeps there (pushing what is in
    // the way), a dynamic one is placed there.
    void movePosition(const Vec3& position);
    void moveRotation(const Quat& rotation);

    // Switches between kinematic and dynamic at once; a body made dynamic starts falling.
    void setKinematic(bool kinematic);

    bool isSleeping() const;
    void sleep();
    void wakeUp();

    // Lets the body fall asleep by itself on a pile that is still awake: once it has been still
    // for a moment on supports that are asleep or static, it rests (asleep, and fixed to bodies
    // landing on it) until what holds it up wakes, the game moves or pushes it, or a neighbour
    // leaves. For the many small pieces of a pile that keeps growing; off by default.
    void setRestsOnPile(bool rests);
    bool restsOnPile() const { return restsOnPile_; }

    // The body's pose in the physics world (the object's pose as of the last step or teleport).
    Vec3 position() const;
    Quat rotation() const;
    // World position of the centre of mass.
    Vec3 worldCenterOfMass() const;

    void onEnable() override;
    void onDisable() override;
    ~Rigidbody() override;

    // ---- the physics world's bookkeeping ----
    int physicsId() const { return physicsId_; }

private:
    friend class PhysicsWorld;
    void fieldChanged() override;
    physics_detail::BodyRec* record() const;  // null while not registered
    physics_detail::BodyRec* awakeRecord();   // the same, woken from resting (pushes need its mass)
    PhysicsWorld* world_ = nullptr;           // set while registered; the world outlives every component
    int physicsId_ = -1;
    bool restsOnPile_ = false;
};

}  // namespace engine
