#pragma once
// Bullet shapes from collider descriptions, at a given world scale (internal to the physics layer).

#include <btBulletCollisionCommon.h>

#include <memory>

#include "platform/physics/collider.h"

namespace engine::physics_detail {

// Sizes below this are raised to it, so that a collider scaled to nothing stays a valid shape.
constexpr float kMinExtent = 1e-4f;

// The shape without its centre offset (the caller places it). Null when there is nothing to
// build (a mesh collider without points).
std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& shape, const Vec3& scale);

}  // namespace engine::physics_detail
