// The pulse of a prompt and the shake of a lost level: both give the object back as they found it
// and let other movers keep their say.
#include "platform/anim/pulse.h"
#include "platform/anim/shake.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using anim_test::AnimFixture;
using anim_test::expectNear;

TEST_F(AnimFixture, ShakeSwingsAroundTheObjectsPlaceAndEndsWhereOtherMoversPutIt) {
    ASSERT_TRUE(open(R"(object "Panel" { position = (10, 20, 0)  Shake { duration = 0.4  amplitude = 10 } })"));
    GameObject* panel = engine->find("Panel");
    float widest = 0;
    for (int i = 0; i < 12; ++i) {
        frames();
        widest = std::max(widest, std::fabs(panel->transform().localPosition().x - 10));
        // Something else slides the panel up meanwhile.
        panel->transform().setLocalPosition(panel->transform().localPosition() + Vec3{0, 1, 0});
    }
    EXPECT_GT(widest, 3.0f);
    EXPECT_LE(widest, 10.0f);
    frames(30);
    EXPECT_FALSE(panel->getComponent<Shake>()->shaking());
    expectNear(panel->transform().localPosition(), {10, 32, 0});
}

TEST_F(AnimFixture, PulseBreathesTheScaleAndPutsItBackWhenHidden) {
    ASSERT_TRUE(open(R"(object "Prompt" { scale = (2, 2, 2)  Pulse { amount = 0.1  period = 1 } })"));
    GameObject* prompt = engine->find("Prompt");
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        frames();
        largest = std::max(largest, prompt->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 2.2f, 0.01f);
    prompt->setActive(false);
    expectNear(prompt->transform().localScale(), {2, 2, 2});
}
