// The tap-to-press pudding and the swipe-turned corn.
#include <gtest/gtest.h>

#include "games/squeeze/tolvek_brenn_blend_shapes.h"
#include "games/squeeze/tolvek_brenn_rotate_corn.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using toy_test::kFrame;

// Puts a single pudding in front of the camera. The tag and the step size go into the scene text,
// so both are fixed once open() has run.
struct TapToPress : toy_test::ToyFixture {
    void open(const std::string& tag, float blendSpeed = 30) {
        start(std::string(toy_test::kCamera) + R"(
object "Pudding" { tag = ")" +
              tag + R"("  TolvekBrenn_BlendShapes { blendSpeed = )" + std::to_string(blendSpeed) + R"( }
                   SkinnedMeshRenderer { mesh = "sphere" }  BoxCollider { } }
)");
        frames();
    }
    float weight() { return component<engine::SkinnedMeshRenderer>("Pudding").getBlendShapeWeight(0); }
    // Keeps a reading only when it differs from the one before, so the list shows the steps and
    // not how many frames lie between them. The first reading comes after the two frames of the
    // tap, so the first step must have been taken by then. The 40 further frames also show that
    // the weight has stopped.
    std::vector<float> weightsAfterTap() {
        tapAt({0, 0, -0.5f});
        std::vector<float> seen{weight()};
        for (int i = 0; i < 40; ++i) {
            frames();
            if (weight() != seen.back()) seen.push_back(weight());
        }
        return seen;
    }
};

TEST_F(TapToPress, OneTapPressesItInStepsWhileAtMostAHundredAndATaggedOneThumpsOnce) {
    open("Blend");
    // 90 is still at most 100, so one more step of 30 is taken and the weight rests at 120, not at
    // 100.
    EXPECT_EQ(weightsAfterTap(), (std::vector<float>{30, 60, 90, 120}));
    EXPECT_FALSE(component<engine::BoxCollider>("Pudding").enabled());
    EXPECT_EQ(hapticCount(engine::HapticKind::Heavy), 1);
    // A second tap must change neither the weight nor the number of heavy impacts, as the collider
    // is off by now.
    tapAt({0, 0, -0.5f});
    frames(10);
    EXPECT_FLOAT_EQ(weight(), 120) << "pressed for the rest of the scene";
    EXPECT_EQ(hapticCount(engine::HapticKind::Heavy), 1);
}

TEST_F(TapToPress, AnUntaggedOneIsPressedTheSameWayWithoutAHapticImpact) {
    open("Untagged", 45);
    // The same limit with steps of 45: 90 allows one more, which ends at 135.
    EXPECT_EQ(weightsAfterTap(), (std::vector<float>{45, 90, 135}));
    EXPECT_FALSE(component<engine::BoxCollider>("Pudding").enabled()) << "each step disables the collider";
    EXPECT_EQ(haptics().record().size(), 0u);
}

struct Corn : toy_test::ToyFixture {
    // Both constants repeat numbers in the scene text of SetUp, which must change with them.
    static constexpr float kSpeed = 2;
    static constexpr float kDelay = 0.1f;
    void SetUp() override {
        start(std::string(toy_test::kCamera) +
              R"(object "Corn" { TolvekBrenn_RotateCorn { rotationSpeed = 2  vibrationSpeed = 0.1 } }
)");
        frames();
    }
    float yaw() { return object("Corn")->transform().eulerAngles().y; }
};

TEST_F(Corn, EachMovedFrameTurnsItByTheSpeedMinusTheHorizontalMovement) {
    engine::Vec2 at{270, 480};
    input().pointerDown(at);
    frames();
    EXPECT_NEAR(yaw(), 0, 1e-3) << "the frame the finger lands is not a move";
    struct Move {
        float dx, dy, turn;
    };
    // The turns add up: 2 - 5 = -3, then +12 gives 9, +2 gives 11 and -1 gives 10. The angle is
    // compared through deltaAngle because a yaw of -3 may be read back as 357.
    float expected = 0;
    for (const Move m : {Move{5, 0, kSpeed - 5}, Move{-10, 0, kSpeed + 10}, Move{0, 12, kSpeed}, Move{3, 4, kSpeed - 3}}) {
        at = at + engine::Vec2{m.dx, m.dy};
        input().pointerMove(at);
        frames();
        expected += m.turn;
        EXPECT_NEAR(engine::deltaAngle(yaw(), expected), 0, 1e-2) << "after a move of " << m.dx << ", " << m.dy;
    }
    frames(10);
    EXPECT_NEAR(engine::deltaAngle(yaw(), expected), 0, 1e-2) << "a finger held still turns nothing";
    input().pointerUp(at);
    frames(10);
    EXPECT_NEAR(engine::deltaAngle(yaw(), expected), 0, 1e-2);
}

TEST_F(Corn, EveryMovedFrameSchedulesItsOwnTickAfterTheVibrationDelay) {
    engine::Vec2 at{270, 480};
    input().pointerDown(at);
    frames();
    std::vector<double> moved;
    for (int i = 0; i < 4; ++i) {
        // A purely vertical move still counts as a moved frame, so each of the four must bring its
        // own tick.
        at = at + engine::Vec2{0, 8};
        input().pointerMove(at);
        frames();
        moved.push_back(engine().time().unscaledTime);
        // Four frames last about 0.067 s, less than the 0.1 s delay, so not even the first tick is
        // due inside this loop.
        EXPECT_EQ(haptics().record().size(), 0u) << "the ticks wait " << kDelay << " s";
    }
    seconds(0.3f);
    const auto& ticks = haptics().record();
    ASSERT_EQ(ticks.size(), moved.size());
    for (size_t i = 0; i < ticks.size(); ++i) {
        EXPECT_EQ(ticks[i].kind, engine::HapticKind::Light);
        // A tick can only come on a frame, so it may be up to one frame away from the exact delay.
        EXPECT_NEAR(ticks[i].time - moved[i], kDelay, kFrame + 1e-4);
    }
}

}  // namespace
