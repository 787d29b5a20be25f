/*
 * Turns a collider description and a world scale into a new Bullet shape that the caller owns.
 * Boxes, spheres and capsules become Bullet primitives, with the scale folded into their
 * dimensions; meshes become a convex hull computed from the scaled points. Degenerate sizes are
 * raised to a small minimum first, and box and hull margins follow the shape's smallest half
 * extent.
 */
#include "platform/physics/shape_builder.h"

#include <LinearMath/btConvexHullComputer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::physics_detail {

namespace {

// The sign is dropped, so a mirrored size of -2 counts as 2; zero, NaN and infinity all give
// kMinExtent.
float atLeast(float v) { return std::isfinite(v) ? std::max(std::fabs(v), kMinExtent) : kMinExtent; }

// Bullet keeps a collision margin around convex shapes; small shapes get a smaller one so that
// the margin never eats the shape.
btScalar marginFor(btScalar smallestHalf) { return std::min(btScalar(0.04), smallestHalf * btScalar(0.1)); }

std::unique_ptr<btCollisionShape> buildHull(const ConvexMesh* mesh, const Vec3& scale) {
    if (!mesh || mesh->points.empty()) return nullptr;
    std::vector<float> coords;
    coords.reserve(mesh->points.size() * 3);
    // Inverted bounds, so the first point sets both corners.
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi = -lo;
    for (const Vec3& p : mesh->points) {
        btVector3 v(p.x * scale.x, p.y * scale.y, p.z * scale.z);
        coords.insert(coords.end(), {v.x(), v.y(), v.z()});
        lo.setMin(v);
        hi.setMax(v);
    }
    btVector3 extent = hi - lo;
    btScalar smallest = std::min(extent.x(), std::min(extent.y(), extent.z())) * btScalar(0.5);
    // The hull is shrunk by the margin Bullet adds back around it, so the surface stays put.
    btScalar margin = marginFor(std::max(smallest, btScalar(kMinExtent)));
    btConvexHullComputer hull;
    // The clamp of 0.25 can make Bullet shrink by less than asked, so the returned amount, not
    // `margin`, becomes the shape's margin below.
    btScalar shrunk =
        hull.compute(coords.data(), 3 * sizeof(float), static_cast<int>(mesh->points.size()), margin, btScalar(0.25));
    // Shrinking can leave no hull at all; try again at full size.
    if (hull.vertices.size() == 0)
        shrunk = hull.compute(coords.data(), 3 * sizeof(float), static_cast<int>(mesh->points.size()), 0, 0);
    auto shape = std::make_unique<btConvexHullShape>();
    for (int i = 0; i < hull.vertices.size(); ++i) shape->addPoint(hull.vertices[i], false);
    // Still no hull: the raw scaled points serve as the shape.
    if (hull.vertices.size() == 0)
        for (const Vec3& p : mesh->points) shape->addPoint(btVector3(p.x * scale.x, p.y * scale.y, p.z * scale.z), false);
    // The points were added without updating the bounds, which are computed once here.
    shape->recalcLocalAabb();
    shape->setMargin(std::max(shrunk, btScalar(0.001)));
    return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> buildShape(const ColliderShape& s, const Vec3& scale) {
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            btVector3 half(atLeast(s.size.x * scale.x) * 0.5f, atLeast(s.size.y * scale.y) * 0.5f,
                           atLeast(s.size.z * scale.z) * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            box->setMargin(marginFor(std::min({half.x(), half.y(), half.z()})));
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A Bullet sphere cannot stretch, so the largest factor wins: radius 0.5 at scale (1,
            // 2, 3) becomes 1.5.
            float grow = std::max(scale.x, std::max(scale.y, scale.z));
            return std::make_unique<btSphereShape>(atLeast(s.size.x * grow));
        }
        case ColliderShape::Kind::Capsule: {
            int axis = clamp(s.direction, 0, 2);
            float across = 0;
            for (int i = 0; i < 3; ++i)
                if (i != axis) across = std::max(across, scale[i]);
            float radius = atLeast(s.size.x * across);
            float length = atLeast(s.size.y * scale[axis]);
            // Bullet wants the length between the cap centres: radius 0.5 and length 2 give 1. A
            // length under two radii gives 0, a sphere.
            float cylinder = std::max(0.0f, length - 2 * radius);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            return std::make_unique<btCapsuleShape>(radius, cylinder);
        }
        case ColliderShape::Kind::Hull: return buildHull(s.mesh, scale);
    }
    return nullptr;
}

}  // namespace engine::physics_detail
