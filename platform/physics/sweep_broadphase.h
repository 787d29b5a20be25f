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

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;

private:
    void mergeAxis(int axis);
    void addWaitingPairs();

    bool batching_ = false;
    btScalar padding_ = 0;
    std::vector<unsigned> waiting_;  // handle ids, in the order they were made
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
