// Contacts after each step: touching collider pairs from Bullet's manifolds, compared with the
// previous step's to give enters, stays and exits, then delivered to the components.
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/world_impl.h"

namespace engine {

using namespace physics_detail;
using Impl = PhysicsWorld::Impl;

namespace {

// Triggers need a real overlap (solids touch within kTouchDistance).
constexpr float kOverlapDistance = 0.0f;
constexpr int kPrefetchAhead = 16;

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

bool Impl::registered(const Collider* c, unsigned serial) { return c->physicsId() >= 0 && c->physicsSerial() == serial; }

int Impl::colliderOf(const btCollisionObject* o, int childIndex) const {
    if (!(o->getUserIndex2() & kCompoundBody)) return o->getUserIndex();
    const BodyRec& b = bodies[static_cast<size_t>(o->getUserIndex3())];
    if (childIndex >= 0 && childIndex < static_cast<int>(b.parts.size())) return b.parts[static_cast<size_t>(childIndex)];
    return b.parts.front();
}

Rigidbody* Impl::bodyOf(const Collider& c) const {
    int id = c.physicsId();
    if (id < 0 || id >= static_cast<int>(colliders.size())) return nullptr;
    const ColliderRec& rec = colliders[static_cast<size_t>(id)];
    if (rec.collider != &c || rec.body == kNone) return nullptr;
    return bodies[static_cast<size_t>(rec.body)].rb;
}

bool Impl::nothingHearsContacts(const GameObject& o) const {
    // Renderers, bodies, colliders and every other component without trigger or collision hooks
    // of its own cannot hear a contact.
    for (const auto& c : o.components())
        if (!c->destroyed() && c->classInfo().hearsContacts) return false;
    return true;
}

bool Impl::quiet(int bodyId) const {
    if (bodyId == kNone) return true;  // static
    const BodyRec& b = bodies[static_cast<size_t>(bodyId)];
    return !b.activeBefore && !b.body->isActive();
}

bool Impl::listens(int colliderId) {
    ColliderRec& rec = colliders[static_cast<size_t>(colliderId)];
    if (rec.listenKnown) return rec.listening;
    // Found again once a component comes or goes on either object (the checks before the next
    // step clear it), so a component added by a hook is heard from the next step on.
    const GameObject& own = rec.collider->gameObject();
    rec.listening =
        !nothingHearsContacts(own) || (rec.bodyObject && rec.bodyObject != &own && !nothingHearsContacts(*rec.bodyObject));
    rec.listenKnown = true;
    return rec.listening;
}

void Impl::collectContacts() {
    events.clear();
    if (!anyActiveBefore && !anyActiveAfter && deadPairs == 0) {
        // Everything slept through the step: every contact stands as it was.
        if (triggerPairs > 0)
            for (size_t i = 0; i < pairs.size(); ++i)
                if (pairs[i].trigger) {
                    const PairRec& p = pairs[i];
                    Collider* a = colliders[static_cast<size_t>(p.a)].collider;
                    Collider* b = colliders[static_cast<size_t>(p.b)].collider;
                    events.push_back({EventKind::Stay, true, a, b, a->physicsSerial(), b->physicsSerial(), static_cast<int>(i)});
                }
        return;
    }

    // Manifolds of two sides that slept through the step were not looked at by Bullet either.
    freshPairs.clear();
    int manifolds = bt->dispatcher.getNumManifolds();
    btPersistentManifold* const* all = bt->dispatcher.getInternalManifoldPointer();
    for (int i = 0; i < manifolds; ++i) {
        // Manifolds are large and Bullet is done with them: fetch a few ahead, the two lines read
        // here (the first point's distance, and the count and bodies after the points).
        if (i + kPrefetchAhead < manifolds) {
            const btPersistentManifold* ahead = all[i + kPrefetchAhead];
            __builtin_prefetch(&ahead->getContactPoint(0).m_distance1);
            __builtin_prefetch(&ahead->getContactPoint(MANIFOLD_CACHE_SIZE - 1) + 1);
        }
        const btPersistentManifold* m = all[i];
        int count = m->getNumContacts();
        if (count == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (!o0->isActive() && !o1->isActive() && quiet(o0->getUserIndex3()) && quiet(o1->getUserIndex3())) continue;
        bool trigger = ((o0->getUserIndex2() | o1->getUserIndex2()) & kTriggerObject) != 0;
        float limit = trigger ? kOverlapDistance : kTouchDistance;
        int first = 0;
        while (first < count && m->getContactPoint(first).getDistance() > limit) ++first;
        if (first == count) continue;
        // One manifold holds the points of one pair of shapes, so its first point names them.
        const btManifoldPoint& head = m->getContactPoint(first);
        int c0 = colliderOf(o0, head.m_index0), c1 = colliderOf(o1, head.m_index1);
        if (c0 == kNone || c1 == kNone || c0 == c1) continue;
        // A contact no component can hear is not kept: a listener added later hears it begin.
        if (!listens(c0) && !listens(c1)) continue;
        PairRec p;
        p.swapped = c1 < c0;
        p.a = p.swapped ? c1 : c0;
        p.b = p.swapped ? c0 : c1;
        p.key = pairKey(p.a, p.b);
        p.trigger = trigger;
        p.manifold = m;
        freshPairs.push_back(p);
    }

    // By key: a radix sort on the two ids packed tightly (stable, so Bullet's order breaks ties).
    int idBits = 1;
    while ((std::size_t{1} << idBits) < colliders.size()) ++idBits;
    order.resize(freshPairs.size());
    for (size_t i = 0; i < freshPairs.size(); ++i)
        order[i] = {static_cast<std::uint32_t>((static_cast<std::uint64_t>(freshPairs[i].a) << idBits) |
                                               static_cast<std::uint64_t>(freshPairs[i].b)),
                    static_cast<std::uint32_t>(i)};
    orderScratch.resize(order.size());
    for (int shift = 0; shift < 2 * idBits; shift += 8) {
        std::size_t count[257] = {};
        for (const SortItem& s : order) ++count[((s.key >> shift) & 255u) + 1];
        for (int d = 1; d < 257; ++d) count[d] += count[d - 1];
        for (const SortItem& s : order) orderScratch[count[(s.key >> shift) & 255u]++] = s;
        order.swap(orderScratch);
    }
    mergePairs();
}

void Impl::mergePairs() {
    // Last step's pairs and this step's, both by key: enters, stays, exits, and contacts that
    // stand because both sides slept.
    nextPairs.clear();
    triggerPairs = 0;
    auto event = [this](EventKind kind, const PairRec& p, int index) {
        Collider* a = colliders[static_cast<size_t>(p.a)].collider;
        Collider* b = colliders[static_cast<size_t>(p.b)].collider;
        events.push_back({kind, p.trigger, a, b, a->physicsSerial(), b->physicsSerial(), index});
    };
    auto keep = [this](const PairRec& p) {
        nextPairs.push_back(p);
        triggerPairs += p.trigger;
        return static_cast<int>(nextPairs.size()) - 1;
    };
    // Two manifolds of one collider pair (two parts of a compound on one collider) count once.
    size_t kept = 0;
    for (size_t r = 0; r < order.size(); ++r)
        if (kept == 0 || freshPairs[order[kept - 1].index].key != freshPairs[order[r].index].key) order[kept++] = order[r];
    order.resize(kept);

    size_t i = 0, j = 0;
    for (;;) {
        while (i < pairs.size() && pairs[i].dead) ++i;
        bool haveOld = i < pairs.size(), haveNew = j < order.size();
        if (!haveOld && !haveNew) break;
        PairRec* now = haveNew ? &freshPairs[order[j].index] : nullptr;
        if (haveOld && (!haveNew || pairs[i].key < now->key)) {
            PairRec& old = pairs[i++];
            if (quiet(colliders[static_cast<size_t>(old.a)].body) && quiet(colliders[static_cast<size_t>(old.b)].body)) {
                old.manifold = nullptr;
                int at = keep(old);
                if (old.trigger) event(EventKind::Stay, old, at);
            } else {
                event(EventKind::Exit, old, kNone);
            }
        } else if (!haveOld || now->key < pairs[i].key) {
            event(EventKind::Enter, *now, keep(*now));
            ++j;
        } else {
            const PairRec& old = pairs[i++];
            ++j;
            if (now->trigger != old.trigger) {
                event(EventKind::Exit, old, kNone);
                event(EventKind::Enter, *now, keep(*now));
            } else {
                now->announcedA = old.announcedA;
                now->announcedB = old.announcedB;
                event(EventKind::Stay, *now, keep(*now));
            }
        }
    }
    pairs.swap(nextPairs);
    deadPairs = 0;
    adjacencyValid = false;
}

void Impl::buildAdjacency() {
    adjacencyStart.assign(colliders.size() + 1, 0);
    for (const PairRec& p : pairs) {
        ++adjacencyStart[static_cast<size_t>(p.a) + 1];
        ++adjacencyStart[static_cast<size_t>(p.b) + 1];
    }
    for (size_t i = 1; i < adjacencyStart.size(); ++i) adjacencyStart[i] += adjacencyStart[i - 1];
    adjacency.resize(static_cast<size_t>(adjacencyStart.back()));
    adjacencyFill.assign(adjacencyStart.begin(), adjacencyStart.end() - 1);
    for (size_t i = 0; i < pairs.size(); ++i) {
        adjacency[static_cast<size_t>(adjacencyFill[static_cast<size_t>(pairs[i].a)]++)] = static_cast<int>(i);
        adjacency[static_cast<size_t>(adjacencyFill[static_cast<size_t>(pairs[i].b)]++)] = static_cast<int>(i);
    }
    adjacencyValid = true;
}

void Impl::gatherPoints() {
    // Before any hook runs, while every manifold of this step is still Bullet's.
    points.clear();
    auto velocityOf = [this](const btCollisionObject* o) {
        int owner = o->getUserIndex3();
        return owner == kNone ? btVector3(0, 0, 0) : bodies[static_cast<size_t>(owner)].velocityBefore;
    };
    for (const ContactEvent& e : events) {
        if (e.trigger || e.kind == EventKind::Exit) continue;
        PairRec& p = pairs[static_cast<size_t>(e.pair)];
        if (!p.manifold || !(listens(p.a) || listens(p.b))) continue;
        const btPersistentManifold& m = *p.manifold;
        p.firstPoint = static_cast<int>(points.size());
        for (int k = 0; k < m.getNumContacts(); ++k) {
            const btManifoldPoint& cp = m.getContactPoint(k);
            if (cp.getDistance() > kTouchDistance) continue;
            // Bullet's normal points from body 1 towards body 0.
            btVector3 normal = p.swapped ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB;
            points.push_back(
                {toVec((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * btScalar(0.5)), toVec(normal), cp.getDistance()});
        }
        p.pointCount = static_cast<int>(points.size()) - p.firstPoint;
        btVector3 relative = velocityOf(m.getBody0()) - velocityOf(m.getBody1());
        p.relativeVelocity = toVec(p.swapped ? -relative : relative);
    }
}

void Impl::deliverEvents() {
    gatherPoints();
    // Hooks may switch colliders off meanwhile: that only flags pairs, the table keeps its size.
    for (size_t k = 0; k < events.size(); ++k) {
        ContactEvent e = events[k];
        PairRec* p = e.pair == kNone ? nullptr : &pairs[static_cast<size_t>(e.pair)];
        bool enter = e.kind == EventKind::Enter;
        if (e.kind != EventKind::Exit && !(registered(e.a, e.serialA) && registered(e.b, e.serialB))) continue;
        if (registered(e.a, e.serialA) && !(p && p->dead)) {
            if (enter) p->announcedA = true;
            if (listens(e.a->physicsId())) deliverSide(*e.a, *e.b, e.kind, e.trigger, p, true);
        }
        if (registered(e.b, e.serialB) && !(p && p->dead)) {
            if (enter) p->announcedB = true;
            if (listens(e.b->physicsId())) deliverSide(*e.b, *e.a, e.kind, e.trigger, p, false);
        }
    }
}

Collision& Impl::acquireCollision() {
    if (collisionDepth == static_cast<int>(collisionPool.size())) collisionPool.emplace_back();
    return collisionPool[static_cast<size_t>(collisionDepth++)];
}

void Impl::deliverSide(Collider& self, Collider& other, EventKind kind, bool trigger, const PairRec* pair, bool selfIsA) {
    GameObject& own = self.gameObject();
    Rigidbody* body = bodyOf(self);
    GameObject* bodyObject = body && &body->gameObject() != &own ? &body->gameObject() : nullptr;
    bool ownListens = !nothingHearsContacts(own);
    bool bodyListens = bodyObject && !nothingHearsContacts(*bodyObject);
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
    if (pair && pair->manifold) {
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
    if (!adjacencyValid) buildAdjacency();
    if (id + 1 >= static_cast<int>(adjacencyStart.size())) return exits;  // registered since: no pairs yet
    Collider* self = colliders[static_cast<size_t>(id)].collider;
    for (int k = adjacencyStart[static_cast<size_t>(id)]; k < adjacencyStart[static_cast<size_t>(id) + 1]; ++k) {
        PairRec& p = pairs[static_cast<size_t>(adjacency[static_cast<size_t>(k)])];
        if (p.dead || (p.a != id && p.b != id)) continue;
        p.dead = true;
        ++deadPairs;
        bool selfIsA = p.a == id;
        if (!(selfIsA ? p.announcedB : p.announcedA)) continue;  // the other side never heard of it
        Collider* other = colliders[static_cast<size_t>(selfIsA ? p.b : p.a)].collider;
        exits.push_back({EventKind::Exit, p.trigger, other, self, other->physicsSerial(), self->physicsSerial(), kNone});
    }
    return exits;
}

}  // namespace engine
