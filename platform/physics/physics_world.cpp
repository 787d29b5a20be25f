#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/physics/convex_mesh_loader.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;

namespace {

// Surfaces combine by average, so that one bouncy ball bounces on a plain floor.
btScalar averageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}
btScalar averageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

int takeSlot(std::vector<int>& freeList, size_t size) {
    if (freeList.empty()) return static_cast<int>(size);
    int id = freeList.back();
    freeList.pop_back();
    return id;
}

void releaseSlot(std::vector<int>& freeList, int id) {
    // Highest first, so that back() is the lowest free id.
    freeList.insert(std::upper_bound(freeList.begin(), freeList.end(), id, std::greater<int>()), id);
}

}  // namespace

PhysicsWorld::Impl::Bullet::Bullet(PhysicsWorld::Impl& owner, unsigned capacity)
    : dispatcher(&configuration),
      broadphase(owner.makeBroadphase(capacity)),
      world(&dispatcher, broadphase.get(), &solver, &configuration) {
    world.setGravity(toBt(owner.gravity));
    // Sleeping bodies keep their bounds: a resting pile then costs next to nothing.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
    filter.layerMasks = layerMasks;
    // Process-wide Bullet settings, the same for every world: surfaces combine by average, and
    // bounds are padded by 1 cm rather than 2 for contacts about to happen, which for a pile of
    // small bodies means a third fewer pairs to walk at every step.
    gCalculateCombinedFrictionCallback = &averageFriction;
    gCalculateCombinedRestitutionCallback = &averageRestitution;
    gContactBreakingThreshold = btScalar(0.01);
}

std::unique_ptr<SweepBroadphase> PhysicsWorld::Impl::makeBroadphase(unsigned capacity) {
    // One handle more than the capacity: sweep and prune keeps handle 0 for itself.
    auto made = std::make_unique<SweepBroadphase>(btVector3(-kWorldHalfSize, -kWorldHalfSize, -kWorldHalfSize),
                                                    btVector3(kWorldHalfSize, kWorldHalfSize, kWorldHalfSize), capacity + 1);
    made->getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    return made;
}

// Moves every object into a broadphase of twice the room, with its group and mask, and with the
// bounds Bullet gives it: a static object those it was added with (its shape where it stands),
// a body or a collider on one those of its last update (padded, and stretched along its motion),
// so the new sweep finds the same pairs. Runs between steps or in a hook, never while the
// contacts of a step are being read.
void PhysicsWorld::Impl::growBroadphase() {
    broadphaseCapacity = std::min(broadphaseCapacity * 2 + 1, kMaxObjects);
    auto bigger = makeBroadphase(broadphaseCapacity);
    btDiscreteDynamicsWorld& world = bt->world;
    std::unique_ptr<SweepBroadphase>& broadphase = bt->broadphase;
    btCollisionDispatcher& dispatcher = bt->dispatcher;
    struct Moved {
        btCollisionObject* object;
        int group, mask;
    };
    std::vector<Moved> moved;
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        btCollisionObject* o = objects[i];
        btBroadphaseProxy* proxy = o->getBroadphaseHandle();
        if (!proxy) continue;
        moved.push_back({o, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask});
        broadphase->destroyProxy(proxy, &dispatcher);
        o->setBroadphaseHandle(nullptr);
    }
    world.setBroadphase(bigger.get());
    for (const Moved& m : moved) {
        btVector3 lo, hi;
        m.object->getCollisionShape()->getAabb(m.object->getWorldTransform(), lo, hi);
        btBroadphaseProxy* proxy =
            bigger->createProxy(lo, hi, m.object->getCollisionShape()->getShapeType(), m.object, m.group, m.mask, &dispatcher);
        proxy->m_aabbMin = lo;
        proxy->m_aabbMax = hi;
        m.object->setBroadphaseHandle(proxy);
        if (!m.object->isStaticObject()) world.updateSingleAabb(m.object);
    }
    broadphase = std::move(bigger);
}

bool PhysicsWorld::Impl::roomForObject() {
    if (!bt) bt = std::make_unique<Bullet>(*this, broadphaseCapacity);
    bt->broadphase->finishRemovals();  // the count includes proxies that left until then
    if (static_cast<unsigned>(bt->broadphase->getNumHandles()) < broadphaseCapacity) return true;
    if (broadphaseCapacity < kMaxObjects) {
        growBroadphase();
        return true;
    }
    // One line is enough to say why objects stopped colliding.
    if (!toldFull) logError("physics: more than ", kMaxObjects, " colliders and bodies at once; the rest are left out");
    toldFull = true;
    return false;
}

PhysicsWorld::Impl::~Impl() {
    // Components normally leave first; whatever is left goes out of Bullet before it is freed.
    for (auto& b : bodies)
        if (b.inWorld) bt->world.removeRigidBody(b.body.get());
    for (auto& c : colliders)
        if (c.inWorld) bt->world.removeCollisionObject(c.object.get());
}

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}

PhysicsWorld::~PhysicsWorld() {
    // Components still registered outlive the world: their transforms stop telling it of moves.
    for (auto& [t, w] : impl_->watches) const_cast<Transform*>(t)->setWatcher(nullptr);
    for (auto& c : impl_->colliders)
        if (c.collider) c.collider->physicsId_ = -1;
    for (auto& b : impl_->bodies)
        if (b.rb) {
            b.rb->physicsId_ = -1;
            b.rb->world_ = nullptr;
        }
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    int fa = a->getUserIndex2(), fb = b->getUserIndex2();
    if ((fa | fb) & kNoSolid) return false;
    if (!((layerMasks[layerOfFlags(fa)] >> layerOfFlags(fb)) & 1u)) return false;
    int ma = fa & kMotionMask, mb = fb & kMotionMask;
    if (ma == kMotionStatic && mb == kMotionStatic) return false;
    // Solids touch only when one side is pushed around; a trigger needs one side that moves.
    bool trigger = ((fa | fb) & kTriggerObject) != 0;
    if (!trigger && !((ma | mb) & kMotionDynamic)) return false;
    // The parts of one body never touch each other.
    int oa = a->getUserIndex3(), ob = b->getUserIndex3();
    return oa == kNone || oa != ob;
}

// ---- settings ----

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(const Vec3& g) {
    impl_->gravity = g;
    if (impl_->bt) impl_->bt->world.setGravity(toBt(g));
    // Bullet only tells awake bodies; every body that uses gravity must know, and wake.
    for (auto& b : impl_->bodies)
        if (b.rb && b.params.useGravity && !b.params.isKinematic) {
            b.body->setGravity(toBt(g));
            impl_->wake(b);
        }
}

void PhysicsWorld::setSleepThresholds(float linear, float angular) {
    impl_->sleepLinear = std::max(0.0f, linear);
    impl_->sleepAngular = std::max(0.0f, angular);
    for (auto& b : impl_->bodies)
        if (b.rb) impl_->applyBodyParams(b);
}

float PhysicsWorld::sleepLinear() const { return impl_->sleepLinear; }
float PhysicsWorld::sleepAngular() const { return impl_->sleepAngular; }

void PhysicsWorld::setLayersCollide(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        logError("physics: layer pair (", layerA, ", ", layerB, ") is outside 0 to 31");
        return;
    }
    auto set = [&](int a, int b) {
        if (collide) impl_->layerMasks[a] |= 1u << b;
        else impl_->layerMasks[a] &= ~(1u << b);
    };
    std::uint32_t before[2] = {impl_->layerMasks[layerA], impl_->layerMasks[layerB]};
    set(layerA, layerB);
    set(layerB, layerA);
    if (before[0] != impl_->layerMasks[layerA] || before[1] != impl_->layerMasks[layerB]) impl_->refilterAll();
}

void PhysicsWorld::Impl::refilterAll() {
    // Pairs already found were let through by the old rule.
    for (auto& b : bodies)
        if (b.inWorld) {
            removeBodyFromWorld(b);
            addBodyToWorld(b);
        }
    for (size_t i = 0; i < colliders.size(); ++i)
        if (colliders[i].inWorld) {
            removeOwnObject(colliders[i]);
            addOwnObject(static_cast<int>(i));
        }
}

bool PhysicsWorld::layersCollide(int layerA, int layerB) const {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return (impl_->layerMasks[layerA] >> layerB) & 1u;
}

// ---- queries ----

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int layerMask,
                           bool hitTriggers) {
    impl_->syncIfStructureChanged();
    return impl_->raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

bool PhysicsWorld::raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask, bool hitTriggers) {
    return raycast(ray.origin, ray.direction, maxDistance, hit, layerMask, hitTriggers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                                                 bool hitTriggers) {
    impl_->syncIfStructureChanged();
    std::vector<RaycastHit> out;
    impl_->raycastAll(origin, direction, maxDistance, layerMask, hitTriggers, out);
    return out;
}

bool PhysicsWorld::raycastFromScreen(const Vec2& screenPoint, RaycastHit& hit, int layerMask, bool hitTriggers) {
    Camera* camera = Camera::main(impl_->engine);
    if (!camera) return false;
    Ray ray = camera->screenPointToRay(screenPoint);
    return raycast(ray, camera->farClipPlane, hit, layerMask, hitTriggers);
}

void PhysicsWorld::syncTransforms() { impl_->sync(); }

std::uint32_t PhysicsWorld::fingerprint() const {
    if (!impl_->bt) return 0;
    std::uint32_t h = 2166136261u;
    auto mix = [&h](const btVector3& v) {
        for (int k = 0; k < 3; ++k) {
            std::uint32_t bits;
            const float f = v[k];
            std::memcpy(&bits, &f, sizeof bits);
            h = (h ^ bits) * 16777619u;
        }
    };
    const btCollisionObjectArray& objects = impl_->bt->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const btTransform& t = objects[i]->getWorldTransform();
        for (int row = 0; row < 3; ++row) mix(t.getBasis()[row]);
        mix(t.getOrigin());
        if (const btRigidBody* body = btRigidBody::upcast(objects[i])) {
            mix(body->getLinearVelocity());
            mix(body->getAngularVelocity());
        }
    }
    return h;
}

// ---- the loop ----

void PhysicsWorld::fixedStep(Engine&, float dt) {
    Impl& w = *impl_;
    w.sync(true);
    if (!w.bt) {
        w.endPushes();  // nothing has gone into Bullet yet
        return;
    }
    // Exactly one Bullet step of dt, no interpolation: the same input gives the same world.
    w.bt->world.stepSimulation(dt, 0, dt);
    w.endPushes();
    w.writeBack();
    w.settlePiles();
    w.collectContacts();
    w.deliverEvents();
}

void PhysicsWorld::afterFixedSteps(Engine&) { impl_->pointerEvents(); }

// ---- registration ----

void PhysicsWorld::addCollider(Collider& c) {
    Impl& w = *impl_;
    if (c.physicsId_ >= 0) return;
    int id = takeSlot(w.freeColliders, w.colliders.size());
    if (id == static_cast<int>(w.colliders.size())) w.colliders.emplace_back();
    ColliderRec& rec = w.colliders[static_cast<size_t>(id)];
    rec = ColliderRec{};
    rec.collider = &c;
    rec.layer = c.gameObject().layer();
    c.physicsId_ = id;
    c.physicsSerial_ = w.nextSerial++;
    w.markResolve(id);
}

void PhysicsWorld::removeCollider(Collider& c) {
    Impl& w = *impl_;
    int id = c.physicsId_;
    if (id < 0 || id >= static_cast<int>(w.colliders.size()) || w.colliders[static_cast<size_t>(id)].collider != &c) return;
    ColliderRec& rec = w.colliders[static_cast<size_t>(id)];
    // Bodies that rested on it or touched it wake up once it is gone.
    const btCollisionObject* where = rec.inWorld ? rec.object.get() : nullptr;
    if (!where && rec.body != kNone && w.bodies[static_cast<size_t>(rec.body)].inWorld)
        where = w.bodies[static_cast<size_t>(rec.body)].body.get();
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    if (where) where->getCollisionShape()->getAabb(where->getWorldTransform(), lo, hi);

    std::vector<ContactEvent> exits = w.endContactsOf(id);
    w.detachCollider(id);
    w.unwatch(rec.watched, id, false);
    w.colliders[static_cast<size_t>(id)] = ColliderRec{};
    w.colliders[static_cast<size_t>(id)].collider = nullptr;
    c.physicsId_ = -1;
    releaseSlot(w.freeColliders, id);
    if (where) w.wakeAround(lo, hi);
    // Only now, with the collider gone from every table, may the other sides' hooks run.
    for (const ContactEvent& e : exits)
        if (Impl::registered(e.a, e.serialA)) w.deliverSide(*e.a, *e.b, EventKind::Exit, e.trigger, nullptr, true);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    Impl& w = *impl_;
    if (rb.physicsId_ >= 0) return;
    int id = takeSlot(w.freeBodies, w.bodies.size());
    if (id == static_cast<int>(w.bodies.size())) w.bodies.emplace_back();
    BodyRec& rec = w.bodies[static_cast<size_t>(id)];
    rec = BodyRec{};
    rec.rb = &rb;
    rec.layer = rb.gameObject().layer();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &w.emptyShape, btVector3(1, 1, 1));
    // Extra damping at crawling speeds lets piles of small bodies settle and sleep.
    info.m_additionalDamping = true;
    rec.body = std::unique_ptr<BulletBody, PooledBody>(w.bodyPool.make(info), PooledBody{&w.bodyPool});
    rec.body->setWorldTransform(w.objectPose(rb.gameObject()));
    rec.body->setInterpolationWorldTransform(rec.body->getWorldTransform());
    rec.body->setUserIndex(kNone);
    rec.body->setUserIndex3(id);
    rb.physicsId_ = id;
    rb.world_ = this;
    w.applyBodyParams(rec);
    w.markDirty(id);
    // Colliders already registered below it now belong to it.
    for (Collider* c : rb.gameObject().getComponentsInChildren<Collider>())
        if (c->physicsId_ >= 0) w.markResolve(c->physicsId_);
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    Impl& w = *impl_;
    int id = rb.physicsId_;
    if (id < 0 || id >= static_cast<int>(w.bodies.size()) || w.bodies[static_cast<size_t>(id)].rb != &rb) return;
    BodyRec& rec = w.bodies[static_cast<size_t>(id)];
    btVector3 lo(0, 0, 0), hi(0, 0, 0);
    bool wasIn = rec.inWorld;
    if (wasIn) rec.body->getCollisionShape()->getAabb(rec.body->getWorldTransform(), lo, hi);
    w.removeBodyFromWorld(rec);
    // Its colliders stay (unless they are leaving too): they become static or join a body above.
    std::vector<int> members = rec.solids;
    members.insert(members.end(), rec.triggers.begin(), rec.triggers.end());
    for (int cid : members) {
        w.detachCollider(cid);
        w.markResolve(cid);
    }
    w.unwatch(rec.watched, id, true);
    if (rec.listedAwake) w.awake.erase(std::find(w.awake.begin(), w.awake.end(), id));
    rec = BodyRec{};
    rec.rb = nullptr;
    rb.physicsId_ = -1;
    rb.world_ = nullptr;
    releaseSlot(w.freeBodies, id);
    w.structureChanged = true;
    if (wasIn) w.wakeAround(lo, hi);
}

// ---- installation ----

void installPhysics(Engine& engine) {
    if (PhysicsWorld::of(engine)) return;
    registerPhysicsComponents();
    engine.assets().addLoader<ConvexMesh>(&loadConvexMesh);
    auto& world = engine.addService(std::make_unique<PhysicsWorld>(engine));
    engine.addSubsystem(&world, PhysicsWorld::kOrder);
}

}  // namespace engine
