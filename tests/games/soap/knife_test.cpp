// The knife's steering from a scripted drag: the mode each stroke picks, the edges it switches,
// how far it moves, and the haptic pulses while the finger is down.
#include <gtest/gtest.h>

#include "games/soap/knife_control.h"
#include "platform/packages/haptics/haptics.h"
#include "tests/games/soap/soap_fixture.h"
#include "tests/games/soap/soap_scene.h"

using games::soap::KnifeControl;

namespace {

// One frame at sixty a second, the step with which the expected movement is worked out.
constexpr float kFrame = 1.0f / 60.0f;

// Each test builds its own scene, so no mode or edge state carries over. A fatal failure in SetUp
// keeps the test body from running, which matters because the helpers dereference what they look
// up and need the scene open.
struct KnifeTest : ::testing::Test {
    soap_test::Fixture fx{soap_test::soapScene()};
    engine::Vec3 home;
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(3);  // the smoothed frame time settles on the fixed one
        // Taken after the settling frames and before any press, so later movement is measured from
        // the resting place.
        home = knife().transform().position();
    }
    engine::GameObject& knife() { return *fx.object("Knife"); }
    KnifeControl& control() { return *knife().getComponent<KnifeControl>(); }
    bool sharpOn() { return fx.object("Knife/Edges/Sharp")->activeSelf(); }
    bool bluntOn() { return fx.object("Knife/Edges/Blunt")->activeSelf(); }
    float angleTo(float x) { return engine::Quat::angle(knife().transform().rotation(), engine::Quat::euler(x, 15, 0)); }
    void press(float x, float y) {
        fx.input().pointerDown({x, y});
        fx.frames(1);
    }
    // Does not touch the finger's state: after press this is a drag, after pointerUp a bare move.
    void moveTo(float x, float y) {
        fx.input().pointerMove({x, y});
        fx.frames(1);
    }
};

TEST_F(KnifeTest, ThePressFrameKeepsTheLastModePushingBeforeAnyDownStroke) {
    press(270, 600);
    EXPECT_FALSE(control().is90);
    EXPECT_LT(angleTo(110), 0.01f);
    EXPECT_TRUE(bluntOn());
    EXPECT_FALSE(sharpOn());
    EXPECT_EQ(knife().transform().position(), home);
    EXPECT_TRUE(control().vibrate);
}

TEST_F(KnifeTest, StrokesPickTheModeAndMoveTheKnifeOverTheTable) {
    // Viewport units per pixel: the screen is 540 x 960.
    struct Step {
        float x, y;
        bool cutting;
    };
    press(270, 600);
    // A tenth of the screen height moves the knife 0.375 at 60 frames per second.
    moveTo(270, 504);
    EXPECT_NEAR(knife().transform().position().z - home.z, -0.375f, 1e-4f);
    engine::Vec3 expected = knife().transform().position();
    engine::Vec2 last{270, 504};
    // The two sideways strokes leave the height alone and must keep the mode before them: cutting
    // after the down stroke, pushing after the up stroke.
    for (const Step& s :
         {Step{270, 456, true}, Step{324, 456, true}, Step{324, 552, false}, Step{270, 552, false}, Step{270, 400, true}}) {
        moveTo(s.x, s.y);
        // Strokes add up on the earlier ones. 225 * kFrame is 3.75 per screen length: the first
        // step, 48 pixels down, gives -48 / 960 * 3.75 = -0.1875 in z, and the second, 54 pixels
        // across, gives 54 / 540 * 3.75 = 0.375 in x.
        expected += engine::Vec3{(s.x - last.x) / 540.0f, 0, (s.y - last.y) / 960.0f} * (225.0f * kFrame);
        last = {s.x, s.y};
        EXPECT_EQ(control().is90, s.cutting) << "to " << s.x << ", " << s.y;
        EXPECT_LT(angleTo(s.cutting ? 90 : 110), 0.01f);
        EXPECT_EQ(sharpOn(), s.cutting);
        EXPECT_EQ(bluntOn(), !s.cutting);
        const engine::Vec3 at = knife().transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-4f);
        EXPECT_FLOAT_EQ(at.y, home.y);
        EXPECT_NEAR(at.z, expected.z, 1e-4f);
    }
}

TEST_F(KnifeTest, NothingMovesTheKnifeOnceTheFingerIsUp) {
    press(270, 600);
    moveTo(270, 500);
    fx.input().pointerUp();
    fx.frames(1);
    EXPECT_FALSE(control().vibrate);
    const engine::Vec3 at = knife().transform().position();
    moveTo(100, 100);
    EXPECT_EQ(knife().transform().position(), at);
    EXPECT_TRUE(control().is90);  // the last mode stays
}

TEST_F(KnifeTest, AFingerHeldStillPulsesAtMostEveryFifteenHundredths) {
    auto* haptics = fx.engine().service<engine::Haptics>();
    ASSERT_NE(haptics, nullptr);
    haptics->clearRecord();
    press(270, 600);
    // The time is absolute and some frames have already run, so the hold lasts a little under two
    // seconds. Pulses fall on whole frames: ten frames apart, about 0.167 s, makes 11 or 12 of
    // them, within the bounds below.
    fx.runUntil(2.0);
    const auto& pulses = haptics->record();
    ASSERT_GE(pulses.size(), 10u);
    EXPECT_LE(pulses.size(), 12u);
    for (size_t i = 1; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].kind, engine::HapticKind::Light);
        EXPECT_GE(pulses[i].time - pulses[i - 1].time, 0.15 - 1e-6);
    }
    EXPECT_EQ(knife().transform().position(), home);
}

}  // namespace
