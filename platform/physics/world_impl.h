#pragma once
// Inside of the physics world. Bullet is seen only by the files of this folder.
//
// Tables: one record per registered collider and per registered body, in flat vectors indexed by
// the component's physicsId (free slots are reused, lowest first, so runs repeat exactly).
// Bullet objects carry in their user indices which record they stand for:
//   userIndex  = collider id: of an own object, or of a body's only shape (kNone if it has none)
//   userIndex2 = ObjectFlag bits | layer << kLayerShift
//   userIndex3 = id of the body the object is or moves with, or kNone

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sweep_broadphase.h"

namespace engine {
namespace physics_detail {

constexpr int kNone = -1;
// Solid surfaces resting on each other hover around zero distance, so they count as touching a
// little before they meet (contacts, and the supports a resting body stands on).
constexpr float kTouchDistance = 0.01f;

enum ObjectFlag : int {
    kBodyObject = 1 << 0,
    kTriggerObject = 1 << 1,
    kMotionStatic = 1 << 2,
    kMotionKinematic = 1 << 3,
    kMotionDynamic = 1 << 4,
    kNoSolid = 1 << 5,       // a body without solid colliders: it touches nothing itself
    kCompoundBody = 1 << 6,  // a body of several shapes: the child index names the collider
};
constexpr int kMotionMask = kMotionStatic | kMotionKinematic | kMotionDynamic;
constexpr int kLayerShift = 8;
inline int layerOfFlags(int flags) { return (flags >> kLayerShift) & 31; }

inline btVector3 toBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 toVec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat toQuat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform toBt(const Vec3& p, const Quat& r) { return btTransform(toBt(r), toBt(p)); }

// What a collider's Bullet side was last built from.
struct ColliderParams {
    ColliderShape shape;
    bool trigger = false;
    float friction = 0, bounciness = 0, rollingFriction = 0;
    bool operator==(const ColliderParams&) const = default;
};

struct BodyParams {
    float mass = 1, drag = 0, angularDrag = 0;
    bool useGravity = true, isKinematic = false;
    CollisionDetectionMode mode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float sleepThreshold = -1;
    bool operator==(const BodyParams&) const = default;
};

struct ColliderRec {
    Collider* collider = nullptr;            // null: a free slot
    int body = kNone;                        // the body it belongs to, or kNone: static
    const GameObject* bodyObject = nullptr;  // that body's object, while it belongs to one
    bool needsResolve = false;               // queued: its body must be looked up again
    bool built = false;                      // params and scale below describe `shape`
    ColliderParams params;
    Vec3 scale{1, 1, 1};
    std::unique_ptr<btCollisionShape> shape;    // null: nothing to collide with (no mesh)
    std::unique_ptr<btCollisionObject> object;  // own Bullet object: static solids and all triggers
    bool inWorld = false;
    btTransform local = btTransform::getIdentity();  // pose in the body object's frame (attached)
    std::uint64_t signature = 0;                     // transform chain up to the body's object (or the top)
    int layer = 0;
    bool listenKnown = false;         // `listening` is up to date (until a component comes or goes)
    bool listening = false;           // its object or its body's object has a component that hears contacts
    bool checkQueued = false;         // the game changed it or its transforms: look again before the step
    std::vector<Transform*> watched;  // its object and the chain up to its body's object (or the top)
};

// The records whose chains hold one watched transform.
struct Watch {
    std::vector<int> bodies, colliders;
};

// Bullet's body, with its damping at crawling speeds switched off while the game pushes it
// (Bullet reads the switch at every step but offers no setter for it).
class BulletBody final : public btRigidBody {
public:
    using btRigidBody::btRigidBody;
    void setCrawlDamping(bool on);
};

// Bullet's bodies side by side in chunks rather than spread among the objects of the scene: the
// step walks every awake body several times, and a pile of them then shares cache lines and pages.
class BodyPool {
public:
    BodyPool() = default;
    BodyPool(const BodyPool&) = delete;
    BodyPool& operator=(const BodyPool&) = delete;
    BulletBody* make(const btRigidBody::btRigidBodyConstructionInfo& info);
    void release(BulletBody* body);

private:
    static constexpr int kChunk = 64;
    struct alignas(16) Slot {
        unsigned char bytes[sizeof(BulletBody)];
    };
    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<Slot*> free_;
};

struct PooledBody {
    BodyPool* pool = nullptr;
    void operator()(BulletBody* body) const { pool->release(body); }
};

struct BodyRec {
    Rigidbody* rb = nullptr;  // null: a free slot
    std::unique_ptr<BulletBody, PooledBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btTransform comFrame = btTransform::getIdentity();  // the Bullet body's frame in the object's frame
    bool comIsIdentity = true;
    std::vector<int> solids;    // collider ids of its solid colliders, lowest first
    std::vector<int> parts;     // the solids that have a shape, in compound child order
    std::vector<int> triggers;  // collider ids of triggers moving with the body
    BodyParams params;
    bool dirty = false;  // queued: shape and mass to rebuild
    bool inWorld = false;
    bool hasTarget = false;                           // a move waiting for the next step
    bool targetFromMove = false;                      // asked by movePosition / moveRotation, not by the transform
    btTransform target = btTransform::getIdentity();  // object pose asked for
    bool writeTarget = false;                         // the last step moved it where code asked: write the pose back
    bool pushed = false;                              // the game pushed it (force, impulse, velocity) for the coming step
    std::uint64_t signature = 0;
    int layer = 0;
    btVector3 velocityBefore{0, 0, 0};
    bool activeBefore = true;         // awake when the last step began
    bool checkQueued = false;         // the game changed it or its transforms: look again before the step
    bool listedAwake = false;         // in the world's list of bodies that may be awake
    std::vector<Transform*> watched;  // its object and every object above
    const Watch* ownWatch = nullptr;  // the world's entry for its own transform, while watched
    btVector3 unitInertia{1, 1, 1};   // inertia of the shape per unit of mass
    // Resting (resting.cpp): asleep on its own while its pile is awake, fixed in Bullet's eyes
    // (no mass) until what holds it up wakes or the game touches it.
    bool resting = false;
    std::uint8_t restCheck = 0;  // scratch of the rest pass: RestCheck
    bool waking = false;         // scratch: woke in this round, what rests on it follows
    bool carried = false;        // moved along with an object above it in this sync, still resting
    bool refitQueued = false;    // a part moved within it: fit it again once this pass is over
};

enum RestCheck : std::uint8_t { kNotChecked, kRestCandidate, kRestSupported, kRestBlocked };

// Two colliders touching (or overlapping) after a step.
struct PairRec {
    std::uint64_t key = 0;  // lower collider id << 32 | higher
    int a = kNone, b = kNone;
    bool trigger = false;
    bool dead = false;        // one side left the world; no more events
    bool announcedA = false;  // a has been told of the enter (so it is owed an exit)
    bool announcedB = false;
    bool swapped = false;  // the manifold's body 0 is b's
    // Where Bullet found it in this step; null when both sides slept through the step (the
    // contact stands as it was). Only read before any hook runs, while Bullet is untouched.
    const btPersistentManifold* manifold = nullptr;
    int firstPoint = 0, pointCount = 0;  // this step's points, for events someone will hear
    Vec3 relativeVelocity;               // a minus b
};

struct SortItem {
    std::uint32_t key;
    std::uint32_t index;
};

// Seen from collider a: the normal points from b towards a.
struct PairPoint {
    Vec3 point;
    Vec3 normal;
    float separation = 0;
};

enum class EventKind : std::uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    EventKind kind = EventKind::Enter;
    bool trigger = false;
    Collider* a = nullptr;
    Collider* b = nullptr;
    unsigned serialA = 0, serialB = 0;
    int pair = kNone;  // index into the pair table for enters and stays
};

// Broadphase rule: which Bullet objects may touch at all (layers, motion, triggers, own parts).
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
    const std::uint32_t* layerMasks = nullptr;  // per layer, the layers it collides with
};

}  // namespace physics_detail

struct PhysicsWorld::Impl final : TransformWatcher {
    explicit Impl(Engine& e);
    ~Impl();

    // ---- what the game changed (world_sync.cpp) ----
    // Only bodies that may be awake, and records the game changed, are looked at before a step:
    // transforms tell the world of changes to the chains it watches, physics fields tell of writes.
    void transformChanged(Transform& t) override;
    void queueBodyCheck(int bodyId);
    void queueColliderCheck(int colliderId);
    void checkCollider(int colliderId);
    void checkBody(int bodyId);
    void rewatch(std::vector<Transform*>& watched, const GameObject& from, const GameObject* stop, int id, bool body);
    void unwatch(std::vector<Transform*>& watched, int id, bool body);
    void listAwake(int bodyId);
    void wake(physics_detail::BodyRec& b);
    void noteActivity();
    void findAwakeAfterStep();

    // ---- keeping Bullet up to date (world_sync.cpp) ----
    // Everything, before a step (which also notes what each body was doing) or on request.
    void sync(bool beforeStep = false);
    void syncIfStructureChanged();
    void colliderPass();
    void bodyPass();
    void processResolves();
    void markResolve(int colliderId);
    void markDirty(int bodyId);
    void markTarget(int bodyId);
    void markPushed(int bodyId);
    void endPushes();
    void applyTarget(physics_detail::BodyRec& b);
    void noteAwake(physics_detail::BodyRec& b);
    void writeBack();
    void placeTriggers(physics_detail::BodyRec& b);
    void rebuildColliderShape(physics_detail::ColliderRec& c);
    void rebuildBody(int id);
    void fitCompound(physics_detail::BodyRec& b);
    bool refitPart(int bodyId, int colliderId);
    void finishRefits();
    void refitBody(physics_detail::BodyRec& b);
    void orderForBroadphase(std::vector<int>& ids);
    void applyBodyParams(physics_detail::BodyRec& b);
    void attachCollider(int colliderId, int bodyId);
    void detachCollider(int colliderId);
    void resolveCollider(int colliderId);
    void moveStatic(int colliderId);
    void teleport(physics_detail::BodyRec& b, const btTransform& objectPose);
    void unshapeBody(int bodyId);
    int findBody(const Collider& c) const;
    void addOwnObject(int colliderId);
    void removeOwnObject(physics_detail::ColliderRec& c);
    void addBodyToWorld(physics_detail::BodyRec& b);
    void addHeldBodies();
    void removeBodyFromWorld(physics_detail::BodyRec& b);
    void refilterAll();  // the broadphase finds every pair again under the current rules
    // Wakes the bodies whose bounds meet these (only the resting ones, if asked).
    // Wakes the bodies whose bounds meet these (only the resting ones, if asked); resting bodies
    // carried along with `movedWith` stay.
    void wakeAround(const btVector3& aabbMin, const btVector3& aabbMax, bool restingOnly = false,
                    const GameObject* movedWith = nullptr);
    btTransform objectPose(const GameObject& o) const;
    btTransform colliderLocal(const physics_detail::ColliderRec& c, const GameObject* bodyObject) const;
    btTransform bodyObjectPose(const physics_detail::BodyRec& b) const;

    // ---- resting on a pile (resting.cpp) ----
    // A body that lets itself rest (Rigidbody::setRestsOnPile) and has been still for a while
    // on supports that are asleep, resting or static rests: Bullet treats it as fixed, so the
    // bodies landing on it do not keep the whole pile awake. It wakes when what it rests on
    // wakes or moves, when the game moves, pushes or changes it, or when a neighbour leaves.
    void settlePiles();
    void rest(physics_detail::BodyRec& b);
    void unrest(physics_detail::BodyRec& b);
    void holdFixed(physics_detail::BodyRec& b);
    void wakeRestingAbove();
    bool restsOn(const btPersistentManifold& m, bool onBody1) const;
    // A resting body whose object was moved only by an object above it (its container) stays at
    // rest and moves along; so does what it rests on when that moved along too.
    bool carriedAlong(const GameObject& o, const GameObject* with) const;
    void carry(physics_detail::BodyRec& b, const btTransform& objectPose);
    std::vector<const Transform*> movedTransforms;  // watched transforms the game changed since the last sync
    std::vector<int> carriedBodies;
    int restingCount = 0;
    std::vector<int> wokenQueue, wokenRound;  // bodies that woke: what rests on them wakes too
    std::vector<int> restCandidates;

    // ---- contacts (contacts.cpp) ----
    void collectContacts();
    void mergePairs();
    void buildAdjacency();
    void gatherPoints();
    void deliverEvents();
    bool quiet(int bodyId) const;
    bool listens(int colliderId);
    // Ends the pairs of a collider leaving the world; returns the exits owed to the other sides.
    std::vector<physics_detail::ContactEvent> endContactsOf(int colliderId);
    static bool registered(const Collider* c, unsigned serial);
    int colliderOf(const btCollisionObject* o, int childIndex) const;
    Rigidbody* bodyOf(const Collider& c) const;
    void deliverSide(Collider& self, Collider& other, physics_detail::EventKind kind, bool trigger,
                     const physics_detail::PairRec* pair, bool selfIsA);
    Collision& acquireCollision();
    bool nothingHearsContacts(const GameObject& o) const;

    // ---- queries (raycast.cpp) ----
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, int mask, bool hitTriggers);
    void raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance, int mask, bool hitTriggers,
                    std::vector<RaycastHit>& out);
    void fillHit(int colliderId, const btVector3& point, const btVector3& normal, float distance, RaycastHit& hit);

    // ---- pointer (pointer_events.cpp) ----
    void pointerEvents();

    // Sweep and prune on exact bounds: the tree broadphase fattens every bound by a fixed 5 cm,
    // which for small bodies means several times the pairs, each walked at every step even asleep.
    static constexpr float kWorldHalfSize = 10000;  // bounds are clamped beyond this
    static constexpr unsigned kMaxObjects = 32767;  // Bullet objects at once
    // Sweep and prune builds its handle array for its whole capacity up front (3 MB for the
    // limit): a world starts with room for every shipped scene and doubles when full.
    static constexpr unsigned kFirstCapacity = 4095;
    std::unique_ptr<physics_detail::SweepBroadphase> makeBroadphase(unsigned capacity);
    bool roomForObject();
    void growBroadphase();
    unsigned broadphaseCapacity = kFirstCapacity;
    bool toldFull = false;

    Engine& engine;
    physics_detail::BodyPool bodyPool;  // outlives every body record
    // Bullet's world, made when the first object goes into it: its contact and algorithm pools
    // (about 4 MB, written through as they are made) cost a scene without physics its start.
    struct Bullet {
        Bullet(PhysicsWorld::Impl& owner, unsigned capacity);
        btDefaultCollisionConfiguration configuration;
        btCollisionDispatcher dispatcher;
        std::unique_ptr<physics_detail::SweepBroadphase> broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world;
    };
    std::unique_ptr<Bullet> bt;
    btEmptyShape emptyShape;
    std::uint32_t layerMasks[32];
    physics_detail::PairFilter filter;

    Vec3 gravity{0, -9.81f, 0};
    float sleepLinear = kDefaultSleepLinear;
    float sleepAngular = kDefaultSleepAngular;

    std::vector<physics_detail::ColliderRec> colliders;
    std::vector<int> freeColliders;  // kept sorted high to low: the lowest free id is reused first
    std::vector<physics_detail::BodyRec> bodies;
    std::vector<int> freeBodies;
    bool structureChanged = false;
    std::unordered_map<const Transform*, physics_detail::Watch> watches;
    bool writingBack = false;  // its own pose writes are no news to the world
    std::vector<int> bodyChecks, colliderChecks, bodyChecksScratch;
    std::vector<int> awake;  // bodies awake after the last step or woken since (listedAwake)
    unsigned nextSerial = 1;
    std::vector<int> resolveQueue, rebuildQueue, targetQueue, pushedQueue, refitQueue;
    // While a pass rebuilds many kinematic bodies, they wait here and enter the broadphase
    // together (sweep_broadphase.h).
    static constexpr size_t kBatchAtLeast = 16;
    bool holdKinematicAdds = false;
    std::vector<int> heldAdds;
    bool anyActiveBefore = true;  // some body was awake when the last step began
    bool anyActiveAfter = true;   // ... or after it

    std::vector<physics_detail::PairRec> pairs;  // after the last step, by key
    int deadPairs = 0;                           // pairs flagged dead since the last step
    int triggerPairs = 0;
    std::vector<physics_detail::PairPoint> points;    // of this step's heard events
    std::vector<physics_detail::PairRec> freshPairs;  // per manifold, in Bullet's order
    std::vector<physics_detail::SortItem> order, orderScratch;
    std::vector<physics_detail::PairRec> nextPairs;
    std::vector<physics_detail::ContactEvent> events;
    // The pairs of each collider (by id, CSR), built on the first removal after a step so that
    // taking a whole scene apart stays linear.
    std::vector<int> adjacencyStart, adjacencyFill, adjacency;
    bool adjacencyValid = false;
    std::deque<Collision> collisionPool;  // one per nesting level of event delivery
    int collisionDepth = 0;

    Handle<GameObject> pressed[2];  // objects that got the pointer's down
};

}  // namespace engine
