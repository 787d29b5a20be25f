// Loose bands settling: a bone that touches the ground is, a second later, frozen (the band's
// chain stops) and removed; a bone already gone is skipped; a segment tagged "Ball" by then
// leaves the chain running.
#include "games/rubber/ground_rubber_band.h"
#include "platform/packages/bones/tail_animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;
using games::rubber::Ground_RubberBand;

namespace {

struct GroundTest : RubberFixture {
    RubberBand* band = nullptr;

    // A kinematic loose band high above the ground (nothing touches it unless a test says so).
    void spawnBand(engine::Vec3 at = {0, 20, 0}) {
        std::string error;
        engine::Prefab prefab;
        prefab.tpl = engine().assets().loadTemplate("templates/loose.tpl", error);
        ASSERT_TRUE(prefab.tpl) << error;
        band = engine::instantiate(engine(), prefab, at, engine::Quat::identity())->getComponent<RubberBand>();
        frames();
    }
    engine::GameObject* bone(int i) { return findAny(band->gameObject().name() + "/Bone" + std::to_string(i)); }
    void touch(engine::GameObject* o) {
        engine::Collision c;
        c.collider = o->getComponent<engine::Collider>();
        c.gameObject = o;
        findAny("Ground")->getComponent<Ground_RubberBand>()->onCollisionEnter(c);
    }
};

TEST_F(GroundTest, ABoneOnTheGroundIsFrozenAndRemovedASecondLater) {
    start();
    spawnBand();
    touch(bone(1));
    seconds(0.95f);
    EXPECT_NE(bone(1), nullptr);
    EXPECT_TRUE(band->tailAnimator->enabled());
    seconds(0.1f);
    EXPECT_EQ(bone(1), nullptr);
    EXPECT_NE(bone(0), nullptr) << "only the bone that touched";
    EXPECT_FALSE(band->tailAnimator->enabled());
}

TEST_F(GroundTest, GoneBonesOtherTagsAndBallsAreHandledAsTheyAreFound) {
    start();
    spawnBand();
    // A bone removed before its second is up: nothing happens, the chain runs on.
    touch(bone(0));
    engine().destroy(bone(0));
    // Not a bone: no sequence.
    touch(findAny(band->gameObject().name() + "/Knot"));
    seconds(1.2f);
    EXPECT_TRUE(band->tailAnimator->enabled());
    EXPECT_NE(findAny(band->gameObject().name() + "/Knot"), nullptr);

    // Tagged "Ball" by the time it is looked at: removed, the chain not stopped.
    touch(bone(1));
    bone(1)->setTag("Ball");
    seconds(1.1f);
    EXPECT_EQ(bone(1), nullptr);
    EXPECT_TRUE(band->tailAnimator->enabled());
}

TEST_F(GroundTest, AFallingBandSettlesOnTheGround) {
    start();
    spawnBand({0, 1.5f, 0});
    band->rb->setKinematic(false);
    seconds(3);
    EXPECT_EQ(bone(0), nullptr);
    EXPECT_EQ(bone(1), nullptr);
    EXPECT_FALSE(band->tailAnimator->enabled());
    const float y = band->transform().position().y;
    EXPECT_GT(y, 0.0f) << "the knot lies on the ground";
    EXPECT_LT(y, 0.5f);
}

}  // namespace
