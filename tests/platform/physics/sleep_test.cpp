// Sleeping bodies: a push wakes a body and keeps it awake while it acts, and whatever the game
// changes on a sleeping body (fields, its transform or a parent's, its layer) is seen at the next
// step although sleeping bodies are not looked at otherwise.
#include <cmath>
#include <functional>

#include "tests/platform/physics/physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, APushWakesASleepingBodyAndKeepsItAwakeWhileItActs) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody&, int step)> push;  // called before every step
        float expectedSpeedX;                            // after 50 steps (1 s)
    } cases[] = {
        // 4 N on 2 kg for a second: 2 m/s, however slow it starts.
        {"steady force",
         [](Rigidbody& rb, int) {
             rb.addForce({4, 0, 2});
         },
         2.0f},
        {"steady acceleration",
         [](Rigidbody& rb, int) {
             rb.addForce({2, 0, 1}, ForceMode::Acceleration);
         },
         2.0f},
        {"steady force at the centre",
         [](Rigidbody& rb, int) {
             rb.addForceAtPosition({4, 0, 2}, rb.worldCenterOfMass());
         },
         2.0f},
        {"small impulse every step",
         [](Rigidbody& rb, int) {
             rb.addForce({0.08f, 0, 0}, ForceMode::Impulse);
         },
         2.0f},
        // A crawl the game keeps up: it is not damped away.
        {"slow velocity every step",
         [](Rigidbody& rb, int) {
             rb.setVelocity({0.05f, 0, 0});
         },
         0.05f},
    };
    for (const Case& c : cases) {
        // Without gravity, left alone until it falls asleep.
        Rigidbody* rb = ball("Ball", {0, 0, 0});
        rb->useGravity = false;
        rb->mass = 2;
        rb->angularDrag = 0;
        for (int i = 0; i < 200 && !rb->isSleeping(); ++i) steps(1);
        ASSERT_TRUE(rb->isSleeping()) << c.name;
        for (int s = 0; s < 50; ++s) {
            c.push(*rb, s);
            steps(1);
        }
        EXPECT_NEAR(rb->velocity().x, c.expectedSpeedX, c.expectedSpeedX * 0.02f) << c.name;
        EXPECT_NEAR(rb->gameObject().transform().position().x, rb->position().x, 1e-5f) << c.name << ": written back";
        engine->destroy(&rb->gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, ChangesToASleepingBodyTakeEffectAtTheNextStep) {
    struct Case {
        const char* name;
        std::function<void(Rigidbody& sleeper, GameObject& parent)> change;
        std::function<void(Rigidbody& sleeper)> check;  // one step after the change
    };
    // Where a ray from high above comes down on the sleeper.
    auto topAt = [this](const Vec3& p) {
        RaycastHit hit;
        return world->raycast(p + Vec3(0, 10, 0), {0, -1, 0}, 20, hit) ? hit.point.y : -1.0f;
    };
    const Case cases[] = {
        {"moved by its transform",
         [](Rigidbody& rb, GameObject&) {
             rb.transform().setPosition({0, 3, 0});
         },
         [](Rigidbody& rb) { EXPECT_NEAR(rb.position().y, 3.0f, 1e-4f); }},
        {"moved with its parent",
         [](Rigidbody&, GameObject& p) {
             p.transform().setPosition({5, 0, 0});
         },
         [](Rigidbody& rb) { EXPECT_NEAR(rb.position().x, 5.0f, 1e-4f); }},
        {"parent scaled",
         [](Rigidbody&, GameObject& p) {
             p.transform().setLocalScale({2, 2, 2});
         },
         [&](Rigidbody& rb) {
             EXPECT_NEAR(rb.position().y, 1.0f, 0.05f);
             EXPECT_GT(topAt(rb.position()), 1.9f) << "the shape grew with the scale";
         }},
        {"collider grows", [](Rigidbody& rb, GameObject&) { rb.getComponent<SphereCollider>()->radius = 1; },
         [&](Rigidbody& rb) { EXPECT_GT(topAt(rb.position()), 1.4f); }},
        {"made kinematic and moved",
         [](Rigidbody& rb, GameObject&) {
             rb.isKinematic = true;
             rb.transform().setPosition({0, 2, 0});
         },
         [](Rigidbody& rb) {
             EXPECT_NEAR(rb.position().y, 2.0f, 1e-4f);
             EXPECT_FALSE(rb.isSleeping()) << "a kinematic body never sleeps";
         }},
        {"gravity turned up",
         [](Rigidbody& rb, GameObject&) {
             rb.useGravity = true;
             rb.constraints = RigidbodyConstraints::FreezePositionY;
             rb.wakeUp();
         },
         [](Rigidbody& rb) { EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-5f) << "the frozen axis holds"; }},
    };
    for (const Case& c : cases) {
        BoxCollider* floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        GameObject* parent = object("Holder", {0, 0, 0});
        GameObject* o = object("Sleeper", {0, 0.5f, 0}, parent);
        o->addComponent<SphereCollider>()->radius = 0.5f;
        Rigidbody* rb = o->addComponent<Rigidbody>();
        steps(1);
        rb->useGravity = false;
        for (int i = 0; i < 200 && !rb->isSleeping(); ++i) steps(1);
        ASSERT_TRUE(rb->isSleeping()) << c.name;
        c.change(*rb, *parent);
        steps(1);
        c.check(*rb);
        engine->destroy(parent);
        engine->destroy(&floor->gameObject());
        steps(1);
    }
}

TEST_F(PhysicsTest, ASleepingBodyOnAnotherLayerLetsAFallingOnePass) {
    world->setLayersCollide(0, 3, false);
    box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    Rigidbody* sleeper = ball("Sleeper", {0, 0.5f, 0});
    for (int i = 0; i < 300 && !sleeper->isSleeping(); ++i) steps(1);
    ASSERT_TRUE(sleeper->isSleeping());
    sleeper->gameObject().setLayer(3);
    Rigidbody* faller = ball("Faller", {0, 3, 0});
    steps(60);
    EXPECT_LT(faller->position().y, 0.6f) << "fell through the sleeper's place to the floor";
}

}  // namespace
}  // namespace physics_test
