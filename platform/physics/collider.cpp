/*
 * Ties colliders to the physics world and describes their shapes to it. Enabling a collider
 * registers it, and disabling or destroying it takes it out again; in between, physicsId_ is its
 * slot in the world's table, negative while it has none. A field change only queues a check of
 * that slot, and the shape() overrides pack the current fields into one common ColliderShape,
 * whose size member is read differently for each kind.
 */
#include "platform/physics/collider.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

// A placed collider can get null here, which means it is static; the hierarchy is then not
// searched.
Rigidbody* Collider::attachedRigidbody() const {
    // The world's answer once it has placed the collider; until then, the hierarchy's.
    if (physicsId_ >= 0)
        if (PhysicsWorld* w = PhysicsWorld::of(engine()))
            if (!w->impl().colliders[static_cast<size_t>(physicsId_)].needsResolve) return w->impl().bodyOf(*this);
    // Starts at the collider's own object, so a body there wins over one on a parent; disabled or
    // destroyed bodies are passed over and the search goes on upwards.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* rb = componentAs<Rigidbody>(c.get()))
                if (!rb->destroyed() && rb->enabled()) return rb;
    return nullptr;
}

void Collider::fieldChanged() {
    if (physicsId_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->impl().queueColliderCheck(physicsId_);
}

void Collider::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->addCollider(*this);
}

void Collider::onDisable() {
    if (physicsId_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->removeCollider(*this);
}

Collider::~Collider() {
    // The engine disables live components before freeing them; this covers anything else.
    if (physicsId_ >= 0)
        if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->removeCollider(*this);
}

void BoxCollider::bind(ClassBinder<BoxCollider>& b) {
    bindCommon(b);
    b.field("center", &BoxCollider::center)
        .unit("metres")
        .doc("centre of the box in the object's space")
        .field("size", &BoxCollider::size)
        .unit("metres")
        .doc("full size of the box in the object's space");
}

ColliderShape BoxCollider::shape() const { return {ColliderShape::Kind::Box, center, size, 1, nullptr}; }

void SphereCollider::bind(ClassBinder<SphereCollider>& b) {
    bindCommon(b);
    b.field("center", &SphereCollider::center)
        .unit("metres")
        .doc("centre of the sphere in the object's space")
        .field("radius", &SphereCollider::radius)
        .unit("metres")
        .doc("radius of the sphere");
}

// Shapes compare member by member, so the slots a sphere does not use hold constants.
ColliderShape SphereCollider::shape() const { return {ColliderShape::Kind::Sphere, center, {radius, 0, 0}, 1, nullptr}; }

void CapsuleCollider::bind(ClassBinder<CapsuleCollider>& b) {
    bindCommon(b);
    b.field("center", &CapsuleCollider::center)
        .unit("metres")
        .doc("centre of the capsule in the object's space")
        .field("radius", &CapsuleCollider::radius)
        .unit("metres")
        .doc("radius of the capsule")
        .field("height", &CapsuleCollider::height)
        .unit("metres")
        .doc("full height of the capsule, caps included")
        .field("direction", &CapsuleCollider::direction)
        .doc("axis the capsule runs along: 0 = x, 1 = y, 2 = z");
}

// Height includes both caps: the defaults give size {0.5, 2, 0}, a capsule 2 long whose straight
// part is 2 - 2 * 0.5 = 1.
ColliderShape CapsuleCollider::shape() const {
    return {ColliderShape::Kind::Capsule, center, {radius, height, 0}, direction, nullptr};
}

void MeshCollider::bind(ClassBinder<MeshCollider>& b) {
    bindCommon(b);
    b.field("mesh", &MeshCollider::mesh)
        .doc("the mesh the collision shape is made from")
        .field("convex", &MeshCollider::convex)
        .doc("uses the mesh's convex hull (the only form that moves)");
}

// The pointer is borrowed from the shared mesh, so it must not outlive the last owner; it is null
// while no mesh is set.
ColliderShape MeshCollider::shape() const { return {ColliderShape::Kind::Hull, {}, {1, 1, 1}, 1, mesh.value().get()}; }

void MeshCollider::awake() {
    if (!convex) logWarning("MeshCollider on '", gameObject().path(), "': only convex hulls are supported; used as convex");
}

bool MeshCollider::setMesh(const std::string& path) {
    std::string error;
    std::shared_ptr<ConvexMesh> loaded = engine().assets().load<ConvexMesh>(path, error);
    if (!loaded) {
        logError("MeshCollider on '", gameObject().path(), "': ", error);
        return false;
    }
    // Reached only after a successful load, so a failed one leaves the previous mesh in place.
    mesh = std::move(loaded);
    return true;
}

}  // namespace engine
