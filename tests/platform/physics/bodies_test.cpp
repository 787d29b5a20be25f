// Bodies: falling and resting, forces by mode, frozen axes, kinematic and dynamic at run time,
// moves by transform.
#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

// The scene route into physics: the text sets the fields, the checks read them back from the
// components, and the crate then goes through falling, resting, sleeping and waking. Its yaw of 30
// must survive the landing, since the frozen axes are x and z.
TEST_F(PhysicsTest, BodyFromSceneFallsRestsOnBoxAndSleeps) {
    openScene(R"(
settings { gravity = (0, -9.81, 0)  sleepLinear = 0.5 }
object "Floor" {
    position = (0, -0.5, 0)
    BoxCollider { size = (10, 1, 10) }
}
object "Crate" {
    position = (0, 3, 0)
    rotation = (0, 30, 0)
    BoxCollider { size = (1, 1, 1)  friction = 0.8 }
    Rigidbody {
        mass = 2
        constraints = [FreezeRotationX, FreezeRotationZ]
        collisionDetectionMode = Continuous
        interpolation = Interpolate
    }
    EventLog { }
}
)");
    GameObject* crate = engine->find("Crate");
    auto* rb = crate->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass, 2);
    // The list in the scene becomes the flags joined by OR, and equality also catches a flag too
    // many.
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    EXPECT_EQ(rb->collisionDetectionMode, CollisionDetectionMode::Continuous);
    EXPECT_EQ(rb->interpolation, RigidbodyInterpolation::Interpolate);
    EXPECT_FLOAT_EQ(crate->getComponent<BoxCollider>()->friction, 0.8f);
    EXPECT_FLOAT_EQ(world->sleepLinear(), 0.5f);

    // 25 steps are 0.5 s, in which free fall covers about 0.5 * 9.81 * 0.25 = 1.2, so the crate is
    // near 1.8 and has not landed yet.
    steps(25);
    EXPECT_LT(crate->transform().position().y, 2.0f) << "falls";
    steps(125);
    // The floor's top is at -0.5 + 0.5 = 0, and the crate's half height puts its centre at 0.5.
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(rb->velocity().length(), 0.0f, 0.05f);
    EXPECT_NEAR(crate->transform().eulerAngles().y, 30.0f, 0.5f);
    auto* log = crate->getComponent<EventLog>();
    EXPECT_EQ(log->count("collisionEnter Floor"), 1);
    EXPECT_EQ(log->count("collisionExit Floor"), 0);
    steps(150);
    EXPECT_TRUE(rb->isSleeping());
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    rb->wakeUp();
    steps(5);
    EXPECT_EQ(log->count("collisionEnter Floor"), 1) << "asleep and awake again, the contact went on";
    EXPECT_EQ(log->count("collisionExit Floor"), 0);
    EXPECT_EQ(log->lines.back(), "collisionStay Floor");
}

// Gravity is off and each ball starts at rest, so the speed along x comes from the one push. With
// mass 2, Impulse 10 gives 10 / 2 = 5, and Force 100 gives 100 / 2 * 0.02 = 1.
TEST_F(PhysicsTest, ForceModesFollowTheirMassAndTimeRules) {
    struct Case {
        ForceMode mode;
        float force;
        float expectedSpeed;  // mass 2, after one step of 0.02 s
    } cases[] = {
        {ForceMode::Impulse, 10, 5},        // J / m
        {ForceMode::VelocityChange, 3, 3},  // whatever the mass
        {ForceMode::Force, 100, 1},         // F / m * dt
        {ForceMode::Acceleration, 50, 1},   // a * dt
    };
    for (const Case& c : cases) {
        Rigidbody* rb = ball("Ball", {0, 0, 0});
        rb->mass = 2;
        rb->useGravity = false;
        rb->angularDrag = 0;
        // Mass and gravity are plain fields that count from the next step, so this step must come
        // before the push.
        steps(1);
        rb->addForce({c.force, 0, 0}, c.mode);
        steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
        // The new speed already moves the ball in the step that applies the push: 5 * 0.02 = 0.1
        // for the impulse.
        EXPECT_NEAR(rb->gameObject().transform().position().x, c.expectedSpeed * kStep, 1e-4f);
        // The next ball starts at the same point, so this one must be gone first; the step lets
        // the removal finish.
        engine->destroy(&rb->gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, ConstraintsFreezeTheirAxes) {
    Rigidbody* rb = ball("Ball", {0, 5, 0});
    rb->constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    steps(1);
    // Pushes and twists on all three axes, so that a frozen axis stays still against a real load
    // and a free one shows movement.
    rb->addForce({1, 4, 2}, ForceMode::VelocityChange);
    rb->addTorque({3, 2, 3}, ForceMode::VelocityChange);
    // 20 steps are 0.4 s: x covers about 1 * 0.4 and z about 2 * 0.4, and the bounds below sit a
    // little under that.
    steps(20);
    Vec3 p = rb->gameObject().transform().position();
    EXPECT_FLOAT_EQ(p.y, 5.0f) << "neither gravity nor the push moves it along y";
    EXPECT_GT(p.x, 0.3f);
    EXPECT_GT(p.z, 0.6f);
    Vec3 w = rb->angularVelocity();
    EXPECT_FLOAT_EQ(w.x, 0);
    EXPECT_FLOAT_EQ(w.z, 0);
    EXPECT_GT(w.y, 1.5f);
    Vec3 up = rb->gameObject().transform().up();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f) << "turns about y only";

    rb->constraints = RigidbodyConstraints::None;  // a plain field change takes effect at the next step
    // 0.2 s of free fall is about 0.2, which takes the ball from 5 to near 4.8.
    steps(10);
    EXPECT_LT(rb->gameObject().transform().position().y, 4.9f);
}

TEST_F(PhysicsTest, KinematicAndDynamicSwitchAtRunTime) {
    Rigidbody* rb = ball("Ball", {0, 5, 0});
    // Set as a field before the first step, so the body has not fallen at all when the switch is
    // tested; the later changes go through setKinematic on a body already in the world.
    rb->isKinematic = true;
    steps(10);
    EXPECT_EQ(rb->gameObject().transform().position(), Vec3(0, 5, 0)) << "a kinematic body does not fall";
    rb->addForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_EQ(rb->velocity(), Vec3(0, 0, 0)) << "nor can it be pushed";

    rb->setKinematic(false);
    // The push given while kinematic must not come back on release: the ball has to fall, reaching
    // about -9.81 * 0.2 = -2.
    steps(10);
    EXPECT_LT(rb->gameObject().transform().position().y, 4.9f);
    EXPECT_LT(rb->velocity().y, -1.0f);

    rb->setKinematic(true);
    steps(1);
    // Read one step after the switch and then compared exactly, so a remainder of the falling
    // speed would show as drift.
    float held = rb->gameObject().transform().position().y;
    steps(10);
    EXPECT_EQ(rb->gameObject().transform().position().y, held);
}

TEST_F(PhysicsTest, TransformMovesTeleportDynamicAndSweepKinematicBodies) {
    Rigidbody* dynamicBall = ball("Dynamic", {0, 5, 0});
    dynamicBall->useGravity = false;
    dynamicBall->setVelocity({1, 0, 0});
    Rigidbody* kinematicBall = ball("Kinematic", {0, 0, 10});
    kinematicBall->isKinematic = true;
    // Both bodies take part in a step at their starting places first, so that the new positions
    // below count as moves.
    steps(1);
    dynamicBall->gameObject().transform().setPosition({0, 20, 0});
    kinematicBall->gameObject().transform().setPosition({2, 0, 10});
    steps(1);
    EXPECT_NEAR(dynamicBall->gameObject().transform().position().y, 20.0f, 1e-5f);
    EXPECT_NEAR(dynamicBall->velocity().x, 1.0f, 1e-5f) << "a teleport keeps the velocity";
    EXPECT_NEAR(dynamicBall->position().y, 20.0f, 1e-5f);
    EXPECT_NEAR(kinematicBall->position().x, 2.0f, 1e-5f);
    // 2 units within one step of 0.02 s make a speed of 100.
    EXPECT_NEAR(kinematicBall->velocity().x, 2.0f / kStep, 1e-2f) << "the move is a sweep over one step";

    // These set a goal for the body, and the object's transform follows in the next step, the
    // reverse of the moves above.
    kinematicBall->movePosition({3, 0, 10});
    kinematicBall->moveRotation(Quat::euler(0, 90, 0));
    steps(1);
    EXPECT_NEAR(kinematicBall->gameObject().transform().position().x, 3.0f, 1e-5f) << "written back";
    EXPECT_NEAR(kinematicBall->gameObject().transform().eulerAngles().y, 90.0f, 1e-3f);
}

// A part carried by a moving child (a bone of a band) is where its object is after the next step,
// for a kinematic body and for a floating dynamic one, with the body's other part left in place.
TEST_F(PhysicsTest, APartMovedWithinItsBodyIsFoundWhereItsObjectIs) {
    // Gravity is off, so the floating dynamic toy stays at y = 2 as the kinematic one does, and
    // the same rays serve both.
    for (bool kinematic : {true, false}) {
        openScene("");
        GameObject* toy = object("Toy", {0, 2, 0});
        auto* rb = toy->addComponent<Rigidbody>();
        rb->isKinematic = kinematic;
        rb->useGravity = false;
        // The toy stands at x = 0, so a part's local x is also its world x. With radius 0.25 the
        // parts' tops are at 2.25, where the downward rays must land.
        for (float x : {-1.0f, 1.0f}) object(x < 0 ? "Left" : "Right", {x, 2, 0}, toy)->addComponent<SphereCollider>()->radius = 0.25f;
        steps(2);
        GameObject* right = toy->findChild("Right");
        GameObject* left = toy->findChild("Left");
        // First one part, then both parts in the same step.
        for (float x : {2.0f, 3.0f}) {
            // With x = 2 the right part goes from 1 to 2 and the left stays at -1. With x = 3 the
            // right goes from 2 to 3 and the left from -1 to -3. In both rounds x - 1 is the place
            // the right part has just left.
            right->transform().setLocalPosition({x, 0, 0});
            if (x > 2) left->transform().setLocalPosition({-x, 0, 0});
            const float leftX = x > 2 ? -x : -1;
            steps(1);
            RaycastHit hit;
            ASSERT_TRUE(world->raycast({x, 5, 0}, {0, -1, 0}, 10, hit)) << "kinematic " << kinematic << " at " << x;
            EXPECT_EQ(hit.gameObject, right);
            EXPECT_NEAR(hit.point.y, 2.25f, 0.02f);
            EXPECT_FALSE(world->raycast({x - 1, 5, 0}, {0, -1, 0}, 10, hit)) << "nothing left where it was";
            ASSERT_TRUE(world->raycast({leftX, 5, 0}, {0, -1, 0}, 10, hit)) << "kinematic " << kinematic << " at " << leftX;
            EXPECT_EQ(hit.gameObject, left);
            EXPECT_NEAR(hit.point.y, 2.25f, 0.02f);
        }
    }
}

}  // namespace
}  // namespace physics_test
