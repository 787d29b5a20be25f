// Bodies at rest on a pile that is still awake. Bullet puts bodies to sleep by islands (every
// body touching another, through the whole pile) and wakes a whole island when one new body
// lands on it, so a pile under a steady pour never sleeps and every step solves every piece of
// it. A body that opts in (Rigidbody::setRestsOnPile) rests on its own instead: once it has been
// still for a while and everything it rests on is asleep, resting or static, it is given no mass
// in Bullet (a fixed body, outside every island) until something it rests on wakes. Bodies land
// on it as on the ground; they do not move it.
//
// What holds it up is judged by its contacts: a contact whose normal points up at it (against
// gravity) holds it. Supports only ever rest on lower supports, so a pile comes to rest from the
// bottom up and wakes from a woken body upwards.
#include <algorithm>

#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Still for this long (below its sleep speeds all the while), and slower than this share of its
// sleep speeds now: a piece that still slides or rolls keeps moving.
constexpr float kRestAfterSeconds = 0.5f;
constexpr float kRestSpeedShare = 0.25f;
// A contact holds a body up when its normal, towards the body, is this close to straight up
// (about 78 degrees from it at most): side contacts in a row of pieces do not count.
constexpr float kHoldingUp = 0.2f;

int bodyIdOf(const btCollisionObject* o) { return (o->getUserIndex2() & kBodyObject) ? o->getUserIndex3() : kNone; }

}  // namespace

bool Impl::restsOn(const btPersistentManifold& m, bool onBody1) const {
    // Bullet's normal points from body 1 towards body 0.
    btVector3 up = -toBt(gravity).normalized();
    if (onBody1) up = -up;
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& p = m.getContactPoint(i);
        if (p.getDistance() <= kTouchDistance && p.m_normalWorldOnB.dot(up) > kHoldingUp) return true;
    }
    return false;
}

bool Impl::carriedAlong(const GameObject& o, const GameObject* with) const {
    auto moved = [this](const GameObject* g) {
        return std::find(movedTransforms.begin(), movedTransforms.end(), &g->transform()) != movedTransforms.end();
    };
    if (movedTransforms.empty() || moved(&o)) return false;
    for (const GameObject* above = o.parent(); above; above = above->parent()) {
        if (!moved(above)) continue;
        if (!with) return true;
        for (const GameObject* w = with; w; w = w->parent())
            if (w == above) return true;
    }
    return false;
}

void Impl::carry(BodyRec& b, const btTransform& objectPoseNow) {
    btTransform t = objectPoseNow * b.comFrame;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (b.inWorld) bt->world.updateSingleAabb(b.body.get());
    placeTriggers(b);
    // What rests on it and was not carried with it wakes (see wakeRestingAbove).
    b.carried = true;
    int id = b.body->getUserIndex3();
    carriedBodies.push_back(id);
    wokenQueue.push_back(id);
}

void Impl::rest(BodyRec& b) {
    btRigidBody& body = *b.body;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    b.resting = true;
    ++restingCount;
    holdFixed(b);
}

void Impl::holdFixed(BodyRec& b) {
    // No mass: Bullet takes it for a fixed object (it joins no island and the solver does not
    // move it) and, asleep, looks at it only where an awake body touches it.
    btRigidBody& body = *b.body;
    body.setMassProps(0, btVector3(0, 0, 0));
    body.updateInertiaTensor();
    body.forceActivationState(ISLAND_SLEEPING);
}

void Impl::unrest(BodyRec& b) {
    if (!b.resting) return;
    b.resting = false;
    --restingCount;
    applyBodyParams(b);  // its mass and flags again
    b.body->activate(true);
    int id = b.body->getUserIndex3();
    listAwake(id);
    wokenQueue.push_back(id);
}

void Impl::settlePiles() {
    if (!anyActiveBefore) return;
    const bool falling = dot(gravity, gravity) > 1e-12f;
    restCandidates.clear();
    for (int id : awake) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (!b.rb || !b.inWorld || b.resting || b.params.isKinematic) continue;
        btRigidBody& body = *b.body;
        const bool restsOnPile = b.rb->restsOnPile() && b.params.useGravity && falling;
        if (!body.isActive()) {
            // Bullet put its whole pile to sleep: it stays asleep when the pile is woken by a
            // body landing on it.
            if (restsOnPile && b.activeBefore) rest(b);
            continue;
        }
        // Woken during the step by a body that touched it: whatever rests on it wakes too.
        if (!b.activeBefore && restingCount > 0) wokenQueue.push_back(id);
        if (!restsOnPile || body.getDeactivationTime() < kRestAfterSeconds) continue;
        const float linear = body.getLinearSleepingThreshold() * kRestSpeedShare;
        const float angular = body.getAngularSleepingThreshold() * kRestSpeedShare;
        if (body.getLinearVelocity().length2() > linear * linear || body.getAngularVelocity().length2() > angular * angular)
            continue;
        b.restCheck = kRestCandidate;
        restCandidates.push_back(id);
    }
    if (!restCandidates.empty()) {
        // What holds each candidate up: it rests once it has a support and every one of them is
        // asleep, resting or static.
        int manifolds = bt->dispatcher.getNumManifolds();
        btPersistentManifold* const* all = bt->dispatcher.getInternalManifoldPointer();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold& m = *all[i];
            if (m.getNumContacts() == 0) continue;
            const btCollisionObject* o[2] = {m.getBody0(), m.getBody1()};
            if ((o[0]->getUserIndex2() | o[1]->getUserIndex2()) & kTriggerObject) continue;
            for (int side = 0; side < 2; ++side) {
                int id = bodyIdOf(o[side]);
                if (id == kNone) continue;
                BodyRec& b = bodies[static_cast<size_t>(id)];
                if (b.restCheck == kNotChecked || b.restCheck == kRestBlocked) continue;
                if (!restsOn(m, side == 1)) continue;
                const btCollisionObject* under = o[1 - side];
                int underId = bodyIdOf(under);
                bool still;
                if (underId == kNone) {
                    still = (under->getUserIndex2() & kMotionMask) == kMotionStatic;
                } else {
                    const BodyRec& u = bodies[static_cast<size_t>(underId)];
                    still = u.resting || (!u.params.isKinematic && !u.body->isActive());
                }
                b.restCheck = still ? kRestSupported : kRestBlocked;
            }
        }
        for (int id : restCandidates) {
            BodyRec& b = bodies[static_cast<size_t>(id)];
            if (b.restCheck == kRestSupported) rest(b);
            b.restCheck = kNotChecked;
        }
    }
    wakeRestingAbove();
}

void Impl::wakeRestingAbove() {
    if (restingCount == 0) {
        wokenQueue.clear();
        return;
    }
    // Round by round upwards: what rests on a woken body wakes, then what rests on those.
    while (!wokenQueue.empty()) {
        wokenRound.swap(wokenQueue);
        wokenQueue.clear();
        for (int id : wokenRound) bodies[static_cast<size_t>(id)].waking = true;
        int manifolds = bt->dispatcher.getNumManifolds();
        btPersistentManifold* const* all = bt->dispatcher.getInternalManifoldPointer();
        for (int i = 0; i < manifolds && restingCount > 0; ++i) {
            const btPersistentManifold& m = *all[i];
            if (m.getNumContacts() == 0) continue;
            const btCollisionObject* o[2] = {m.getBody0(), m.getBody1()};
            for (int side = 0; side < 2; ++side) {
                int id = bodyIdOf(o[side]), underId = bodyIdOf(o[1 - side]);
                if (id == kNone || underId == kNone) continue;
                BodyRec& b = bodies[static_cast<size_t>(id)];
                const BodyRec& under = bodies[static_cast<size_t>(underId)];
                if (b.resting && under.waking && !(b.carried && under.carried) && restsOn(m, side == 1)) unrest(b);
            }
        }
        for (int id : wokenRound) bodies[static_cast<size_t>(id)].waking = false;
        if (restingCount == 0) wokenQueue.clear();
    }
}

}  // namespace engine
