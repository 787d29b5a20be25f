/*
 * Makes the physics components known by name to the global class registry.
 */
#include "platform/core/reflection.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void registerPhysicsComponents() {
    auto& registry = ClassRegistry::global();
    // The registry is shared by the whole process, while installPhysics runs per engine, so names
    // already found are skipped.
    if (!registry.find("Rigidbody")) registry.add<Rigidbody>("Rigidbody");
    if (!registry.find("BoxCollider")) registry.add<BoxCollider>("BoxCollider");
    if (!registry.find("SphereCollider")) registry.add<SphereCollider>("SphereCollider");
    if (!registry.find("CapsuleCollider")) registry.add<CapsuleCollider>("CapsuleCollider");
    if (!registry.find("MeshCollider")) registry.add<MeshCollider>("MeshCollider");
}

}  // namespace engine
