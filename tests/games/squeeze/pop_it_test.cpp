// The pop-it board: a bubble sinks in three steps and takes no second press; the turn-over
// brings back the partners of the bubbles pressed on the face shown, and does nothing while
// the board is turning.
#include <gtest/gtest.h>

#include "games/squeeze/pop_blendshape_tolvek.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using games::squeeze::RotateMainObject_Tolvek;
using toy_test::kFrame;

// Three pairs of bubbles on a slab; back bubble i sits behind front bubble i.
struct PopIt : toy_test::ToyFixture {
    // Front bubbles stand at x = -2, 0, 2. Back bubbles have local x = 2, 0, -2, which the half
    // turn of their parent mirrors to -2, 0, 2, so equal indices share a spot. The slab's collider
    // fills z from -0.1 to 0.1 and a front bubble's collider reaches from -0.5 to -0.1, so a press
    // meets the bubble first and the slab once that collider is off.
    void SetUp() override {
        copyShipped("sounds/pop.wav");
        std::string scene = std::string(toy_test::kCamera) + R"(
object "Board" {
    RotateMainObject_Tolvek { frontBlend = [@Board/Front/F0, @Board/Front/F1, @Board/Front/F2]
                              backBlend = [@Board/Back/B0, @Board/Back/B1, @Board/Back/B2]  audioSource = @Board }
    AudioSource { clip = "sounds/pop.wav"  playOnAwake = false }
    object "Slab" { scale = (7, 2, 0.2)  BoxCollider { } }
    object "Front" {
        position = (0, 0, -0.1)
        repeat i in 0..3 {
            object "F${i}" { tag = "PopBelnd"  position = (i * 2 - 2, 0, 0)  PopBlendshape_Tolvek { }
                             SkinnedMeshRenderer { mesh = "sphere" }  BoxCollider { center = (0, 0, -0.2)  size = (1, 1, 0.4) } }
        }
    }
    object "Back" {
        position = (0, 0, 0.1)
        rotation = (0, 180, 0)
        repeat i in 0..3 {
            object "B${i}" { tag = "PopBelnd"  position = (2 - i * 2, 0, 0)  PopBlendshape_Tolvek { }
                             SkinnedMeshRenderer { mesh = "sphere" }  BoxCollider { center = (0, 0, -0.2)  size = (1, 1, 0.4) } }
        }
    }
}
)";
        start(scene);
        frames();
    }

    RotateMainObject_Tolvek& board() { return component<RotateMainObject_Tolvek>("Board"); }
    // Paths are relative to the board, such as "Front/F1". Blend shape 0 holds the depth: 0 is
    // untouched, 90 fully pressed.
    float weight(const std::string& bubble) {
        return component<engine::SkinnedMeshRenderer>("Board/" + bubble).getBlendShapeWeight(0);
    }
    bool takesPresses(const std::string& bubble) { return component<engine::BoxCollider>("Board/" + bubble).enabled(); }
    // Pressed as by an earlier round: sunk in, collider off.
    void pressedBefore(const std::string& bubble) {
        // Sets the end state directly, without sound, haptic tick or the steps in between. Weight
        // and collider have to change together, since the tests read both to tell a pressed bubble
        // from a ready one.
        component<engine::SkinnedMeshRenderer>("Board/" + bubble).setBlendShapeWeight(0, 90);
        component<engine::BoxCollider>("Board/" + bubble).setEnabled(false);
    }
    // A tap on the spot of pair `i`, from the camera's side; turned over, the board shows it
    // mirrored.
    void tapPair(int i) {
        // Pair 0 lies at x = -2 when the yaw is near 0 and at x = 2 once the board is turned over.
        // Any yaw a degree or more from 0 counts as turned over, so the board must be at rest when
        // this is called.
        const float x = static_cast<float>(i * 2 - 2);
        tapAt({std::fabs(engine::deltaAngle(board().yaw(), 0)) < 1 ? x : -x, 0, -0.5f});
    }
    // The extra tenth of a second lets the turn finish. Without it a following Rotate could fall
    // inside the turn and be ignored.
    void turnAndSettle() {
        board().Rotate();
        seconds(RotateMainObject_Tolvek::kTurnSeconds + 0.1f);
    }
};

TEST_F(PopIt, ABubbleSinksInThreeStepsOfThirtyAndTakesNoSecondPress) {
    const engine::Vec2 at = screenPoint({0, 0, -0.5f});
    // The pointer stays down for one frame before the checks, which shows that the first step
    // belongs to the press and not to the release.
    input().pointerDown(at);
    frames();
    EXPECT_FLOAT_EQ(weight("Front/F1"), 30) << "the first step comes with the press";
    EXPECT_FALSE(takesPresses("Front/F1"));
    EXPECT_EQ(hapticCount(engine::HapticKind::Light), 1);
    EXPECT_TRUE(component<engine::AudioSource>("Board").isPlaying());
    input().pointerUp(at);
    // Starts with the weight already checked, so back() has a value to compare with. Only changes
    // are stored, so the final comparison catches a skipped step, an extra one or a wrong order,
    // however many frames lie between them.
    std::vector<float> seen{30};
    for (int i = 0; i < 30; ++i) {
        frames();
        if (weight("Front/F1") != seen.back()) seen.push_back(weight("Front/F1"));
    }
    EXPECT_EQ(seen, (std::vector<float>{30, 60, 90}));

    tapPair(1);
    frames(10);
    EXPECT_FLOAT_EQ(weight("Front/F1"), 90);
    EXPECT_EQ(hapticCount(engine::HapticKind::Light), 1) << "the second press met the slab, not the bubble";
    EXPECT_FLOAT_EQ(weight("Back/B1"), 0) << "nor the bubble behind it";
}

TEST_F(PopIt, TurningOverBringsBackThePartnersOfTheBubblesPressedOnTheFaceShown) {
    // Both back bubbles start pressed, but only pair 0 gets a press on the front. B1 is the
    // control: a turn that reset the whole hidden face would bring it back too.
    pressedBefore("Back/B0");
    pressedBefore("Back/B1");
    tapPair(0);
    frames(10);
    ASSERT_FLOAT_EQ(weight("Front/F0"), 90);

    turnAndSettle();
    EXPECT_NEAR(engine::deltaAngle(board().yaw(), 180), 0, 0.01f);
    EXPECT_FLOAT_EQ(weight("Back/B0"), 0) << "its partner was pressed: back, ready to press";
    EXPECT_TRUE(takesPresses("Back/B0"));
    EXPECT_FLOAT_EQ(weight("Back/B1"), 90) << "its partner was not pressed";
    EXPECT_FALSE(takesPresses("Back/B1"));
    EXPECT_FLOAT_EQ(weight("Front/F0"), 90) << "the face shown keeps its presses";

    // The back now faces the camera: pair 0 is pressed from this side.
    tapPair(0);
    // Ten frames are enough for the two steps that follow the first one, so the bubble is fully
    // sunk before the board turns again.
    frames(10);
    EXPECT_FLOAT_EQ(weight("Back/B0"), 90);
    turnAndSettle();
    EXPECT_NEAR(engine::deltaAngle(board().yaw(), 0), 0, 0.01f);
    EXPECT_FLOAT_EQ(weight("Front/F0"), 0);
    EXPECT_TRUE(takesPresses("Front/F0"));
    EXPECT_FLOAT_EQ(weight("Front/F1"), 0) << "never pressed: left alone";
}

TEST_F(PopIt, TheTurnOverButtonDoesNothingDuringATurnAndTurnsAnUntouchedBoard) {
    board().Rotate();
    // Stops partway through the turn. The two checks below require the yaw to be more than a
    // degree from both resting positions, so the second Rotate really meets a moving board.
    seconds(0.3f);
    const float midTurn = board().yaw();
    EXPECT_GT(std::fabs(engine::deltaAngle(midTurn, 0)), 1) << "the board is turning";
    EXPECT_GT(std::fabs(engine::deltaAngle(midTurn, 180)), 1);
    // Pair 2 is pressed on both faces, so whichever face a second turn took as the one shown, it
    // would bring back a bubble and change one of the weights checked below.
    pressedBefore("Front/F2");
    pressedBefore("Back/B2");
    board().Rotate();
    seconds(RotateMainObject_Tolvek::kTurnSeconds);
    EXPECT_NEAR(engine::deltaAngle(board().yaw(), 180), 0, 0.01f) << "the first turn ran on, nothing turned it back";
    EXPECT_FLOAT_EQ(weight("Front/F2"), 90) << "no bubble was brought back";
    EXPECT_FLOAT_EQ(weight("Back/B2"), 90);
    // The flag is static, so it belongs to the class and not to one board. It has to be down again
    // after the turn, also for the tests that follow in the same process.
    EXPECT_FALSE(RotateMainObject_Tolvek::rotate);
}

TEST_F(PopIt, TheFirstBoardOfTheSceneIsTheInstanceAndItsPopInAndPopOutDoNothing) {
    EXPECT_EQ(RotateMainObject_Tolvek::instance.get(), &board());
    EXPECT_EQ(board().frontnumofBlends, 3);
    board().PopIn();
    board().PopOut();
    // A few frames give a turn the chance to show in the yaw, had either call started one.
    frames(3);
    EXPECT_NEAR(board().yaw(), 0, 0.01f);
}

}  // namespace
