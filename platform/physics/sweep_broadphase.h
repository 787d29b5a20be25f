#pragma once
// Bullet's sweep and prune, able to take many objects in at once.
//
// One at a time, a new object's edges start at the top of each axis and slide down past every
// edge above them: a level that gives hundreds of pieces their bodies in one frame pays for
// every pair of them on two of the three axes. Between `beginBatch` and `endBatch` a new proxy
// is made at once but its edges wait; `endBatch` merges the waiting edges into each axis in one
// pass and finds their pairs with one sweep. The pairs are the ones the one-at-a-time insertion
// finds (every overlap the pair filter lets through), added in the order of the sweep.
//
// While a batch is open nothing else may use the broadphase: no moves, removals or queries.
//
// Leaving works the other way round: a proxy destroyed loses its pairs and its ray-test entry at
// once, but its edges stay until the broadphase is next used for anything else, and then all
// the edges of the proxies that left go in one pass per axis. One at a time, each would slide up
// past every edge above it, so a scene taken down pays for every pair of its objects again.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::physics_detail {

class SweepBroadphase final : public bt32BitAxisSweep3 {
public:
    SweepBroadphase(const btVector3& worldMin, const btVector3& worldMax, unsigned maxHandles);

    // Proxies made until `endBatch` wait to be sorted in, their bounds grown by `padding` on
    // every side (the margin their first bounds update would give them anyway, so that update
    // moves no edge).
    void beginBatch(btScalar padding);
    void endBatch();
    bool batching() const { return batching_; }

    // The edges of the proxies destroyed since the broadphase was last used go now; the handle
    // count is right after it.
    void finishRemovals();

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0), const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax, btBroadphaseAabbCallback& callback) override;
    void resetPool(btDispatcher* dispatcher) override;

private:
    void mergeAxis(int axis);
    void addWaitingPairs();

    bool batching_ = false;
    btScalar padding_ = 0;
    std::vector<unsigned> waiting_;  // handle ids, in the order they were made
    std::vector<unsigned> leaving_;  // handle ids destroyed whose edges are still in place
    std::vector<unsigned char> isLeaving_;  // by handle id, while their edges go
    std::vector<Edge> fresh_, merged_;
    std::vector<unsigned char> isWaiting_;  // by handle id, during endBatch
    // The handles whose span on the swept axis is open, with each one's place in the list.
    struct OpenSet {
        std::vector<unsigned> ids;
        std::vector<unsigned> at;  // by handle id
        void clear();
        void open(unsigned id, unsigned maxId);
        void close(unsigned id);
    };
    OpenSet openAll_, openWaiting_;
};

}  // namespace engine::physics_detail
