/*
 * Solves for the distance at which a ray enters a sphere, box or capsule by direct formulas.
 * exactRayTest picks the formula by shape type and, for boxes and capsules, first turns the ray
 * into the shape's own frame; rotation keeps lengths, so the t found there holds in the world too,
 * and just the normal is turned back. The helpers know no distance limit, so maxT is applied once
 * at the end. hasExactRayTest must name the same shape types as the switch, or callers would take
 * a false for a miss.
 */
#include "platform/physics/ray_shapes.h"

#include <cmath>

namespace engine::physics_detail {

namespace {

// Entry of a ray into a sphere; false from inside or when it passes by.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& center, btScalar r, btScalar& t) {
    // With d of unit length, the surface is where t*t + 2*b*t + c = 0. From (0, 0, -5) along +z at
    // a unit sphere on the origin, b = -5, c = 24 and disc = 1, so t = 5 - 1 = 4.
    btVector3 m = o - center;
    btScalar b = m.dot(d);
    btScalar c = m.dot(m) - r * r;
    if (c <= 0) return false;  // inside
    if (b > 0) return false;   // outside and heading away
    btScalar disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

// Slabs in the box's frame.
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t, btVector3& normal) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int enterAxis = -1;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (o[i] < -half[i] || o[i] > half[i]) inside = false;
        // Nearly parallel to this pair of faces: dividing would blow up, so the ray either misses
        // outright or is not limited by this axis.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        // Distances to the two faces of this axis. With half 1, origin -3 and direction 1 they are
        // 2 and 4; the latest entry over the axes is the hit, if it comes before the earliest
        // exit.
        btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    // A negative entry from outside means the box lies behind the ray.
    if (inside || enterAxis < 0 || enter < 0) return false;
    t = enter;
    normal.setZero();
    normal[enterAxis] = d[enterAxis] > 0 ? -1 : 1;
    return true;
}

// A capsule along `axis` of the frame: a cylinder of half length h and two caps.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar r, btScalar h, btScalar& t, btVector3& normal) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // Inside: closest point of the segment within r.
    btScalar along = std::max(-h, std::min(h, o[axis]));
    btVector3 onSegment(0, 0, 0);
    onSegment[axis] = along;
    if ((o - onSegment).length2() <= r * r) return false;
    bool found = false;
    btScalar best = BT_LARGE_FLOAT;
    btScalar a = d[u] * d[u] + d[v] * d[v];
    if (a > btScalar(1e-12)) {
        btScalar b = o[u] * d[u] + o[v] * d[v];
        btScalar c = o[u] * o[u] + o[v] * o[v] - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar tc = (-b - std::sqrt(disc)) / a;
            btScalar at = o[axis] + tc * d[axis];
            // An entry beyond the segment's ends is left to the caps.
            if (tc >= 0 && at >= -h && at <= h) {
                best = tc;
                found = true;
                normal = o + d * tc;
                normal[axis] = 0;
            }
        }
    }
    for (btScalar side : {-h, h}) {
        btVector3 center(0, 0, 0);
        center[axis] = side;
        btScalar ts = 0;
        if (raySphere(o, d, center, r, ts) && ts < best) {
            btScalar at = o[axis] + ts * d[axis];
            // Just the outer half of each cap's sphere is surface; the other half is buried in the
            // cylinder.
            if ((side > 0 && at >= h) || (side < 0 && at <= -h)) {
                best = ts;
                found = true;
                normal = o + d * ts - center;
            }
        }
    }
    if (!found) return false;
    t = best;
    return true;
}

}  // namespace

bool hasExactRayTest(const btCollisionShape& shape) {
    int type = shape.getShapeType();
    return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool exactRayTest(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin, const btVector3& dir,
                  btScalar maxT, btScalar& t, btVector3& normal) {
    bool hit = false;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            hit = raySphere(origin, dir, pose.getOrigin(), r, t);
            if (hit) normal = (origin + dir * t - pose.getOrigin()).normalized();
            break;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btMatrix3x3& basis = pose.getBasis();
            btVector3 o = basis.transpose() * (origin - pose.getOrigin()), d = basis.transpose() * dir;
            btVector3 local;
            hit = rayBox(o, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), t, local);
            if (hit) normal = basis * local;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const btMatrix3x3& basis = pose.getBasis();
            btVector3 o = basis.transpose() * (origin - pose.getOrigin()), d = basis.transpose() * dir;
            btVector3 local;
            hit = rayCapsule(o, d, capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), t, local);
            if (hit) normal = (basis * local).normalized();
            break;
        }
        default: return false;
    }
    // t and normal may already be written for a hit past maxT, so they count only when this
    // returns true.
    return hit && t <= maxT;
}

}  // namespace engine::physics_detail
