// Contacts after each step: touching collider pairs from Bullet's manifolds, compared with the
// previous step's to give enters, stays and exits, then delivered to the components.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Solid surfaces resting on each other hover around zero distance, so they count as touching a
// little before they meet; triggers need a real overlap.
constexpr float kTouchDistance = 0.01f;
constexpr float kOverlapDistance = 0.0f;

std::uint64_t pairKey(int a, int b) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
}

// Hooks go to every live component of an active object; a hook may add components or switch the
// object off, so the list is read afresh each time.
void sendTrigger(GameObject& o, Collider& other, EventKind kind) {
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        Component* c = components[i].get();
        if (c->destroyed()) continue;
        switch (kind) {
            case EventKind::Enter: c->onTriggerEnter(other); break;
            case EventKind::Stay: c->onTriggerStay(other); break;
            case EventKind::Exit: c->onTriggerExit(other); break;
        }
    }
}

void sendCollision(GameObject& o, const Collision& collision, EventKind kind) {
    const auto& components = o.components();
    for (size_t i = 0; i < components.size(); ++i) {
        if (o.destroyed() || !o.activeInHierarchy()) return;
        Component* c = components[i].get();
        if (c->destroyed()) continue;
        switch (kind) {
            case EventKind::Enter: c->onCollisionEnter(collision); break;
            case EventKind::Stay: c->onCollisionStay(collision); break;
            case EventKind::Exit: c->onCollisionExit(collision); break;
        }
    }
}

struct DepthGuard {
    int& depth;
    ~DepthGuard() { --depth; }
};

}  // namespace

bool Impl::registered(const Collider* c, unsigned serial) {
    return c->physicsId() >= 0 && c->physicsSerial() == serial;
}

int Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    int flags = o->getUserIndex2();
    if (!(flags & kBodyObject)) return o->getUserIndex();
    const BodyRec& b = bodies[static_cast<size_t>(o->getUserIndex())];
    if (b.parts.empty()) return kNone;
    if (b.compound && childIndex >= 0 && childIndex < static_cast<int>(b.parts.size()))
        return b.parts[static_cast<size_t>(childIndex)];
    return b.parts.front();
}

Rigidbody* Impl::bodyOf(const Collider& c) const {
    int id = c.physicsId();
    if (id < 0 || id >= static_cast<int>(colliders.size())) return nullptr;
    const ColliderRec& rec = colliders[static_cast<size_t>(id)];
    if (rec.collider != &c || rec.body == kNone) return nullptr;
    return bodies[static_cast<size_t>(rec.body)].rb;
}

bool Impl::isPhysicsOnly(const GameObject& o) const {
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        const ClassInfo* info = &c->classInfo();
        if (std::find(std::begin(physicsClasses), std::end(physicsClasses), info) == std::end(physicsClasses))
            return false;
    }
    return true;
}

void Impl::collectContacts() {
    freshPairs.clear();
    freshPoints.clear();
    auto velocityOf = [this](const btCollisionObject* o) {
        int owner = o->getUserIndex3();
        return owner == kNone ? btVector3(0, 0, 0) : bodies[static_cast<size_t>(owner)].velocityBefore;
    };
    int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trigger = ((o0->getUserIndex2() | o1->getUserIndex2()) & kTriggerObject) != 0;
        float limit = trigger ? kOverlapDistance : kTouchDistance;
        int first = 0;
        while (first < count && m->getContactPoint(first).getDistance() > limit) ++first;
        if (first == count) continue;
        // One manifold holds the points of one pair of shapes, so its first point names them.
        const btManifoldPoint& head = m->getContactPoint(first);
        int c0 = colliderOf(o0, head.m_index0), c1 = colliderOf(o1, head.m_index1);
        if (c0 == kNone || c1 == kNone || c0 == c1) continue;
        bool swap = c1 < c0;
        PairRec p;
        p.a = swap ? c1 : c0;
        p.b = swap ? c0 : c1;
        p.key = pairKey(p.a, p.b);
        p.trigger = trigger;
        p.awake = o0->isActive() || o1->isActive();
        p.firstPoint = static_cast<int>(freshPoints.size());
        for (int j = first; j < count; ++j) {
            const btManifoldPoint& cp = m->getContactPoint(j);
            if (cp.getDistance() > limit) continue;
            // Bullet's normal points from body 1 towards body 0.
            btVector3 normal = swap ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            freshPoints.push_back({toVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5)),
                                   toVec(normal), cp.getDistance()});
        }
        p.pointCount = static_cast<int>(freshPoints.size()) - p.firstPoint;
        btVector3 relative = velocityOf(o0) - velocityOf(o1);
        p.relativeVelocity = toVec(swap ? -relative : relative);
        freshPairs.push_back(p);
    }
    std::sort(freshPairs.begin(), freshPairs.end(), [](const PairRec& x, const PairRec& y) {
        return x.key != y.key ? x.key < y.key : x.firstPoint < y.firstPoint;
    });
    // Two shapes of one compound may touch the same collider through two manifolds: one pair.
    size_t kept = 0;
    for (size_t r = 0; r < freshPairs.size(); ++r) {
        if (kept > 0 && freshPairs[kept - 1].key == freshPairs[r].key) {
            freshPairs[kept - 1].awake |= freshPairs[r].awake;
            continue;
        }
        freshPairs[kept++] = freshPairs[r];
    }
    freshPairs.resize(kept);

    // Compare with the pairs of the previous step (both sorted by key).
    events.clear();
    auto event = [this](EventKind kind, const PairRec& p, int index) {
        Collider* a = colliders[static_cast<size_t>(p.a)].collider;
        Collider* b = colliders[static_cast<size_t>(p.b)].collider;
        events.push_back({kind, p.trigger, a, b, a->physicsSerial(), b->physicsSerial(), index});
    };
    size_t i = 0, j = 0;
    for (;;) {
        while (i < pairs.size() && pairs[i].dead) ++i;
        bool haveOld = i < pairs.size(), haveNew = j < freshPairs.size();
        if (!haveOld && !haveNew) break;
        if (haveOld && (!haveNew || pairs[i].key < freshPairs[j].key)) {
            event(EventKind::Exit, pairs[i++], kNone);
        } else if (!haveOld || freshPairs[j].key < pairs[i].key) {
            event(EventKind::Enter, freshPairs[j], static_cast<int>(j));
            ++j;
        } else {
            PairRec& now = freshPairs[j];
            if (now.trigger != pairs[i].trigger) {
                event(EventKind::Exit, pairs[i], kNone);
                event(EventKind::Enter, now, static_cast<int>(j));
            } else {
                now.announcedA = pairs[i].announcedA;
                now.announcedB = pairs[i].announcedB;
                if (now.trigger || now.awake) event(EventKind::Stay, now, static_cast<int>(j));
            }
            ++i;
            ++j;
        }
    }
    pairs.swap(freshPairs);
    points.swap(freshPoints);
}

void Impl::deliverEvents() {
    delivering = true;
    // Hooks may switch colliders off meanwhile: that only flags pairs, the table keeps its size.
    for (size_t k = 0; k < events.size(); ++k) {
        ContactEvent e = events[k];
        PairRec* p = e.pair == kNone ? nullptr : &pairs[static_cast<size_t>(e.pair)];
        bool enter = e.kind == EventKind::Enter;
        if (e.kind != EventKind::Exit && !(registered(e.a, e.serialA) && registered(e.b, e.serialB))) continue;
        if (registered(e.a, e.serialA) && !(p && p->dead)) {
            if (enter) p->announcedA = true;
            deliverSide(*e.a, *e.b, e.kind, e.trigger, p, true);
        }
        if (registered(e.b, e.serialB) && !(p && p->dead)) {
            if (enter) p->announcedB = true;
            deliverSide(*e.b, *e.a, e.kind, e.trigger, p, false);
        }
    }
    for (auto& p : pairs) p.announcedA = p.announcedB = true;
    delivering = false;
}

Collision& Impl::acquireCollision() {
    if (collisionDepth == static_cast<int>(collisionPool.size())) collisionPool.emplace_back();
    return collisionPool[static_cast<size_t>(collisionDepth++)];
}

void Impl::deliverSide(Collider& self, Collider& other, EventKind kind, bool trigger, const PairRec* pair,
                       bool selfIsA) {
    GameObject& own = self.gameObject();
    Rigidbody* body = bodyOf(self);
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    bool ownListens = !isPhysicsOnly(own);
    bool bodyListens = bodyObject && !isPhysicsOnly(*bodyObject);
    if (!ownListens && !bodyListens) return;
    if (trigger) {
        if (ownListens) sendTrigger(own, other, kind);
        if (bodyListens) sendTrigger(*bodyObject, other, kind);
        return;
    }
    Collision& c = acquireCollision();
    DepthGuard guard{collisionDepth};
    c.collider = &other;
    c.gameObject = &other.gameObject();
    c.rigidbody = bodyOf(other);
    if (!c.rigidbody) c.rigidbody = other.attachedRigidbody();
    c.relativeVelocity = {};
    c.contacts.clear();
    if (pair) {
        float sign = selfIsA ? 1.0f : -1.0f;
        c.relativeVelocity = pair->relativeVelocity * sign;
        for (int k = 0; k < pair->pointCount; ++k) {
            const PairPoint& pt = points[static_cast<size_t>(pair->firstPoint + k)];
            c.contacts.push_back({pt.point, pt.normal * sign, pt.separation});
        }
    }
    if (ownListens) sendCollision(own, c, kind);
    if (bodyListens) sendCollision(*bodyObject, c, kind);
}

std::vector<ContactEvent> Impl::endContactsOf(int id) {
    std::vector<ContactEvent> exits;
    Collider* self = colliders[static_cast<size_t>(id)].collider;
    for (auto& p : pairs) {
        if (p.dead || (p.a != id && p.b != id)) continue;
        p.dead = true;
        bool selfIsA = p.a == id;
        if (!(selfIsA ? p.announcedB : p.announcedA)) continue;  // the other side never heard of it
        Collider* other = colliders[static_cast<size_t>(selfIsA ? p.b : p.a)].collider;
        exits.push_back({EventKind::Exit, p.trigger, other, self, other->physicsSerial(), self->physicsSerial(), kNone});
    }
    return exits;
}

}  // namespace engine
