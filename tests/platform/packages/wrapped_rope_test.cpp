// The wound rope loses bends as its object turns the paying-out way, and winds them back the
// other way; one piece left means it hangs free.
#include <gtest/gtest.h>

#include "platform/packages/rope/rope_components.h"
#include "platform/packages/rope/wrapped_rope.h"

using namespace engine;

namespace {

struct WrappedRopeTest : ::testing::Test {
    Engine engine;
    GameObject* spool = nullptr;
    WrappedRope* rope = nullptr;
    void SetUp() override {
        registerRopeComponents();
        spool = engine.createObject("Spool");
        GameObject* ropeObject = engine.createObject("Rope");
        rope = ropeObject->addComponent<WrappedRope>();
        rope->target = spool;
        rope->bends = 8;
        rope->degreesPerBend = 90;  // two turns round a square spool
        engine.frame(1.0f / 60.0f);
    }
    // Turns the spool about world x by `degrees` in steps, one frame each.
    void turn(float degrees, int steps) {
        for (int i = 0; i < steps; ++i) {
            spool->transform().rotate(Vec3::right(), degrees / static_cast<float>(steps), Space::World);
            engine.frame(1.0f / 60.0f);
        }
    }
    int children() const { return rope->gameObject().childCount(); }
};

TEST_F(WrappedRopeTest, StartsWoundWithOnePiecePerBendPlusTheHangingEnd) {
    EXPECT_EQ(rope->wrappedBends(), 8);
    EXPECT_EQ(children(), 9);
    // Each piece's back wrap point is the next bend; the last one's is the hanging end.
    auto* first = rope->gameObject().child(0)->getComponent<RopePiece>();
    EXPECT_NEAR(distance(first->backWrapPoint(), rope->worldPoint(1)), 0.0f, 1e-5f);
    auto* last = rope->gameObject().child(8)->getComponent<RopePiece>();
    EXPECT_NEAR(distance(last->backWrapPoint(), rope->freeEnd()), 0.0f, 1e-5f);
}

TEST_F(WrappedRopeTest, TurningThePayingOutWayUnwindsBendByBend) {
    int before = rope->wrappedBends();
    turn(-45, 9);  // the wrong way first: it only winds tighter
    EXPECT_EQ(rope->wrappedBends(), before);
    turn(45, 9);
    std::vector<int> seen;
    for (int step = 0; step < 160 && rope->wrappedBends() > 0; ++step) {
        turn(5, 1);
        if (seen.empty() || seen.back() != rope->wrappedBends()) seen.push_back(rope->wrappedBends());
    }
    EXPECT_EQ(rope->wrappedBends(), 0);
    engine.frame(1.0f / 60.0f);  // removed pieces are gone at the end of their frame
    EXPECT_EQ(children(), 1) << "one piece left: the rope hangs free";
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_LT(seen[i], seen[i - 1]);
    EXPECT_GE(seen.size(), 4u) << "bends come off one after another, not all at once";
}

TEST_F(WrappedRopeTest, TurningBackWindsTheRopeOnAgain) {
    turn(200, 40);
    int unwound = rope->wrappedBends();
    ASSERT_LT(unwound, 8);
    turn(-200, 40);
    EXPECT_EQ(rope->wrappedBends(), 8);
    engine.frame(1.0f / 60.0f);
    EXPECT_EQ(children(), 9);
}

TEST_F(WrappedRopeTest, ListedFromTheFreeEndTheFirstPieceStartsAtTheBendThatComesOffNext) {
    GameObject* other = engine.createObject("Rope listed from the free end");
    auto* reversed = other->addComponent<WrappedRope>();
    reversed->target = spool;
    reversed->bends = 8;
    reversed->piecesFromFreeEnd = true;
    engine.frame(1.0f / 60.0f);
    auto backOf = [&](int child) { return other->child(child)->getComponent<RopePiece>()->backWrapPoint(); };
    ASSERT_EQ(other->childCount(), 9);
    EXPECT_NEAR(distance(backOf(0), reversed->worldPoint(8)), 0.0f, 1e-5f) << "the hanging piece's back is its bend";
    EXPECT_NEAR(distance(backOf(8), reversed->worldPoint(0)), 0.0f, 1e-5f) << "the last piece's back is the glue point";
    for (int step = 0; step < 100 && reversed->wrappedBends() == 8; ++step) turn(5, 1);
    engine.frame(1.0f / 60.0f);
    const int wrapped = reversed->wrappedBends();
    ASSERT_EQ(other->childCount(), wrapped + 1);
    EXPECT_NEAR(distance(backOf(0), reversed->worldPoint(wrapped)), 0.0f, 1e-5f);
    EXPECT_NEAR(distance(backOf(wrapped), reversed->worldPoint(0)), 0.0f, 1e-5f);
    // The same rope either way: the glued-end listing has the same pieces, in the other order.
    EXPECT_EQ(rope->wrappedBends(), wrapped);
    auto* glued = rope->gameObject().child(0)->getComponent<RopePiece>();
    EXPECT_NEAR(distance(glued->frontPoint(), other->child(wrapped)->getComponent<RopePiece>()->backWrapPoint()), 0.0f, 1e-5f);
}

TEST_F(WrappedRopeTest, ALargeTurnInOneFrameTakesSeveralBends) {
    turn(150, 1);
    EXPECT_LE(rope->wrappedBends(), 7);
    EXPECT_EQ(rope->gameObject().childCount(), rope->pieceCount());
}

}  // namespace
