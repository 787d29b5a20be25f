// A world that outgrows its first broadphase: everything in it goes on colliding, resting and
// being found by rays as before.
#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, ManyObjectsGrowTheBroadphaseWithoutLosingContacts) {
    box("Floor", {0, -0.5f, 0}, {4, 1, 4});
    Rigidbody* resting = ball("Ball", {0, 0.5f, 0});
    auto* log = resting->gameObject().addComponent<EventLog>();
    steps(30);
    ASSERT_EQ(log->count("collisionEnter Floor"), 1);

    // More than the first broadphase holds, added over a few frames as a pour would.
    constexpr int kBoxes = 4200;
    for (int i = 0; i < kBoxes; ++i) {
        box("Box" + std::to_string(i), {20.0f + static_cast<float>(i % 100) * 2, 0, static_cast<float>(i / 100) * 2}, {1, 1, 1});
        if (i % 3000 == 2999) steps(1);
    }
    Rigidbody* falling = ball("Faller", {20, 5, 0}, 0.25f);
    steps(60);

    EXPECT_EQ(log->count("collisionExit Floor"), 0) << "the resting ball stays in touch through each move";
    EXPECT_NEAR(resting->gameObject().transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(falling->gameObject().transform().position().y, 0.75f, 0.03f) << "a new body lands on a moved box";
    RaycastHit hit;
    ASSERT_TRUE(world->raycast({20 + 99 * 2, 5, 41 * 2}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject->name(), "Box" + std::to_string(kBoxes - 1));
    ASSERT_TRUE(world->raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.gameObject->name(), "Ball");
}

}  // namespace
}  // namespace physics_test
