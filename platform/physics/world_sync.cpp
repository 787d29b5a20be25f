// Keeping Bullet in step with the components and transforms: which body each collider belongs
// to, shapes, body options, teleports and kinematic moves before a step; poses written back after.
//
// Sections, in file order (each opens with a "// ---- name ----" line):
//   (top)                the body pool: Bullet bodies allocated side by side in chunks
//   poses                object, body and collider poses in Bullet's terms
//   the whole pass       the sync before and after a step
//   what the game changed  watched transforms and fields, awake lists, pushes, passes over
//                        colliders and bodies that changed, targets, write-back of poses
//   bodies               teleports, triggers, creating and updating Bullet bodies
//   colliders            shapes and compound children of each collider
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/core/game_object.h"
#include "platform/physics/shape_builder.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Changes whenever a transform from `o` up to (not including) `stop` changes, or the chain itself.
std::uint64_t chainSignature(const GameObject* o, const GameObject* stop) {
    std::uint64_t h = 1469598103934665603ull;
    for (; o && o != stop; o = o->parent()) {
        h = (h ^ o->transform().version()) * 1099511628211ull;
        h = (h ^ reinterpret_cast<std::uintptr_t>(o)) * 1099511628211ull;
    }
    return h;
}

Vec3 absScale(const GameObject& o) {
    Vec3 s = o.transform().lossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

ColliderParams paramsOf(const Collider& c) { return {c.shape(), c.isTrigger, c.friction, c.bounciness, c.rollingFriction}; }

BodyParams paramsOf(const Rigidbody& rb) {
    return {rb.mass,        rb.drag,          rb.angularDrag, rb.useGravity, rb.isKinematic, rb.collisionDetectionMode,
            rb.constraints, rb.sleepThreshold};
}

void applyMaterial(btCollisionObject& o, const ColliderParams& p) {
    o.setFriction(std::max(0.0f, p.friction));
    o.setRestitution(clamp(p.bounciness, 0.0f, 1.0f));
    // Spinning in place is resisted as much as rolling: without it small bodies in a pile keep
    // twisting against each other and never fall asleep.
    o.setRollingFriction(std::max(0.0f, p.rollingFriction));
    o.setSpinningFriction(std::max(0.0f, p.rollingFriction));
}

void insertSorted(std::vector<int>& list, int id) {
    auto it = std::lower_bound(list.begin(), list.end(), id);
    if (it == list.end() || *it != id) list.insert(it, id);
}

void eraseValue(std::vector<int>& list, int id) {
    auto it = std::find(list.begin(), list.end(), id);
    if (it != list.end()) list.erase(it);
}

float dampingOf(float perSecond) { return perSecond > 0 ? 1.0f - std::exp(-perSecond) : 0.0f; }

struct Waker final : btBroadphaseAabbCallback {
    Waker(PhysicsWorld::Impl& w, bool restingOnly, const GameObject* movedWith)
        : world(w), restingOnly(restingOnly), movedWith(movedWith) {}
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!(o->getUserIndex2() & kBodyObject)) return true;
        BodyRec& b = world.bodies[static_cast<size_t>(o->getUserIndex3())];
        if (b.resting && movedWith && world.carriedAlong(b.rb->gameObject(), movedWith)) return true;
        if (b.resting || (!restingOnly && !b.body->isStaticOrKinematicObject())) world.wake(b);
        return true;
    }
    PhysicsWorld::Impl& world;
    bool restingOnly;
    const GameObject* movedWith;
};

// Bullet's switch for its damping of crawling bodies is a private member set only when a body is
// built. Naming a private member is allowed in an explicit instantiation, which hands it out here.
bool btRigidBody::*crawlDampingSwitch();
template <bool btRigidBody::*Member>
struct CrawlDampingSwitch {
    friend bool btRigidBody::*crawlDampingSwitch() { return Member; }
};
template struct CrawlDampingSwitch<&btRigidBody::m_additionalDamping>;

}  // namespace

void BulletBody::setCrawlDamping(bool on) { this->*crawlDampingSwitch() = on; }

BulletBody* BodyPool::make(const btRigidBody::btRigidBodyConstructionInfo& info) {
    if (free_.empty()) {
        chunks_.push_back(std::make_unique<Slot[]>(kChunk));
        for (int i = kChunk - 1; i >= 0; --i) free_.push_back(&chunks_.back()[static_cast<size_t>(i)]);
    }
    Slot* slot = free_.back();
    free_.pop_back();
    return new (slot->bytes) BulletBody(info);
}

void BodyPool::release(BulletBody* body) {
    body->~BulletBody();
    free_.push_back(reinterpret_cast<Slot*>(body));
}

// ---- poses ----

btTransform Impl::objectPose(const GameObject& o) const {
    const Transform& t = o.transform();
    return toBt(t.position(), t.rotation());
}

btTransform Impl::bodyObjectPose(const BodyRec& b) const {
    return b.comIsIdentity ? b.body->getWorldTransform() : b.body->getWorldTransform() * b.comFrame.inverse();
}

btTransform Impl::colliderLocal(const ColliderRec& c, const GameObject* bodyObject) const {
    const Transform& t = c.collider->gameObject().transform();
    btTransform world = toBt(t.transformPoint(c.params.shape.center), t.rotation());
    if (!bodyObject) return world;
    return objectPose(*bodyObject).inverse() * world;
}

// ---- the whole pass ----

void Impl::syncIfStructureChanged() {
    if (structureChanged) sync();
}

// Kinematic bodies rebuilt in one pass enter the broadphase in the order of their z, the axis on
// which each insertion looks up a pair for every edge it passes: in that order a new body passes
// few others, so a level that gives hundreds of pieces their bodies at once does not pay for all
// pairs of them. Only the kinematic ones trade places, among the slots they already hold, and
// ties keep the order of the ids: the moving bodies enter as before, so what they do is unchanged.
void Impl::orderForBroadphase(std::vector<int>& ids) {
    std::vector<size_t> slots;
    std::vector<std::pair<float, int>> keyed;
    for (size_t i = 0; i < ids.size(); ++i) {
        const BodyRec& b = bodies[static_cast<size_t>(ids[i])];
        if (!b.rb || !b.rb->isKinematic) continue;
        slots.push_back(i);
        keyed.emplace_back(b.rb->transform().position().z, ids[i]);
    }
    if (keyed.size() < 2) return;
    std::sort(keyed.begin(), keyed.end());
    for (size_t k = 0; k < slots.size(); ++k) ids[slots[k]] = keyed[k].second;
}

void Impl::sync(bool beforeStep) {
    if (beforeStep) anyActiveBefore = false;
    colliderPass();
    processResolves();
    bodyPass();
    processResolves();
    std::sort(rebuildQueue.begin(), rebuildQueue.end());
    orderForBroadphase(rebuildQueue);
    size_t kinematic = 0;
    for (int id : rebuildQueue) {
        const BodyRec& b = bodies[static_cast<size_t>(id)];
        if (b.rb && b.dirty && b.rb->isKinematic) ++kinematic;
    }
    holdKinematicAdds = kinematic >= kBatchAtLeast;
    for (int id : rebuildQueue)
        if (bodies[static_cast<size_t>(id)].rb && bodies[static_cast<size_t>(id)].dirty) rebuildBody(id);
    rebuildQueue.clear();
    addHeldBodies();
    std::sort(targetQueue.begin(), targetQueue.end());
    for (int id : targetQueue) applyTarget(bodies[static_cast<size_t>(id)]);
    targetQueue.clear();
    wakeRestingAbove();
    for (int id : carriedBodies) bodies[static_cast<size_t>(id)].carried = false;
    carriedBodies.clear();
    movedTransforms.clear();
    if (beforeStep) noteActivity();
    structureChanged = false;
}

// ---- what the game changed ----

void Impl::transformChanged(Transform& t) {
    if (writingBack) return;
    auto it = watches.find(&t);
    if (it == watches.end()) {
        t.setWatcher(nullptr);  // nothing depends on it any more
        return;
    }
    if (restingCount > 0 && (movedTransforms.empty() || movedTransforms.back() != &t)) movedTransforms.push_back(&t);
    for (int id : it->second.bodies) queueBodyCheck(id);
    for (int id : it->second.colliders) queueColliderCheck(id);
}

void Impl::queueBodyCheck(int bodyId) {
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    if (!b.rb || b.checkQueued) return;
    b.checkQueued = true;
    bodyChecks.push_back(bodyId);
}

void Impl::queueColliderCheck(int colliderId) {
    ColliderRec& c = colliders[static_cast<size_t>(colliderId)];
    if (!c.collider || c.checkQueued) return;
    c.checkQueued = true;
    colliderChecks.push_back(colliderId);
}

void Impl::rewatch(std::vector<Transform*>& watched, const GameObject& from, const GameObject* stop, int id, bool body) {
    // The object itself (its layer counts), then the chain whose moves move the record.
    auto forChain = [&](auto&& visit) {
        if (!visit(&from)) return false;
        for (const GameObject* o = from.parent(); o && o != stop && &from != stop; o = o->parent())
            if (!visit(o)) return false;
        return true;
    };
    size_t at = 0;
    bool same = forChain([&](const GameObject* o) { return at < watched.size() && watched[at++] == &o->transform(); }) &&
                at == watched.size();
    if (same) return;
    unwatch(watched, id, body);
    forChain([&](const GameObject* o) {
        auto* t = const_cast<Transform*>(&o->transform());
        Watch& w = watches[t];
        (body ? w.bodies : w.colliders).push_back(id);
        t->setWatcher(this);
        watched.push_back(t);
        return true;
    });
}

void Impl::unwatch(std::vector<Transform*>& watched, int id, bool body) {
    // Bookkeeping only: a transform left behind may be gone already, and forgets its watcher
    // the next time it changes.
    for (Transform* t : watched) {
        auto it = watches.find(t);
        if (it == watches.end()) continue;
        std::vector<int>& list = body ? it->second.bodies : it->second.colliders;
        auto at = std::find(list.begin(), list.end(), id);
        if (at != list.end()) list.erase(at);
        if (it->second.bodies.empty() && it->second.colliders.empty()) watches.erase(it);
    }
    watched.clear();
}

void Impl::listAwake(int bodyId) {
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    if (b.listedAwake) return;
    b.listedAwake = true;
    awake.push_back(bodyId);
}

void Impl::wake(BodyRec& b) {
    // What rests on a body that wakes wakes with it (before the next step).
    if (b.resting) unrest(b);
    else if (restingCount > 0 && !b.body->isActive()) wokenQueue.push_back(b.body->getUserIndex3());
    b.body->activate(true);
    listAwake(b.body->getUserIndex3());
}

void Impl::noteActivity() {
    // What each body that may be awake is doing as the step begins; the rest sleep, stand still
    // (Bullet zeroes them) and are not read.
    if (!std::is_sorted(awake.begin(), awake.end())) std::sort(awake.begin(), awake.end());
    awake.erase(std::unique(awake.begin(), awake.end()), awake.end());
    size_t kept = 0;
    for (int id : awake) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (!b.rb || !b.listedAwake) continue;
        if (!b.inWorld) {
            b.listedAwake = false;
            continue;
        }
        b.activeBefore = b.body->isActive();
        if (!b.activeBefore) {
            b.velocityBefore = btVector3(0, 0, 0);
            b.listedAwake = false;
            continue;
        }
        b.velocityBefore = b.body->getLinearVelocity();
        anyActiveBefore = true;
        awake[kept++] = id;
    }
    awake.resize(kept);
}

void Impl::findAwakeAfterStep() {
    // Bodies wake only by touching awake ones: with none awake before the step, none are now.
    if (!anyActiveBefore) return;
    const btAlignedObjectArray<btRigidBody*>& moving = bt->world.getNonStaticRigidBodies();
    for (int i = 0; i < moving.size(); ++i)
        if (moving[i]->isActive()) listAwake(moving[i]->getUserIndex3());
    if (!std::is_sorted(awake.begin(), awake.end())) std::sort(awake.begin(), awake.end());
    awake.erase(std::unique(awake.begin(), awake.end()), awake.end());
}

void Impl::markResolve(int colliderId) {
    ColliderRec& c = colliders[static_cast<size_t>(colliderId)];
    if (c.needsResolve) return;
    c.needsResolve = true;
    resolveQueue.push_back(colliderId);
    structureChanged = true;
}

void Impl::markDirty(int bodyId) {
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    if (b.dirty) return;
    b.dirty = true;
    rebuildQueue.push_back(bodyId);
    structureChanged = true;
}

void Impl::markTarget(int bodyId) {
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    if (!b.hasTarget) targetQueue.push_back(bodyId);
    b.hasTarget = true;
}

void Impl::markPushed(int bodyId) {
    // Bullet damps crawling bodies to a stop at every step, which would undo a steady push
    // before it builds up any speed; while the game pushes, only the body's own drag acts.
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    wake(b);
    if (b.pushed) return;
    b.pushed = true;
    b.body->setCrawlDamping(false);
    pushedQueue.push_back(bodyId);
}

void Impl::endPushes() {
    for (int id : pushedQueue) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (!b.rb || !b.pushed) continue;
        b.pushed = false;
        b.body->setCrawlDamping(true);
    }
    pushedQueue.clear();
}

void Impl::processResolves() {
    // In id order, so that runs repeat; an id may have been freed or taken again meanwhile.
    std::sort(resolveQueue.begin(), resolveQueue.end());
    resolveQueue.erase(std::unique(resolveQueue.begin(), resolveQueue.end()), resolveQueue.end());
    for (int id : resolveQueue)
        if (colliders[static_cast<size_t>(id)].collider && colliders[static_cast<size_t>(id)].needsResolve) resolveCollider(id);
    resolveQueue.clear();
    finishRefits();
}

int Impl::findBody(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->parent())
        for (const auto& comp : o->components()) {
            const Rigidbody* rb = componentAs<Rigidbody>(comp.get());
            if (!rb || rb->destroyed()) continue;
            int id = rb->physicsId();
            if (id >= 0 && id < static_cast<int>(bodies.size()) && bodies[static_cast<size_t>(id)].rb == rb) return id;
        }
    return kNone;
}

void Impl::resolveCollider(int id) {
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    c.needsResolve = false;
    int body = findBody(*c.collider);
    bool rebuild = !c.built || !(absScale(c.collider->gameObject()) == c.scale);
    if (body != c.body || rebuild) {
        detachCollider(id);
        if (rebuild) c.built = false;
        attachCollider(id, body);
        return;
    }
    if (body == kNone) {
        moveStatic(id);
    } else {
        BodyRec& b = bodies[static_cast<size_t>(body)];
        if (c.params.trigger) {
            c.local = colliderLocal(c, &b.rb->gameObject());
            placeTriggers(b);
        } else if (!refitPart(body, id)) {
            unshapeBody(body);  // its place in the compound changed
        }
    }
    c.signature = chainSignature(&c.collider->gameObject(), c.bodyObject);
    rewatch(c.watched, c.collider->gameObject(), c.bodyObject, id, false);
}

namespace {
// Runs the queued checks in id order, so that runs repeat; an id may have been freed or taken
// again meanwhile (a record that is no longer queued is passed over).
template <class Rec, class Check>
void drainChecks(std::vector<int>& queue, std::vector<Rec>& records, Check check) {
    std::sort(queue.begin(), queue.end());
    queue.erase(std::unique(queue.begin(), queue.end()), queue.end());
    for (int id : queue) {
        Rec& r = records[static_cast<size_t>(id)];
        if (!r.checkQueued) continue;
        r.checkQueued = false;
        check(id);
    }
    queue.clear();
}
}  // namespace

void Impl::colliderPass() {
    drainChecks(colliderChecks, colliders, [this](int id) { checkCollider(id); });
}

void Impl::checkCollider(int id) {
    // Moved or re-parented (its transform chain changed), new layer, changed fields.
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    c.listenKnown = false;
    if (c.needsResolve) return;
    const GameObject& o = c.collider->gameObject();
    if (chainSignature(&o, c.bodyObject) != c.signature) {
        markResolve(id);
        return;
    }
    // Only an object of its own filters by the collider's layer (rays read the layer afresh).
    if (c.inWorld && o.layer() != c.layer) {
        c.layer = o.layer();
        removeOwnObject(c);
        addOwnObject(id);
    }
    ColliderParams p = paramsOf(*c.collider);
    if (p == c.params) return;
    if (p.shape == c.params.shape && p.trigger == c.params.trigger) {
        c.params = p;
        if (c.object) applyMaterial(*c.object, p);
        if (c.body != kNone) {
            BodyRec& b = bodies[static_cast<size_t>(c.body)];
            if (!b.parts.empty() && b.parts.front() == id) applyMaterial(*b.body, p);
        }
        return;
    }
    int body = c.body;
    detachCollider(id);
    c.built = false;
    attachCollider(id, body);
}

void Impl::bodyPass() {
    drainChecks(bodyChecks, bodies, [this](int id) { checkBody(id); });
}

void Impl::checkBody(int id) {
    BodyRec& b = bodies[static_cast<size_t>(id)];
    const GameObject& o = b.rb->gameObject();
    // Its colliders on other objects listen through this one too.
    for (const std::vector<int>* list : {&b.solids, &b.triggers})
        for (int cid : *list) colliders[static_cast<size_t>(cid)].listenKnown = false;
    BodyParams p = paramsOf(*b.rb);
    if (!(p == b.params)) {
        bool motionChanged = p.isKinematic != b.params.isKinematic;
        applyBodyParams(b);
        // The broadphase sorted its pairs by the old motion: they are found again.
        if (motionChanged) markDirty(id);
    }
    if (o.layer() != b.layer) {
        b.layer = o.layer();
        if (b.inWorld) {
            removeBodyFromWorld(b);
            addBodyToWorld(b);
        }
    }
    std::uint64_t sig = chainSignature(&o, nullptr);
    if (sig == b.signature) return;
    b.signature = sig;
    rewatch(b.watched, o, nullptr, id, true);
    b.ownWatch = &watches[&o.transform()];
    // A new scale rebuilds the shapes of its colliders.
    for (const std::vector<int>* list : {&b.solids, &b.triggers})
        for (int cid : *list)
            if (!(absScale(colliders[static_cast<size_t>(cid)].collider->gameObject()) ==
                  colliders[static_cast<size_t>(cid)].scale))
                markResolve(cid);
    if (!b.dirty) {
        btTransform pose = objectPose(o);
        if (!b.params.isKinematic) {
            if (!carriedAlong(o, nullptr)) {
                teleport(b, pose);
            } else if (b.resting) {
                carry(b, pose);
            } else {
                // Moved only with its container: how long it has been still goes on counting,
                // so that it can come to rest while the container moves.
                btScalar still = b.body->getDeactivationTime();
                teleport(b, pose);
                b.body->setDeactivationTime(still);
            }
        } else if (!b.hasTarget) {
            b.target = pose;
            b.targetFromMove = false;
            markTarget(id);
        }
    }
}

void Impl::noteAwake(BodyRec& b) {
    // Woken during the sync: its contacts must be looked at after the step.
    b.activeBefore = true;
    b.velocityBefore = b.body->getLinearVelocity();
    anyActiveBefore = true;
    listAwake(b.body->getUserIndex3());
}

void Impl::applyTarget(BodyRec& b) {
    if (!b.rb || !b.hasTarget) return;
    b.hasTarget = false;
    b.writeTarget = b.targetFromMove;
    b.targetFromMove = false;
    if (b.params.isKinematic) {
        // Bullet takes the kinematic body's velocity from this move over the coming step.
        btVector3 fromLo, fromHi, lo, hi;
        b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), fromLo, fromHi);
        b.body->setWorldTransform(b.target * b.comFrame);
        if (b.inWorld) bt->world.updateSingleAabb(b.body.get());
        // Bullet wakes sleeping bodies it touches, but a resting one is fixed to it.
        if (b.inWorld && restingCount > 0) {
            b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), lo, hi);
            lo.setMin(fromLo);
            hi.setMax(fromHi);
            wakeAround(lo, hi, true);
        }
        placeTriggers(b);
    } else {
        teleport(b, b.target);
    }
}

void Impl::writeBack() {
    anyActiveAfter = false;
    findAwakeAfterStep();
    if (!anyActiveBefore) return;
    writingBack = true;
    std::vector<int>& written = bodyChecksScratch;
    written.clear();
    // Bodies of one container share its inverse pose, worked out once (the same sums the
    // transform does for each). A body written meanwhile that is the container or above it
    // moves it, and it is worked out again.
    const GameObject* parent = nullptr;
    Mat4 toParent;
    Quat parentTurn;
    for (int id : awake) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (!b.rb || !b.inWorld) continue;
        bool active = b.body->isActive();
        anyActiveAfter = anyActiveAfter || active;
        bool moved = b.params.isKinematic ? b.writeTarget : active;
        if (!moved) continue;
        b.writeTarget = false;
        btTransform pose = bodyObjectPose(b);
        GameObject& o = b.rb->gameObject();
        Transform& t = o.transform();
        if (o.parent() != parent) {
            parent = o.parent();
            if (parent) {
                toParent = parent->transform().worldToLocalMatrix();
                parentTurn = parent->transform().rotation().inverse();
            }
        }
        if (parent) {
            t.setLocalPosition(toParent.transformPoint(toVec(pose.getOrigin())));
            t.setLocalRotation(parentTurn * toQuat(pose.getRotation()));
        } else {
            t.setPosition(toVec(pose.getOrigin()));
            t.setRotation(toQuat(pose.getRotation()));
        }
        if (o.childCount() > 0)
            for (const GameObject* p = parent; p; p = p->parent())
                if (p == &o) {
                    parent = nullptr;  // itself above the container: worked out again
                    break;
                }
        placeTriggers(b);
        written.push_back(id);
    }
    writingBack = false;
    // Signatures once every pose is written: a body under another body's object sees both.
    for (int id : written) {
        const Watch* w = bodies[static_cast<size_t>(id)].ownWatch;
        if (!w) continue;
        for (int other : w->bodies) {
            BodyRec& b = bodies[static_cast<size_t>(other)];
            if (b.rb && b.inWorld) b.signature = chainSignature(&b.rb->gameObject(), nullptr);
        }
    }
}

// ---- bodies ----

void Impl::teleport(BodyRec& b, const btTransform& objectPoseNow) {
    wake(b);
    btTransform t = objectPoseNow * b.comFrame;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    b.body->activate(true);
    noteAwake(b);
    if (b.inWorld) bt->world.updateSingleAabb(b.body.get());
    placeTriggers(b);
}

void Impl::placeTriggers(BodyRec& b) {
    if (b.triggers.empty()) return;
    btTransform pose = bodyObjectPose(b);
    int state = b.body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
    for (int id : b.triggers) {
        ColliderRec& c = colliders[static_cast<size_t>(id)];
        if (!c.object) continue;
        btTransform t = pose * c.local;
        c.object->setWorldTransform(t);
        c.object->setInterpolationWorldTransform(t);
        c.object->forceActivationState(state);
        if (c.inWorld) bt->world.updateSingleAabb(c.object.get());
    }
}

void Impl::unshapeBody(int bodyId) {
    // Out of Bullet before any of its parts may be freed; the rebuild puts it back.
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    removeBodyFromWorld(b);
    b.body->setCollisionShape(&emptyShape);
    b.compound.reset();
    b.parts.clear();
    markDirty(bodyId);
}

// The compound's children placed about their common centre, weighted by volume: the body's frame
// and its inertia per unit of mass follow from where the parts are (their `local`).
void Impl::fitCompound(BodyRec& b) {
    std::vector<btScalar> volumes;
    btScalar total = 0;
    for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderRec& c = colliders[static_cast<size_t>(b.parts[i])];
        b.compound->updateChildTransform(static_cast<int>(i), c.local, false);
        btVector3 lo, hi;
        c.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        volumes.push_back(std::max(e.x() * e.y() * e.z(), btScalar(1e-9)));
        total += volumes.back();
    }
    btTransform principal;
    btVector3 inertia;
    b.compound->calculatePrincipalAxisTransform(volumes.data(), principal, inertia);
    btTransform toPrincipal = principal.inverse();
    for (size_t i = 0; i < b.parts.size(); ++i)
        b.compound->updateChildTransform(static_cast<int>(i), toPrincipal * colliders[static_cast<size_t>(b.parts[i])].local, false);
    b.compound->recalculateLocalAabb();
    b.comFrame = principal;
    b.unitInertia = inertia / total;
}

namespace {
// A body in Bullet with the shape it was built with: its parts can be placed again in it.
bool refittable(const BodyRec& b) {
    return b.rb && b.inWorld && !b.dirty && !b.resting && (b.parts.size() == 1 || b.compound);
}
}  // namespace

// A part that moved within its body (a bone carrying a collider) is placed again where the body
// stands in Bullet, without taking the body out: out and back in, Bullet would sort it into the
// broadphase again and make its pairs and their collision algorithms anew, every step the part
// moves. The body is fitted once after all its parts that moved were noted (a loose band's five
// bones move together). False when the body must be built again instead.
bool Impl::refitPart(int bodyId, int colliderId) {
    BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    if (!refittable(b) || std::find(b.parts.begin(), b.parts.end(), colliderId) == b.parts.end()) return false;
    ColliderRec& c = colliders[static_cast<size_t>(colliderId)];
    c.local = colliderLocal(c, &b.rb->gameObject());
    if (!b.refitQueued) {
        b.refitQueued = true;
        refitQueue.push_back(bodyId);
    }
    return true;
}

void Impl::finishRefits() {
    for (int id : refitQueue) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (!b.refitQueued) continue;
        b.refitQueued = false;
        // Built again meanwhile (another of its parts changed place in the compound): the
        // rebuild fits it.
        if (refittable(b)) refitBody(b);
    }
    refitQueue.clear();
}

void Impl::refitBody(BodyRec& b) {
    const GameObject& o = b.rb->gameObject();
    if (b.parts.size() == 1) {
        b.comFrame = colliders[static_cast<size_t>(b.parts.front())].local;
    } else {
        fitCompound(b);
        if (!b.params.isKinematic) {
            const btScalar mass = b.body->getMass();
            b.body->setMassProps(mass, b.unitInertia * mass);
            b.body->updateInertiaTensor();
        }
    }
    b.comIsIdentity = b.comFrame == btTransform::getIdentity();
    const btTransform t = objectPose(o) * b.comFrame;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    bt->world.updateSingleAabb(b.body.get());
    b.body->activate(true);
    noteAwake(b);
    placeTriggers(b);
}

void Impl::rebuildBody(int id) {
    BodyRec& b = bodies[static_cast<size_t>(id)];
    removeBodyFromWorld(b);
    b.body->setCollisionShape(&emptyShape);
    b.compound.reset();
    b.parts.clear();
    for (int cid : b.solids)
        if (colliders[static_cast<size_t>(cid)].shape) b.parts.push_back(cid);
    const GameObject& o = b.rb->gameObject();
    for (int cid : b.parts) {
        ColliderRec& c = colliders[static_cast<size_t>(cid)];
        c.local = colliderLocal(c, &o);
    }

    btCollisionShape* shape = &emptyShape;
    b.comFrame.setIdentity();
    b.unitInertia = btVector3(1, 1, 1) / btScalar(6);  // a unit cube's, for a body with no shape
    if (b.parts.size() == 1) {
        // One shape: the body's frame is the shape's own, so no compound is needed.
        ColliderRec& c = colliders[static_cast<size_t>(b.parts.front())];
        shape = c.shape.get();
        b.comFrame = c.local;
        shape->calculateLocalInertia(1, b.unitInertia);
    } else if (b.parts.size() > 1) {
        // Several shapes: the body turns about their common centre, weighted by volume.
        b.compound = std::make_unique<btCompoundShape>(b.parts.size() > 8, static_cast<int>(b.parts.size()));
        for (int cid : b.parts) {
            ColliderRec& c = colliders[static_cast<size_t>(cid)];
            b.compound->addChildShape(c.local, c.shape.get());
        }
        fitCompound(b);
        shape = b.compound.get();
    }

    b.comIsIdentity = b.comFrame == btTransform::getIdentity();
    b.body->setCollisionShape(shape);
    btTransform t = objectPose(o) * b.comFrame;
    b.body->setWorldTransform(t);
    b.body->setInterpolationWorldTransform(t);
    if (!b.parts.empty()) applyMaterial(*b.body, colliders[static_cast<size_t>(b.parts.front())].params);
    applyBodyParams(b);
    b.dirty = false;
    b.layer = o.layer();  // set before it was watched, perhaps
    b.signature = chainSignature(&o, nullptr);
    rewatch(b.watched, o, nullptr, id, true);
    b.ownWatch = &watches[&o.transform()];
    // A body changed in shape or kind wakes, as do the bodies it touches once they are found.
    b.body->activate(true);
    noteAwake(b);
    addBodyToWorld(b);
    // Triggers follow the new frame; adding them again refreshes their motion in the broadphase.
    for (int tid : b.triggers) {
        ColliderRec& c = colliders[static_cast<size_t>(tid)];
        removeOwnObject(c);
        c.local = colliderLocal(c, &o);
        addOwnObject(tid);
    }
}

void Impl::applyBodyParams(BodyRec& b) {
    if (b.resting) {
        // A change keeps it resting (as one keeps a sleeping body asleep) unless it can no longer rest.
        BodyParams next = paramsOf(*b.rb);
        if (next.isKinematic || !next.useGravity) {
            unrest(b);  // which applies them
            return;
        }
    }
    b.params = paramsOf(*b.rb);
    const BodyParams& p = b.params;
    btRigidBody& body = *b.body;
    int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (p.isKinematic) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
        listAwake(body.getUserIndex3());  // a kinematic body never sleeps
    } else {
        btScalar mass = (p.mass > 1e-6f && std::isfinite(p.mass)) ? p.mass : btScalar(1e-6);
        body.setMassProps(mass, b.unitInertia * mass);
        body.setCollisionFlags(flags);
        if (body.getActivationState() == DISABLE_DEACTIVATION) {
            body.forceActivationState(ACTIVE_TAG);
            wake(b);
        }
    }
    body.updateInertiaTensor();

    if (!p.isKinematic && p.useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(toBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.setDamping(dampingOf(p.drag), dampingOf(p.angularDrag));

    auto frozen = [&](RigidbodyConstraints f) { return hasAny(p.constraints, f) ? btScalar(0) : btScalar(1); };
    body.setLinearFactor(btVector3(frozen(RigidbodyConstraints::FreezePositionX), frozen(RigidbodyConstraints::FreezePositionY),
                                   frozen(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX), frozen(RigidbodyConstraints::FreezeRotationY),
                                    frozen(RigidbodyConstraints::FreezeRotationZ)));

    btScalar sweep = 0;
    if (p.mode != CollisionDetectionMode::Discrete && !b.parts.empty()) {
        // Sweep when a step moves it further than its thinnest half; the swept sphere fits inside.
        btVector3 lo, hi;
        body.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * btScalar(0.5);
        sweep = std::min(half.x(), std::min(half.y(), half.z()));
    }
    body.setCcdMotionThreshold(sweep);
    body.setCcdSweptSphereRadius(sweep * btScalar(0.8));

    bool own = p.sleepThreshold >= 0;
    body.setSleepingThresholds(own ? p.sleepThreshold : sleepLinear,
                               own ? p.sleepThreshold * (kDefaultSleepAngular / kDefaultSleepLinear) : sleepAngular);
    if (b.resting) holdFixed(b);
}

void Impl::addBodyToWorld(BodyRec& b) {
    if (b.inWorld) return;
    if (holdKinematicAdds && b.params.isKinematic) {
        heldAdds.push_back(b.body->getUserIndex3());
        return;
    }
    if (!roomForObject()) return;
    int motion = b.params.isKinematic ? kMotionKinematic : kMotionDynamic;
    int shape = b.parts.empty() ? kNoSolid : (b.parts.size() > 1 ? kCompoundBody : 0);
    b.body->setUserIndex(b.parts.size() == 1 ? b.parts.front() : kNone);
    b.body->setUserIndex2(kBodyObject | motion | shape | (b.layer << kLayerShift));
    bt->world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    b.inWorld = true;
}

// The kinematic bodies a rebuild pass held back, into the broadphase at once. Nothing between
// their rebuild and this looks for them there: a kinematic body is never woken by its bounds.
void Impl::addHeldBodies() {
    holdKinematicAdds = false;
    if (heldAdds.empty()) return;
    // Room first: growing moves every object into a new broadphase, which a batch must not see.
    if (!bt) bt = std::make_unique<Bullet>(*this, broadphaseCapacity);
    bt->broadphase->finishRemovals();
    while (broadphaseCapacity < kMaxObjects && bt->broadphase->getNumHandles() + heldAdds.size() > broadphaseCapacity)
        growBroadphase();
    bt->broadphase->beginBatch(gContactBreakingThreshold);
    for (int id : heldAdds) {
        BodyRec& b = bodies[static_cast<size_t>(id)];
        if (b.rb && !b.inWorld && !b.dirty) addBodyToWorld(b);
    }
    bt->broadphase->endBatch();
    heldAdds.clear();
}

void Impl::removeBodyFromWorld(BodyRec& b) {
    if (!b.inWorld) return;
    // Back to its mass first: Bullet sorts bodies by it as they are added again. Its contacts
    // leave with it, so what rests on it is found by its bounds.
    if (b.resting) unrest(b);
    btVector3 lo, hi;
    if (restingCount > 0) b.body->getCollisionShape()->getAabb(b.body->getWorldTransform(), lo, hi);
    bt->world.removeRigidBody(b.body.get());
    b.inWorld = false;
    if (restingCount > 0) wakeAround(lo, hi, true);
}

// ---- colliders ----

void Impl::rebuildColliderShape(ColliderRec& c) {
    c.params = paramsOf(*c.collider);
    c.scale = absScale(c.collider->gameObject());
    c.shape = buildShape(c.params.shape, c.scale);
    c.layer = c.collider->gameObject().layer();
    c.built = true;
}

void Impl::attachCollider(int id, int bodyId) {
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    if (!c.built) rebuildColliderShape(c);
    c.body = bodyId;
    c.bodyObject = nullptr;
    c.listenKnown = false;
    if (bodyId == kNone) {
        c.local = colliderLocal(c, nullptr);
        addOwnObject(id);
    } else {
        BodyRec& b = bodies[static_cast<size_t>(bodyId)];
        c.bodyObject = &b.rb->gameObject();
        c.local = colliderLocal(c, c.bodyObject);
        if (c.params.trigger) {
            insertSorted(b.triggers, id);
            addOwnObject(id);
        } else {
            insertSorted(b.solids, id);
            markDirty(bodyId);
        }
    }
    c.signature = chainSignature(&c.collider->gameObject(), c.bodyObject);
    rewatch(c.watched, c.collider->gameObject(), c.bodyObject, id, false);
    structureChanged = true;
}

void Impl::detachCollider(int id) {
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    removeOwnObject(c);
    if (c.body != kNone) {
        BodyRec& b = bodies[static_cast<size_t>(c.body)];
        eraseValue(b.triggers, id);
        if (std::find(b.solids.begin(), b.solids.end(), id) != b.solids.end()) {
            eraseValue(b.solids, id);
            unshapeBody(c.body);
        }
    }
    c.body = kNone;
    c.bodyObject = nullptr;
    structureChanged = true;
}

void Impl::addOwnObject(int id) {
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    if (!c.shape || c.inWorld || !roomForObject()) return;
    c.layer = c.collider->gameObject().layer();
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    bool attached = c.body != kNone;
    const BodyRec* b = attached ? &bodies[static_cast<size_t>(c.body)] : nullptr;
    int motion = !attached ? kMotionStatic : (b->params.isKinematic ? kMotionKinematic : kMotionDynamic);
    int cf = attached ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.params.trigger) cf |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(cf);
    o.setUserIndex(id);
    o.setUserIndex2((c.params.trigger ? kTriggerObject : 0) | motion | (c.layer << kLayerShift));
    o.setUserIndex3(attached ? c.body : kNone);
    applyMaterial(o, c.params);
    btTransform pose = attached ? bodyObjectPose(*b) * c.local : c.local;
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    o.forceActivationState(attached && b->body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
    bt->world.addCollisionObject(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    c.inWorld = true;
}

void Impl::removeOwnObject(ColliderRec& c) {
    if (!c.inWorld) return;
    btVector3 lo, hi;
    bool holds = restingCount > 0 && !c.params.trigger;
    if (holds) c.object->getCollisionShape()->getAabb(c.object->getWorldTransform(), lo, hi);
    bt->world.removeCollisionObject(c.object.get());
    c.inWorld = false;
    if (holds) wakeAround(lo, hi, true);  // what rested on it
}

void Impl::moveStatic(int id) {
    ColliderRec& c = colliders[static_cast<size_t>(id)];
    c.local = colliderLocal(c, nullptr);
    if (!c.inWorld) return;
    btCollisionObject& o = *c.object;
    btVector3 oldLo, oldHi, lo, hi;
    o.getCollisionShape()->getAabb(o.getWorldTransform(), oldLo, oldHi);
    o.setWorldTransform(c.local);
    o.setInterpolationWorldTransform(c.local);
    bt->world.updateSingleAabb(&o);
    o.getCollisionShape()->getAabb(c.local, lo, hi);
    // Whatever rested on it or is now in its way must notice.
    lo.setMin(oldLo);
    hi.setMax(oldHi);
    wakeAround(lo, hi, false, &c.collider->gameObject());
}

void Impl::wakeAround(const btVector3& aabbMin, const btVector3& aabbMax, bool restingOnly, const GameObject* movedWith) {
    if (!bt) return;
    Waker waker(*this, restingOnly, movedWith);
    btVector3 pad(0.05f, 0.05f, 0.05f);
    bt->broadphase->aabbTest(aabbMin - pad, aabbMax + pad, waker);
}

}  // namespace engine
