// The object squeezer: the squeeze in steps of blendSpeed while the pointer is held, the
// completion past 90 and the panel a second later, release and a second press, the five
// objects in turn through Next, and the haptic ticks.
#include <gtest/gtest.h>

#include "games/squeeze/object_squeezer.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "shell/keys.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using games::squeeze::ObjectSqueezer;
using toy_test::kFrame;

struct Squeezer : toy_test::ToyFixture {
    // This and handStart are written into the scene text by open(), so a test has to set them
    // before calling it; later changes have no effect.
    float blendSpeed = 10;
    float handStart = 0;

    // Called by each test and not from SetUp, so a test can first choose its speeds and, through
    // `beforeOpen`, fill the settings store before the scene reads it. The repeat ranges leave out
    // their end: 0..4 makes E0 to E3 and 0..5 makes O0 to O4.
    void open(const std::function<void(engine::SettingsStore&)>& beforeOpen = {}) {
        std::string scene = std::string(toy_test::kCamera) + R"(
object "Squeezer" {
    ObjectSqueezer {
        handMeshRenderer = @Hand  handMeshcollider = @Hand
        particle = [@E0, @E1, @E2, @E3]
        levelcomlete = @Panel  levelcomleteparticle = @Effect
        blendSpeed = )" + std::to_string(blendSpeed) +
                            R"(
        listOfObjectMeshRenderer = [@O0, @O1, @O2, @O3, @O4]
    }
}
object "Hand" { SkinnedMeshRenderer { mesh = "sphere"  blendShapeWeights = [)" +
                            std::to_string(handStart) + R"(] }  BoxCollider { } }
repeat i in 0..4 { object "E${i}" { SkinnedMeshRenderer { mesh = "sphere" } } }
repeat i in 0..5 { object "O${i}" { SkinnedMeshRenderer { mesh = "sphere" }  BoxCollider { } } }
object "Panel" { active = false }
object "Effect" { active = false }
)";
        start(scene, {"Plumora3D"}, beforeOpen);
        frames();
    }

    ObjectSqueezer& squeezer() { return component<ObjectSqueezer>("Squeezer"); }
    float weight(const std::string& path) { return component<engine::SkinnedMeshRenderer>(path).getBlendShapeWeight(0); }
    float hand() { return weight("Hand"); }
    bool shown(const std::string& path) { return object(path)->activeSelf(); }
    void press() { input().pointerDown({100, 100}); }
    void release() { input().pointerUp({100, 100}); }
};

TEST_F(Squeezer, GrowsEveryMeshInStepsOfBlendSpeedUntilNinetyThenCompletesAndShowsThePanelASecondLater) {
    open();
    toy_test::InfoLog log;
    press();
    frames();
    // Taken after the frame that made the first step, so it serves as that step's time when the
    // intervals are measured.
    const double pressed = now();
    EXPECT_FLOAT_EQ(hand(), 10) << "the first step runs in the frame of the press";
    EXPECT_FALSE(component<engine::BoxCollider>("Hand").enabled());
    EXPECT_FALSE(component<engine::BoxCollider>("O0").enabled());

    // Each further step comes 0.05 s after the one before.
    std::vector<double> stepTimes{pressed};
    float last = hand();
    // Looks at the hand after each frame and notes the time when its weight has changed, until
    // completion is logged. Steps are thus recorded as they happen and not assumed from the clock.
    ASSERT_TRUE(until([&] {
        if (hand() != last) {
            last = hand();
            stepTimes.push_back(now());
        }
        return log.contains("LC");
    }));
    // The press gives the first entry, 10, and eight more steps of 10 lead to 90. The completion
    // adds no entry, because it leaves the weight as it is.
    ASSERT_EQ(stepTimes.size(), 9u) << "10, 20, ... 90";
    // A step can only run on a frame, so an interval may differ from 0.05 s by up to one frame.
    // The small extra term absorbs rounding.
    for (size_t i = 1; i < stepTimes.size(); ++i)
        EXPECT_NEAR(stepTimes[i] - stepTimes[i - 1], 0.05, kFrame + 1e-4) << "step " << i;
    EXPECT_NEAR(now() - stepTimes.back(), 0.05, kFrame + 1e-4) << "completion comes at the step after 90";

    for (const char* mesh : {"O0", "E0", "E1", "E2"}) EXPECT_FLOAT_EQ(weight(mesh), 90) << mesh;
    EXPECT_FLOAT_EQ(weight("E3"), 0) << "only effect meshes 0 to 2 follow";
    EXPECT_FLOAT_EQ(weight("O1"), 0) << "a hidden object is not squeezed";
    EXPECT_TRUE(shown("Effect"));
    EXPECT_FALSE(shown("Panel"));
    const double completed = now();
    EXPECT_TRUE(until([&] { return shown("Panel"); }, 2));
    EXPECT_NEAR(now() - completed, 1.0, kFrame + 1e-4);
    EXPECT_TRUE(log.contains("down") && log.contains("infunction"));
}

TEST_F(Squeezer, TheLastStepMayCarryThePastNinetyAndCompletionFollowsAtTheNextStep) {
    // Starting at 88 with steps of 5, the weight is below 90 when tested, so it grows to 93. The
    // next step finds 93, completes and adds nothing, which is why the hand still reads 93 at the
    // end.
    handStart = 88;
    blendSpeed = 5;
    open();
    toy_test::InfoLog log;
    press();
    frames();
    EXPECT_FLOAT_EQ(hand(), 93);
    EXPECT_FALSE(log.contains("LC")) << "90 is tested before the step, not after";
    // One step interval and a frame more, so the next step is certain to have come due.
    seconds(0.05f);
    frames();
    EXPECT_TRUE(log.contains("LC"));
    EXPECT_FLOAT_EQ(hand(), 93);
}

TEST_F(Squeezer, ReleasingKeepsThePartSqueezeAndASecondPressFinishesIt) {
    open();
    press();
    frames();
    // Long enough for about two further steps after the first, which leaves the squeeze near 30.
    // The checks ask only for something between 10 and 90, so frame timing does not matter.
    seconds(0.12f);
    release();
    // Lets the release be handled before the weight is read, so that no step still under way can
    // change it afterwards.
    frames(2);
    const float held = hand();
    EXPECT_GT(held, 10);
    EXPECT_LT(held, 90);
    // Ten step intervals long, so a squeeze that ran on after the release would show.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(hand(), held) << "released: the weights stay where they are";
    EXPECT_FALSE(shown("Effect"));

    press();
    frames();
    EXPECT_FLOAT_EQ(hand(), held + 10) << "the second press goes on from the hand's weight";
    EXPECT_TRUE(until([&] { return shown("Effect"); }, 2));
}

TEST_F(Squeezer, NextShowsTheFiveObjectsInTurnAndAfterTheLastTheFirst) {
    open();
    EXPECT_TRUE(shown("O0"));
    for (const char* other : {"O1", "O2", "O3", "O4"}) EXPECT_FALSE(shown(other)) << other;
    // The order in which Next must lead on from object 0, with the wrap from 4 back to 0 at the
    // end.
    for (int expected : {1, 2, 3, 4, 0}) {
        // A new log for each round, so a "value" line from an earlier one cannot satisfy the
        // check.
        toy_test::InfoLog log;
        squeezer().next();
        frames(2);  // the scene opens again, then its first frame
        EXPECT_EQ(store().GetInt(shell::keys::SqueezedObject, -1), expected);
        EXPECT_TRUE(log.contains("value " + std::to_string(expected)));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(shown("O" + std::to_string(i)), i == expected) << "after next to " << expected;
        // squeezer() looks the component up anew in each call, which is needed because the scene,
        // and the component with it, was replaced by next().
        EXPECT_EQ(squeezer().objectNumber, expected);
        EXPECT_EQ(&squeezer().objectMeshRenderer->gameObject(), object("O" + std::to_string(expected)));
    }
}

TEST_F(Squeezer, AStoredIndexOutsideTheListShowsNothingAndSqueezesOnlyTheHand) {
    // Created before open(), because the error is logged while the scene starts. Index 7 lies
    // outside the list, whose valid indices are 0 to 4.
    toy_test::InfoLog log;
    open([](engine::SettingsStore& s) { s.SetInt(shell::keys::SqueezedObject, 7); });
    EXPECT_TRUE(log.contains("no object 7", engine::LogLevel::Error));
    press();
    frames(5);
    // With no object chosen the squeeze must still run on the hand, without stopping on the
    // missing mesh.
    EXPECT_GT(hand(), 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(shown("O" + std::to_string(i)));
}

TEST_F(Squeezer, HapticTicksComeEveryFifteenHundredthsWhileHeldNoEarlierThanThreeTenths) {
    // Steps of 30 reach 90 with the third, and completion comes one interval later, about 0.15 s
    // after the press. That is before the first tick, so the ticks counted here all follow
    // completion.
    blendSpeed = 30;  // complete early: the ticks go on after completion
    open();
    press();
    // With the first tick at 0.3 s and the others 0.15 s apart, plus at most a frame each, 1.2 s
    // leaves room for at least the five required below.
    seconds(1.2f);
    std::vector<double> ticks;
    for (const auto& r : haptics().record()) ticks.push_back(r.time);
    ASSERT_GE(ticks.size(), 5u);
    EXPECT_GE(ticks.front(), 0.3);
    EXPECT_LT(ticks.front(), 0.3 + 2 * kFrame);
    // A tick may be late by up to a frame, as it waits for the next one, but it may not come early
    // beyond rounding.
    for (size_t i = 1; i < ticks.size(); ++i) {
        EXPECT_GE(ticks[i] - ticks[i - 1], 0.15 - 1e-4);
        EXPECT_LE(ticks[i] - ticks[i - 1], 0.15 + kFrame + 1e-4);
    }
    EXPECT_TRUE(shown("Effect"));
    release();
    frames();
    // Counted one frame after the release, so a tick in that frame is not held against the check.
    // The half second that follows would have room for three more.
    const size_t count = haptics().record().size();
    seconds(0.5f);
    EXPECT_EQ(haptics().record().size(), count) << "no ticks once the pointer is up";
}

}  // namespace
