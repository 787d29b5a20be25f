#pragma once
// Exact ray tests against the simple Bullet shapes the colliders make (internal): much cheaper
// than Bullet's general convex cast, which is kept for hulls and compounds.

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

// Whether `shape` is one these tests know.
bool hasExactRayTest(const btCollisionShape& shape);

// The first entry of the ray origin + t * dir (dir unit length, 0 <= t <= maxT) into the shape
// at `pose`; a ray starting inside reports nothing. Writes t and the world surface normal.
bool exactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin, const btVector3& dir,
                  btScalar maxT, btScalar& t, btVector3& normal);

}  // namespace engine::physics_detail
