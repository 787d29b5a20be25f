#pragma once
// The physics world of one engine: rigid bodies and colliders on Bullet, stepped once per fixed
// step of the frame loop, with contact events, ray casts and pointer events on colliders.
//
// Every fixed step: bodies and colliders the game changed (fields, transforms of their chains,
// layers) are brought up to date, the world takes exactly one step of the fixed time, awake
// dynamic bodies write their poses back, then contact events go out in a stable order (by collider registration):
// onTrigger{Enter,Stay,Exit} and onCollision{Enter,Stay,Exit} to every component of both
// objects, and of the body's object when a child collider was touched. Collision stays are not
// sent while both bodies sleep. A collider that is disabled, deactivated or destroyed ends its
// contacts at once: the other side gets its exit, it gets nothing more. Contacts between objects
// that carry nothing but physics components are not kept; a component added to an object that is
// already touching something hears that contact begin at the next step.
//
// After the fixed steps of a frame, a press, move or release of the primary pointer casts the
// main camera's ray through it: onPointerDown goes to the first collider's object (and its body's
// object), and onPointerDrag / onPointerUp go to the same objects until the release, wherever the
// pointer is by then.
//
// Scene settings (the "settings { ... }" block): gravity = (x, y, z), sleepLinear = 1.0,
// sleepAngular = 1.5, collisionMatrix = [(layerA, layerB, false), ...] for layer pairs that do
// not collide. Other keys belong to other parts of the engine.
//
// Ray casts see bodies as of the last step. Colliders added or removed since are seen at once;
// objects moved by code since are seen after syncTransforms().
//
// Limits: the world spans 10 km each way from the origin (bounds beyond are clamped, so objects
// far out pair up needlessly) and holds 32,767 colliders and bodies at once; more are left out
// with one error line.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace engine {

class Collider;
class Rigidbody;
struct Ray;

class PhysicsWorld final : public Subsystem {
public:
    static constexpr int kOrder = 100;
    static constexpr float kDefaultSleepLinear = 1.0f;
    static constexpr float kDefaultSleepAngular = 1.5f;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, or null when physics is not installed.
    static PhysicsWorld* of(const Engine& engine) { return engine.service<PhysicsWorld>(); }

    Vec3 gravity() const;
    void setGravity(const Vec3& g);
    // Speeds under which bodies without their own threshold fall asleep (m/s and rad/s).
    void setSleepThresholds(float linear, float angular);
    float sleepLinear() const;
    float sleepAngular() const;
    void setLayersCollide(int layerA, int layerB, bool collide);
    bool layersCollide(int layerA, int layerB) const;

    // ---- queries ----
    // The nearest collider along the ray within maxDistance. `direction` need not be unit length.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
    bool raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                 bool hitTriggers = true);
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       int layerMask = kDefaultRaycastLayers, bool hitTriggers = true);
    // The ray of the main camera through a screen point (pixels, origin bottom left), up to the
    // camera's far plane. False when there is no main camera.
    bool raycastFromScreen(const Vec2& screenPoint, RaycastHit& hit, int layerMask = kDefaultRaycastLayers,
                           bool hitTriggers = true);
    // Brings bodies and colliders up to date with transforms changed by code since the last step.
    void syncTransforms();
    // A hash of the bits of every Bullet object's pose and of every body's velocities: two runs
    // that stepped the same world give the same number, so the browser's build can show that it
    // simulates exactly what the desktop's does. 0 before anything entered the world.
    std::uint32_t fingerprint() const;

    // ---- Subsystem ----
    void fixedStep(Engine& engine, float dt) override;
    void afterFixedSteps(Engine& engine) override;
    void sceneOpened(Engine& engine, const std::vector<FieldAssign>& settings) override;

    // ---- called by the components ----
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb);

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

// Adds the world to the engine as a service and subsystem (order 100) and teaches its assets to
// load convex meshes.
void installPhysics(Engine& engine);
// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider.
void registerPhysicsComponents();

}  // namespace engine
