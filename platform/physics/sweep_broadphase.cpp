#include "platform/physics/sweep_broadphase.h"

#include <algorithm>

namespace engine::physics_detail {

SweepBroadphase::SweepBroadphase(const btVector3& worldMin, const btVector3& worldMax, unsigned maxHandles)
    : bt32BitAxisSweep3(worldMin, worldMax, maxHandles) {}

void SweepBroadphase::beginBatch(btScalar padding) {
    finishRemovals();
    batching_ = true;
    padding_ = padding;
    waiting_.clear();
}

btBroadphaseProxy* SweepBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                                int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) {
    if (!batching_) {
        finishRemovals();
        return bt32BitAxisSweep3::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    }
    const btVector3 pad(padding_, padding_, padding_);
    const btVector3 lo = aabbMin - pad, hi = aabbMax + pad;
    const unsigned id = allocHandle();
    Handle* h = getHandle(id);
    h->m_uniqueId = static_cast<int>(id);
    h->m_clientObject = userPtr;
    h->m_collisionFilterGroup = collisionFilterGroup;
    h->m_collisionFilterMask = collisionFilterMask;
    h->m_aabbMin = lo;
    h->m_aabbMax = hi;
    // Until the batch ends the edge slots hold the quantized bounds themselves.
    quantize(h->m_minEdges, lo, 0);
    quantize(h->m_maxEdges, hi, 1);
    h->m_dbvtProxy = m_raycastAccelerator ? m_raycastAccelerator->createProxy(lo, hi, shapeType, userPtr, collisionFilterGroup,
                                                                              collisionFilterMask, dispatcher)
                                          : nullptr;
    waiting_.push_back(id);
    return h;
}

void SweepBroadphase::endBatch() {
    batching_ = false;
    if (waiting_.empty()) return;
    for (int axis = 0; axis < 3; ++axis) mergeAxis(axis);
    addWaitingPairs();
    waiting_.clear();
}

// The waiting edges sorted among themselves, then merged with the axis: at equal positions the
// edges already there come first and the waiting ones keep their order, as when each slides down
// on its own and stops at the first edge not above it. Every handle then learns where its edges
// are.
void SweepBroadphase::mergeAxis(int axis) {
    fresh_.clear();
    for (unsigned id : waiting_) {
        const Handle* h = getHandle(id);
        fresh_.push_back({h->m_minEdges[axis], id});
        fresh_.push_back({h->m_maxEdges[axis], id});
    }
    auto byPos = [](const Edge& a, const Edge& b) { return a.m_pos < b.m_pos; };
    std::stable_sort(fresh_.begin(), fresh_.end(), byPos);

    Edge* edges = m_pEdges[axis];
    const unsigned total = m_numHandles;
    const unsigned before = total - static_cast<unsigned>(waiting_.size());
    const unsigned last = 2 * total + 1;  // the closing sentinel's slot
    merged_.resize(last + 1);
    merged_[0] = edges[0];
    std::merge(edges + 1, edges + 1 + 2 * before, fresh_.begin(), fresh_.end(), merged_.begin() + 1, byPos);
    merged_[last] = edges[2 * before + 1];
    std::copy(merged_.begin(), merged_.end(), edges);
    for (unsigned i = 0; i <= last; ++i) {
        Handle* h = getHandle(edges[i].m_handle);
        if (edges[i].IsMax())
            h->m_maxEdges[axis] = i;
        else
            h->m_minEdges[axis] = i;
    }
}

// One sweep along the first axis with the handles whose span is open: a handle opening meets
// every open one on that axis, and overlaps it if they also meet on the other two. A handle that
// was there before only looks among the open waiting ones: its other pairs are known already.
void SweepBroadphase::addWaitingPairs() {
    isWaiting_.assign(static_cast<size_t>(m_maxHandles) + 1, 0);
    for (unsigned id : waiting_) isWaiting_[id] = 1;
    openAll_.clear();
    openWaiting_.clear();
    const Edge* edges = m_pEdges[0];
    const unsigned last = 2u * m_numHandles + 1;
    for (unsigned i = 1; i < last; ++i) {
        const unsigned id = edges[i].m_handle;
        const bool waiting = isWaiting_[id] != 0;
        if (edges[i].IsMax()) {
            openAll_.close(id);
            if (waiting) openWaiting_.close(id);
            continue;
        }
        Handle* h = getHandle(id);
        for (unsigned other : (waiting ? openAll_ : openWaiting_).ids) {
            Handle* o = getHandle(other);
            if (!testOverlap2D(h, o, 1, 2)) continue;
            m_pairCache->addOverlappingPair(h, o);
            if (m_userPairCallback) m_userPairCallback->addOverlappingPair(h, o);
        }
        openAll_.open(id, m_maxHandles);
        if (waiting) openWaiting_.open(id, m_maxHandles);
    }
}

void SweepBroadphase::OpenSet::clear() { ids.clear(); }

void SweepBroadphase::OpenSet::open(unsigned id, unsigned maxId) {
    if (at.size() <= maxId) at.resize(static_cast<size_t>(maxId) + 1);
    at[id] = static_cast<unsigned>(ids.size());
    ids.push_back(id);
}

void SweepBroadphase::OpenSet::close(unsigned id) {
    const unsigned slot = at[id];
    ids[slot] = ids.back();
    at[ids[slot]] = slot;
    ids.pop_back();
}

void SweepBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // What Bullet's own removal does first, at once: no pair and no ray test finds it again.
    Handle* h = static_cast<Handle*>(proxy);
    if (m_raycastAccelerator) m_raycastAccelerator->destroyProxy(h->m_dbvtProxy, dispatcher);
    h->m_dbvtProxy = nullptr;
    if (!m_pairCache->hasDeferredRemoval()) m_pairCache->removeOverlappingPairsContainingProxy(h, dispatcher);
    leaving_.push_back(static_cast<unsigned>(h->m_uniqueId));
}

// Each axis keeps its other edges in their order, as when each leaving edge slides up past them
// to the end; the handles are then freed in the order they left, so the free list (and which
// handle the next proxy gets) is the same as Bullet's.
void SweepBroadphase::finishRemovals() {
    if (leaving_.empty()) return;
    isLeaving_.assign(static_cast<size_t>(m_maxHandles) + 1, 0);
    for (unsigned id : leaving_) isLeaving_[id] = 1;
    const unsigned last = 2u * m_numHandles + 1;
    for (int axis = 0; axis < 3; ++axis) {
        Edge* edges = m_pEdges[axis];
        unsigned kept = 0;
        for (unsigned i = 0; i <= last; ++i) {
            if (isLeaving_[edges[i].m_handle]) continue;
            edges[kept] = edges[i];
            Handle* h = getHandle(edges[kept].m_handle);
            if (edges[kept].IsMax())
                h->m_maxEdges[axis] = kept;
            else
                h->m_minEdges[axis] = kept;
            ++kept;
        }
    }
    for (unsigned id : leaving_) freeHandle(id);
    leaving_.clear();
}

void SweepBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) {
    finishRemovals();
    bt32BitAxisSweep3::setAabb(proxy, aabbMin, aabbMax, dispatcher);
}

void SweepBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    finishRemovals();
    bt32BitAxisSweep3::calculateOverlappingPairs(dispatcher);
}

void SweepBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!m_raycastAccelerator) finishRemovals();  // the tree of bounds is up to date already
    bt32BitAxisSweep3::rayTest(rayFrom, rayTo, rayCallback, aabbMin, aabbMax);
}

void SweepBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) {
    if (!m_raycastAccelerator) finishRemovals();
    bt32BitAxisSweep3::aabbTest(aabbMin, aabbMax, callback);
}

void SweepBroadphase::resetPool(btDispatcher* dispatcher) {
    finishRemovals();
    bt32BitAxisSweep3::resetPool(dispatcher);
}

}  // namespace engine::physics_detail
