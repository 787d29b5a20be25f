#pragma once
// Colliders: the shapes the physics world knows an object by.
//
// A collider belongs to the Rigidbody on its object or on the nearest ancestor; several colliders
// under one body move as one compound shape. A collider with no body is static; moving its object
// by code moves it (a teleport). Sizes are in the object's space and follow its world scale.
// A disabled collider (or one on an inactive object) has no contacts and is not hit by rays.
//
// Solid colliders of one body collide with the layer of the body's object; triggers and static
// colliders with their own object's layer. Ray casts always test each collider's own layer.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/reflection.h"
#include "platform/physics/watched_field.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

// Points of a convex hull, read from the "v x y z" lines of a Wavefront .obj file, or one of the
// built-in shapes "cube" (1 wide), "sphere" (1 across), "cylinder" and "capsule" (2 high, 1 wide).
struct ConvexMesh {
    std::string path;
    std::vector<Vec3> points;
};

// What a collider's shape is made of, in its object's space before scaling.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Hull };
    Kind kind = Kind::Box;
    Vec3 center;
    Vec3 size{1, 1, 1};  // box: full size; sphere: x = radius; capsule: x = radius, y = height
    int direction = 1;   // capsule axis: 0 = x, 1 = y, 2 = z
    const ConvexMesh* mesh = nullptr;
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component, protected FieldWatcher {
public:
    WatchedField<bool> isTrigger{this, false};
    // Surface: friction and bounciness average with the other side's; rolling friction slows
    // rolling bodies so that piles come to rest.
    WatchedField<float> friction{this, 0.6f};
    WatchedField<float> bounciness{this, 0.0f};
    WatchedField<float> rollingFriction{this, 0.1f};

    // The Rigidbody on this object or the nearest ancestor (an enabled one), or null.
    Rigidbody* attachedRigidbody() const;
    // Shape description the physics world builds from; a field written by the game is seen at
    // the next step.
    virtual ColliderShape shape() const = 0;

    void onEnable() override;
    void onDisable() override;
    ~Collider() override;

    // ---- the physics world's bookkeeping ----
    int physicsId() const { return physicsId_; }
    unsigned physicsSerial() const { return physicsSerial_; }

protected:
    void fieldChanged() override;
    template <class T>
    static void bindCommon(ClassBinder<T>& b) {
        b.field("isTrigger", &Collider::isTrigger)
            .doc("reports overlaps to the object's hooks instead of pushing bodies apart")
            .field("friction", &Collider::friction)
            .unit("0 to 1")
            .doc("surface friction, averaged with the other side's")
            .field("bounciness", &Collider::bounciness)
            .unit("0 to 1")
            .doc("how much speed a contact gives back, averaged with the other side's")
            .field("rollingFriction", &Collider::rollingFriction)
            .doc("slows rolling bodies so piles come to rest");
    }

private:
    friend class PhysicsWorld;
    int physicsId_ = -1;          // slot in the world's table while registered
    unsigned physicsSerial_ = 0;  // grows on every registration; tells an old one from a new one
};

class BoxCollider : public Collider {
public:
    WatchedField<Vec3> center{this, {}};
    WatchedField<Vec3> size{this, {1, 1, 1}};
    static void bind(ClassBinder<BoxCollider>& b);
    ColliderShape shape() const override;
};

class SphereCollider : public Collider {
public:
    WatchedField<Vec3> center{this, {}};
    WatchedField<float> radius{this, 0.5f};
    static void bind(ClassBinder<SphereCollider>& b);
    ColliderShape shape() const override;
};

// Height is the whole length, caps included; scale grows the radius by the larger of the two
// cross axes.
class CapsuleCollider : public Collider {
public:
    WatchedField<Vec3> center{this, {}};
    WatchedField<float> radius{this, 0.5f};
    WatchedField<float> height{this, 2.0f};
    WatchedField<int> direction{this, 1};  // 0 = x, 1 = y, 2 = z
    static void bind(ClassBinder<CapsuleCollider>& b);
    ColliderShape shape() const override;
};

// The convex hull of a mesh's points. Only convex hulls are supported: `convex = false` is
// reported once and treated as true. Without a mesh the collider has no shape.
class MeshCollider : public Collider {
public:
    WatchedField<std::shared_ptr<const ConvexMesh>> mesh{this, nullptr};
    bool convex = true;
    static void bind(ClassBinder<MeshCollider>& b);
    ColliderShape shape() const override;
    void awake() override;
    // Loads a mesh by content path or built-in name; false (and an error logged) when it cannot.
    bool setMesh(const std::string& path);
};

}  // namespace engine
