// Many objects entering the broadphase at once find the pairs that entering one by one finds,
// objects leaving lose theirs, and the broadphase goes on working for moves and later objects.
#include "platform/physics/sweep_broadphase.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::physics_detail::SweepBroadphase;

struct Box {
    btVector3 lo, hi;
};

// A sweep with its own dispatcher, holding one proxy per box (the box's index as its owner):
// ours, or Bullet's own as the reference.
class Sweep {
public:
    explicit Sweep(bool ours) : dispatcher_(&configuration_) {
        const btVector3 lo(-100, -100, -100), hi(100, 100, 100);
        if (ours) {
            auto made = std::make_unique<SweepBroadphase>(lo, hi, 400);
            ours_ = made.get();
            owned_ = std::move(made);
        } else {
            owned_ = std::make_unique<bt32BitAxisSweep3>(lo, hi, 400);
        }
    }
    // As a world does before it goes: the sweep frees its proxies' ray-query twins only when
    // they are destroyed.
    ~Sweep() {
        for (btBroadphaseProxy* p : proxies_)
            if (p) sweep().destroyProxy(p, &dispatcher_);
    }
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    void add(const std::vector<Box>& boxes, size_t from, size_t to, bool batch) {
        if (batch) ours_->beginBatch(0);
        for (size_t i = from; i < to; ++i) {
            proxies_.resize(std::max(proxies_.size(), i + 1), nullptr);
            proxies_[i] = sweep().createProxy(boxes[i].lo, boxes[i].hi, BOX_SHAPE_PROXYTYPE, owner(i), 1, -1, &dispatcher_);
        }
        if (batch) ours_->endBatch();
    }
    void move(size_t i, const Box& to) { sweep().setAabb(proxies_[i], to.lo, to.hi, &dispatcher_); }
    void remove(size_t i) {
        sweep().destroyProxy(proxies_[i], &dispatcher_);
        proxies_[i] = nullptr;
    }
    std::set<std::pair<size_t, size_t>> pairs() {
        std::set<std::pair<size_t, size_t>> out;
        btBroadphasePairArray& all = sweep().getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < all.size(); ++i) {
            size_t a = index(all[i].m_pProxy0), b = index(all[i].m_pProxy1);
            out.insert({std::min(a, b), std::max(a, b)});
        }
        return out;
    }
    std::set<size_t> hitBy(const btVector3& lo, const btVector3& hi) {
        struct Hits : btBroadphaseAabbCallback {
            std::set<size_t> found;
            bool process(const btBroadphaseProxy* p) override {
                found.insert(index(p));
                return true;
            }
        } hits;
        sweep().aabbTest(lo, hi, hits);
        return hits.found;
    }

private:
    static void* owner(size_t i) { return reinterpret_cast<void*>(i + 1); }
    static size_t index(const btBroadphaseProxy* p) { return reinterpret_cast<size_t>(p->m_clientObject) - 1; }

    bt32BitAxisSweep3& sweep() { return *owned_; }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    std::unique_ptr<bt32BitAxisSweep3> owned_;
    SweepBroadphase* ours_ = nullptr;
    std::vector<btBroadphaseProxy*> proxies_;
};

// A soap-like grid of boxes that touch their neighbours, and loose boxes of every size round it.
std::vector<Box> someBoxes() {
    std::vector<Box> boxes;
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 6; ++z) {
                btVector3 lo(x * 0.2f, y * 0.2f, z * 0.2f);
                boxes.push_back({lo, lo + btVector3(0.2f, 0.2f, 0.2f)});
            }
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-1, 2), size(0.01f, 0.8f);
    for (int i = 0; i < 150; ++i) {
        btVector3 lo(at(random), at(random), at(random));
        boxes.push_back({lo, lo + btVector3(size(random), size(random), size(random))});
    }
    return boxes;
}

TEST(SweepBroadphase, ABatchFindsThePairsOfOneByOneAndKeepsWorkingAfter) {
    const std::vector<Box> boxes = someBoxes();
    for (size_t before : {size_t(0), size_t(40), boxes.size() - 3}) {
        SCOPED_TRACE("boxes in before the batch: " + std::to_string(before));
        Sweep oneByOne(false), batched(true);
        oneByOne.add(boxes, 0, boxes.size(), false);
        batched.add(boxes, 0, before, false);
        batched.add(boxes, before, boxes.size(), true);
        const auto pairs = oneByOne.pairs();
        ASSERT_GT(pairs.size(), 200u);
        EXPECT_EQ(batched.pairs(), pairs);
        EXPECT_EQ(batched.hitBy({0.3f, 0.3f, 0.3f}, {0.5f, 0.5f, 0.5f}), oneByOne.hitBy({0.3f, 0.3f, 0.3f}, {0.5f, 0.5f, 0.5f}));

        // Removals (whose edges go later, in one pass) and moves walk the merged edges; a later
        // batch merges into them again.
        for (Sweep* s : {&oneByOne, &batched}) {
            for (size_t i = 3; i < boxes.size(); i += 11) s->remove(i);
            for (size_t i = 0; i < boxes.size(); i += 7)
                if (i % 11 != 3) s->move(i, {boxes[i].lo + btVector3(0.15f, -0.1f, 0.3f), boxes[i].hi + btVector3(0.2f, 0, 0.3f)});
        }
        EXPECT_EQ(batched.pairs(), oneByOne.pairs());
        EXPECT_EQ(batched.hitBy({-1, -1, -1}, {3, 3, 3}), oneByOne.hitBy({-1, -1, -1}, {3, 3, 3}));
        std::vector<Box> more = boxes;
        more.insert(more.end(), boxes.begin(), boxes.begin() + 60);
        oneByOne.add(more, boxes.size(), more.size(), false);
        batched.add(more, boxes.size(), more.size(), true);
        EXPECT_EQ(batched.pairs(), oneByOne.pairs());
    }
}

TEST_F(PhysicsTest, KinematicBodiesMadeTogetherCarryBodiesAndAreFoundByRays) {
    // More kinematic bodies in one pass than go in one by one: a slab of touching tiles.
    std::vector<Rigidbody*> tiles;
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z) {
            BoxCollider* tile = box("Tile" + std::to_string(x) + "_" + std::to_string(z), {x * 0.5f - 2, 0, z * 0.5f - 2}, {0.5f, 0.5f, 0.5f});
            Rigidbody* body = tile->gameObject().addComponent<Rigidbody>();
            body->isKinematic = true;
            tiles.push_back(body);
        }
    Rigidbody* falling = ball("Ball", {0.01f, 2, 0.01f}, 0.2f);
    auto* log = falling->gameObject().addComponent<EventLog>();
    steps(90);
    EXPECT_NEAR(falling->gameObject().transform().position().y, 0.45f, 0.03f) << "lands on the tiles";
    EXPECT_GE(log->count("collisionEnter Tile4_4") + log->count("collisionEnter Tile3_3") + log->count("collisionEnter Tile4_3") +
                  log->count("collisionEnter Tile3_4"),
              1);
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({-1.99f, 3, 1.49f}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject->name(), "Tile0_7");
}

}  // namespace
}  // namespace physics_test
