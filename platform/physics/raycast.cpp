// Ray casts against the colliders in the world, with layer masks and triggers left in or out.
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/ray_shapes.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Longer rays lose the precision of single floats; "infinite" rays stop here.
constexpr float kMaxRayDistance = 1e5f;

// One accepted hit, kept for sorting before it becomes a RaycastHit. The collider is an index into
// Impl::colliders, and the fraction runs from 0 at the ray's start to 1 at its end.
struct RawHit {
    int collider;
    btScalar fraction;
    btVector3 normal;
};

// Bullet asks about whole objects first (needsCollision), then reports each shape hit; a body's
// parts are told apart by the child index, so every collider's own layer and kind count.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    // With a list in `all` every accepted hit is stored; with null just the nearest is kept in
    // best and bestNormal.
    RayCollector(const Impl& w, int mask, bool hitTriggers, std::vector<RawHit>* all)
        : w_(w), mask_(static_cast<unsigned>(mask)), hitTriggers_(hitTriggers), all_(all) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        int flags = o->getUserIndex2();
        // A body's object can hold colliders of several layers, so the mask cannot be judged here;
        // addSingleResult does that per collider.
        if (flags & kBodyObject) return !(flags & kNoSolid);
        return hitTriggers_ || !(flags & kTriggerObject);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        int id = w_.colliderOf(r.m_collisionObject, child);
        // Returning the fraction unchanged rejects the hit without shortening the ray, so
        // colliders behind a filtered one are still found.
        if (id == kNone) return m_closestHitFraction;
        const ColliderRec& rec = w_.colliders[static_cast<size_t>(id)];
        if (!rec.collider || !((mask_ >> rec.collider->gameObject().layer()) & 1u)) return m_closestHitFraction;
        if (rec.params.trigger && !hitTriggers_) return m_closestHitFraction;
        btVector3 normal =
            normalInWorldSpace ? r.m_hitNormalLocal : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (all_) {
            // The closest fraction stays at its starting 1 here, so a near hit does not cut off
            // the farther ones.
            all_->push_back({id, r.m_hitFraction, normal});
            return m_closestHitFraction;
        }
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            best = id;
            bestNormal = normal;
        }
        return m_closestHitFraction;
    }

    int best = kNone;
    btVector3 bestNormal{0, 0, 0};

private:
    const Impl& w_;
    unsigned mask_;
    bool hitTriggers_;
    std::vector<RawHit>* all_;
};

// Walks the broadphase along the ray: boxes, spheres and capsules are tested exactly here, other
// shapes (hulls, compounds) by Bullet; the nearest hit so far shortens the walk.
class RayWalker final : public btBroadphaseRayCallback {
public:
    // The two ends must differ, since the direction is divided by the length; rayEnds sees to
    // that.
    RayWalker(const btVector3& from, const btVector3& to, RayCollector& collector, bool nearestOnly)
        : collector_(collector), nearestOnly_(nearestOnly), from_(from), length_((to - from).length()) {
        dir_ = (to - from) / length_;
        for (int i = 0; i < 3; ++i) {
            // A zero component gets a huge inverse in place of an infinity, which could turn into
            // NaN in the broadphase's box test.
            m_rayDirectionInverse[i] = dir_[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir_[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        // Measured along the unit direction, so in world units and not as a fraction.
        m_lambda_max = length_;
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at the very start cannot be beaten.
        if (collector_.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!collector_.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *o->getCollisionShape();
        if (hasExactRayTest(shape)) {
            btScalar t = 0;
            btVector3 normal;
            // The limit shrinks with the nearest hit: on a ray of length 100 with a hit at
            // fraction 0.25, later shapes are tested up to t = 25. The distance is then turned
            // back into a fraction, so that these hits compare with the ones Bullet reports.
            if (exactRayTest(shape, o->getWorldTransform(), from_, dir_, length_ * collector_.m_closestHitFraction, t, normal)) {
                btCollisionWorld::LocalRayResult r(o, nullptr, normal, t / length_);
                collector_.addSingleResult(r, true);
            }
        } else {
            btCollisionWorld::rayTestSingle(fromPose_, toPose_, o, o->getCollisionShape(), o->getWorldTransform(), collector_);
        }
        // Lets the broadphase skip boxes that begin beyond the nearest hit. When all hits are
        // wanted the full length has to stay.
        if (nearestOnly_) m_lambda_max = length_ * collector_.m_closestHitFraction;
        return true;
    }

private:
    RayCollector& collector_;
    bool nearestOnly_;
    btVector3 from_, dir_;
    btScalar length_;
    btTransform fromPose_, toPose_;
};

// Turns origin, direction and distance into the two end points Bullet works with; the direction
// may have any usable length. Direction (0, 0, 2) with distance 10 is scaled by 10 / 2 and ends 10
// units along z. The outputs count only when this returns true.
bool rayEnds(const Vec3& origin, const Vec3& direction, float maxDistance, btVector3& from, btVector3& to, float& length) {
    float dirLength = direction.length();
    // Written as negated comparisons so that NaN fails too.
    if (!(dirLength > 1e-6f) || !(maxDistance > 0) || !std::isfinite(dirLength)) return false;
    length = std::min(maxDistance, kMaxRayDistance);
    from = toBt(origin);
    to = toBt(origin + direction * (length / dirLength));
    return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z);
}

}  // namespace

// The collider must still be set in its record; addSingleResult has already dropped hits on
// records without one. The game object is the collider's own, while the rigidbody may sit on a
// different object.
void Impl::fillHit(int colliderId, const btVector3& point, const btVector3& normal, float distance, RaycastHit& hit) {
    Collider* c = colliders[static_cast<size_t>(colliderId)].collider;
    hit.collider = c;
    hit.gameObject = &c->gameObject();
    hit.rigidbody = bodyOf(*c);
    hit.point = toVec(point);
    hit.normal = toVec(normal.length2() > 0 ? normal.normalized() : normal);
    hit.distance = distance;
}

// Leaves `hit` untouched when it returns false. Without a Bullet world the walk is skipped and the
// result is a miss.
bool Impl::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int mask, bool hitTriggers) {
    btVector3 from, to;
    float length = 0;
    if (!rayEnds(origin, direction, maxDistance, from, to, length)) return false;
    RayCollector collector(*this, mask, hitTriggers, nullptr);
    RayWalker walker(from, to, collector, true);
    if (bt) bt->broadphase->rayTest(from, to, walker);
    if (collector.best == kNone) return false;
    btScalar f = collector.m_closestHitFraction;
    // The fraction gives both the point and the distance: 0.25 on a ray of length 40 is 10 units
    // out.
    fillHit(collector.best, from.lerp(to, f), collector.bestNormal, f * length, hit);
    return true;
}

// Fills `out` with the hits from nearest to farthest; it is emptied first, so a ray that cannot be
// cast leaves no old results.
void Impl::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int mask, bool hitTriggers,
                      std::vector<RaycastHit>& out) {
    out.clear();
    btVector3 from, to;
    float length = 0;
    if (!rayEnds(origin, direction, maxDistance, from, to, length)) return;
    std::vector<RawHit> raw;
    RayCollector collector(*this, mask, hitTriggers, &raw);
    RayWalker walker(from, to, collector, false);
    if (bt) bt->broadphase->rayTest(from, to, walker);
    // The broadphase reports hits in no useful order. Ties in distance go by collider index, which
    // keeps the result independent of the order of the walk.
    std::sort(raw.begin(), raw.end(), [](const RawHit& a, const RawHit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.collider < b.collider;
    });
    out.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        fillHit(raw[i].collider, from.lerp(to, raw[i].fraction), raw[i].normal, raw[i].fraction * length, out[i]);
}

}  // namespace engine
