// Turning the gears: the idle mode's growing speed factor, the frames of the press and the
// release, the chosen spiro, the haptic pulses, and the animation mode's tweens.
#include "games/drawing/on_touch.h"
#include "platform/anim/tween_animation.h"
#include "platform/packages/haptics/haptics.h"
#include "shell/keys.h"
#include "tests/games/drawing/drawing_fixture.h"

namespace {

using drawing_testing::DrawingTest;

// Both modes share one scene, and only the idlespiro value spliced in near the end differs. The
// numbers are matched: Outer's tween covers 360 degrees in 12 s, which is 30 degrees a second, the
// same rate as RotationSpeedouter. The tweens have autoPlay off and loop without end, so they run
// only when something plays them.
std::string gearScene(bool idle) {
    return std::string(R"(
object "Outer" {
    TweenAnimation { id = "turn"  kind = Rotate  to = (0, 360, 0)  relative = true  rotateMode = FullTurn  duration = 12  ease = Linear  autoPlay = false  loops = -1 }
    object "GearA" { position = (1, 0, 0) }
    object "GearB" { position = (2, 0, 0) }
}
object "Inner" {
    TweenAnimation { id = "turn"  kind = LocalRotate  to = (0, -720, 0)  relative = true  rotateMode = FullTurn  duration = 12  ease = Linear  autoPlay = false  loops = -1 }
}
object "Gears" {
    OnTouch {
        grariOuter = @Outer
        gearProperties = [{ Gear = @Outer/GearA  RotationSpeedinner = -60 }, { Gear = @Outer/GearB  RotationSpeedinner = -90 }]
        grariInner = @Inner
        RotationSpeedouter = 30
        SpeedIncreaseTime = 6
        idlespiro = )") +
           (idle ? "true" : "false") + R"(
    }
}
)";
}

class Gears : public DrawingTest {
protected:
    // The frame stepped after opening lets the scene's components run once with the pointer up, so
    // a later press starts from a settled state.
    void start(bool idle) {
        build({{"Gears", gearScene(idle)}});
        open("Gears");
        frames(1);
        touch = component<games::drawing::OnTouch>("Gears");
        ASSERT_NE(touch, nullptr);
    }
    engine::Quat turn(const std::string& path) { return object(path)->transform().rotation(); }
    // Rotation relative to the parent: a gear is carried round by Outer, so its world rotation
    // would mix the ring's turn with its own.
    engine::Quat ownTurn(const std::string& path) { return object(path)->transform().localRotation(); }
    // The scene holds no camera or collider, so the point is arbitrary: only the pointer being
    // down matters.
    void press() { input().pointerDown({100, 100}); }
    void release() { input().pointerUp({100, 100}); }

    games::drawing::OnTouch* touch = nullptr;
};

TEST_F(Gears, IdleGearsTurnFromThePressAndSpeedUpToTwentyTimes) {
    start(true);
    engine::Quat before = turn("Outer");
    press();
    frames(1);
    // 30 degrees a second for 1/60 s is 0.5 degrees. The tolerance is tight enough to show that
    // the frame turns at factor 1 and the factor grows afterwards: at 1.1 the ring would have
    // turned 0.55.
    EXPECT_NEAR(engine::Quat::angle(before, turn("Outer")), 30 * kFrame, 5e-3) << "the press frame already turns";
    // The gear's speed is -60, but the angle between two rotations has no sign, so 60 is expected.
    EXPECT_NEAR(engine::Quat::angle(engine::Quat::identity(), ownTurn("Outer/GearA")), 60 * kFrame, 5e-3);
    EXPECT_NEAR(touch->duration, 1 + 6 * kFrame, 1e-5);

    // Growing by 6 a second, the factor needs 19 / 6, or about 3.2 s, to get from 1 to 20.
    seconds(5);  // long enough to pass 20
    EXPECT_GE(touch->duration, games::drawing::OnTouch::kTopSpeedFactor);
    // The factor grows in steps of 6 / 60 = 0.1 and may pass 20 by part of the last step, hence
    // the upper bound of one step more.
    EXPECT_LT(touch->duration, games::drawing::OnTouch::kTopSpeedFactor + 6 * kFrame + 1e-4) << "the growth stops at 20";
    before = turn("Outer");
    frames(1);
    EXPECT_NEAR(engine::Quat::angle(before, turn("Outer")), 30 * touch->duration * kFrame, 1e-2);

    before = turn("Outer");
    engine::Quat gearBefore = ownTurn("Outer/GearA");
    release();
    frames(1);
    EXPECT_EQ(turn("Outer"), before) << "the release frame turns nothing";
    EXPECT_EQ(ownTurn("Outer/GearA"), gearBefore);
    EXPECT_EQ(touch->duration, 1);
    EXPECT_FALSE(touch->rotate);
    frames(10);
    EXPECT_EQ(turn("Outer"), before) << "nothing turns while the finger is up";

    press();
    frames(1);
    // The ring has not moved since it was last sampled, so that rotation still serves as the start
    // of this hold.
    EXPECT_NEAR(engine::Quat::angle(before, turn("Outer")), 30 * kFrame, 5e-3) << "a new hold starts at factor 1";
}

TEST_F(Gears, ThePressAndReleaseInOneFrameTurnNothing) {
    start(true);
    engine::Quat before = turn("Outer");
    press();
    release();
    frames(1);
    EXPECT_EQ(turn("Outer"), before);
    EXPECT_FALSE(touch->vibrate);
}

TEST_F(Gears, TheChosenSpiroTurnsFromTheNextFrame) {
    start(true);
    press();
    frames(2);
    // Changed in the middle of a hold, to show that the choice is not fixed at the press: index 1
    // is GearB.
    store().SetInt(shell::keys::currentspiro, 1);
    engine::Quat a = ownTurn("Outer/GearA"), b = ownTurn("Outer/GearB");
    frames(1);
    EXPECT_EQ(ownTurn("Outer/GearA"), a);
    EXPECT_GT(engine::Quat::angle(b, ownTurn("Outer/GearB")), 0.5f);

    engine::LogCapture log;
    store().SetInt(shell::keys::currentspiro, 5);  // no such gear: the ring still turns
    engine::Quat outer = turn("Outer");
    // Several frames with the same bad index, so that a message repeated each frame would be
    // counted more than once.
    frames(3);
    EXPECT_GT(engine::Quat::angle(outer, turn("Outer")), 0.5f);
    EXPECT_EQ(log.count("spiro 5 has no gear"), 1) << "told once";
}

TEST_F(Gears, HapticPulsesComeAtMostEveryPointFifteenSecondsWhileHeld) {
    start(true);
    auto* haptics = engine().service<engine::Haptics>();
    ASSERT_NE(haptics, nullptr);
    haptics->clearRecord();
    press();
    seconds(1.5f);
    const auto pulses = haptics->record();
    // At 0.15 s apart, 1.5 s has room for 10 pulses. Pulses fall on frames, so a gap can stretch
    // by one frame to about 0.167 s, which gives about 9; the lower bound leaves room for one
    // less.
    ASSERT_GE(pulses.size(), 8u);
    EXPECT_LE(pulses.size(), 10u);
    for (size_t i = 1; i < pulses.size(); ++i) {
        EXPECT_EQ(pulses[i].kind, engine::HapticKind::Light);
        EXPECT_GE(pulses[i].time - pulses[i - 1].time, games::drawing::OnTouch::kPulseInterval - 1e-4) << i;
        EXPECT_LE(pulses[i].time - pulses[i - 1].time, games::drawing::OnTouch::kPulseInterval + kFrame + 1e-4) << i;
    }
    release();
    frames(1);
    // Counted after the release frame has run, so only pulses from later frames could change the
    // number.
    const size_t held = haptics->record().size();
    seconds(1);
    EXPECT_EQ(haptics->record().size(), held) << "no pulses with the finger up";
}

TEST_F(Gears, AnimationModePlaysTheTweensWhileHeldAndPausesThemOnRelease) {
    start(false);
    auto* outer = component<engine::TweenAnimation>("Outer");
    auto* inner = component<engine::TweenAnimation>("Inner");
    engine::Quat before = turn("Outer");
    press();
    seconds(1);
    EXPECT_TRUE(outer->tween().isPlaying());
    EXPECT_TRUE(inner->tween().isPlaying());
    // One second of the tween is 30 degrees, and the tolerance of 1.5 equals three frames of
    // turning.
    EXPECT_NEAR(engine::Quat::angle(before, turn("Outer")), 30, 1.5);
    EXPECT_EQ(ownTurn("Outer/GearA"), engine::Quat::identity()) << "no own rotation in animation mode";

    release();
    frames(1);
    EXPECT_FALSE(outer->tween().isPlaying());
    EXPECT_FALSE(inner->tween().isPlaying());
    EXPECT_EQ(touch->duration, 1);
    before = turn("Outer");
    seconds(0.5f);
    EXPECT_EQ(turn("Outer"), before);

    press();
    seconds(0.5f);
    // Half a second at 30 degrees a second is about 15 degrees, so 10 leaves a margin for the
    // frames around the press.
    EXPECT_GT(engine::Quat::angle(before, turn("Outer")), 10) << "played on from where it paused";
}

}  // namespace
