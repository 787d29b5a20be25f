// The break toy: its bar and panel, the lift with the bar turning red in the last second and
// green with a refill on arrival, and the fail panel 2.1 s after the countdown runs out, once.
#include <gtest/gtest.h>

#include "games/rope/game_ui.h"
#include "games/toys/break_script.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/image.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using games::toys::BreakScript;
using toy_test::kFrame;

// Must equal the _Color that open() writes to blue.mat, since the tests compare the block's colour
// with it exactly.
const engine::Color kBlue{0.2f, 0.4f, 0.9f, 1};

// A test that wants another speed or height must set it before open(), which writes both into the
// scene text.
struct BreakToy : toy_test::ToyFixture {
    float speed = 1;
    float height = 4.5f;  // from the block to its target: arrives after 3.5 s at speed 1

    // The toucher stands five units to the side, so nothing lifts the block until a test calls
    // touch(). BreakScript is given no bar and no panel in this scene; it has to find them itself,
    // which the first test checks.
    void open() {
        write("materials/blue.mat", R"({ "shader": "standard", "colors": { "_Color": [0.2, 0.4, 0.9, 1] } })");
        start(std::string(toy_test::kCamera) + R"(
object "Block" {
    BreakScript { movePos = @Target  Speed = )" +
              std::to_string(speed) + R"(  Mesh = @Block  mat = "materials/blue.mat" }
    MeshRenderer { mesh = "cube" }
    Rigidbody { isKinematic = true }
    BoxCollider { isTrigger = true }
}
object "Target" { position = (0, )" +
              std::to_string(height) + R"(, 0) }
object "Toucher" { position = (5, 0, 0)  BoxCollider { } }
object "Canvas" {
    Canvas { }
    object "Rope UI" { GameUIRopUnroll { ingame = @Canvas/InGame  levelfail = @Canvas/Fail  slidepanel = @Canvas/Panel } }
    object "InGame" { RectTransform { } }
    object "Fail" { active = false  RectTransform { } }
    object "Panel" { RectTransform { }  object "SliderBox" { RectTransform { }  Image { type = Filled } } }
}
)");
        frames();
    }
    BreakScript& toy() { return component<BreakScript>("Block"); }
    engine::UiImage& bar() { return component<engine::UiImage>("Canvas/Panel/SliderBox"); }
    bool shown(const std::string& path) { return object(path)->activeSelf(); }
    engine::Color blockColour() { return component<engine::MeshRenderer>("Block").material().color(); }
    // Runs the trigger hook by hand with the toucher's collider, so no physical contact is needed.
    void touch() { toy().onTriggerEnter(component<engine::Collider>("Toucher")); }
};

TEST_F(BreakToy, StartsIdleWithTheBarFullAndItsPanelHidden) {
    open();
    EXPECT_EQ(toy().CautionDisplay.get(), &bar());
    EXPECT_EQ(toy().SliderPanel.get(), object("Canvas/Panel"));
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FLOAT_EQ(toy().ResetTime, 4);
    frames(30);
    EXPECT_FLOAT_EQ(bar().fillAmount(), 1);
    EXPECT_FLOAT_EQ(object("Block")->transform().position().y, 0) << "nothing touched it";
}

TEST_F(BreakToy, ATouchLiftsItRedAgainstTheBarWhichTurnsRedInTheLastSecondAndGreenWithARefillOnArrival) {
    open();
    toy_test::InfoLog log;
    touch();
    EXPECT_TRUE(log.contains("MoveUp"));
    EXPECT_EQ(blockColour(), engine::Color::red());
    EXPECT_TRUE(shown("Canvas/Panel"));
    // After one second at speed 1 the block is one unit up, and 3 of the 4 seconds are left, which
    // fills the bar to 0.75.
    frames(60);
    EXPECT_NEAR(object("Block")->transform().position().y, 1.0f, 2 * kFrame);
    EXPECT_NEAR(bar().fillAmount(), 0.75f, 0.01f);
    EXPECT_NE(bar().color, engine::Color::red());

    ASSERT_TRUE(until([&] { return toy().timer < 1; }));
    // One more frame lets the bar take its colour from the timer that has just gone below 1.
    frames();
    EXPECT_EQ(bar().color, engine::Color::red()) << "the last second";
    // moveUp also goes false when the time runs out, so the check of LevelFAil that follows is
    // what tells an arrival from a failure.
    ASSERT_TRUE(until([&] { return !toy().moveUp; }));
    EXPECT_FALSE(toy().LevelFAil);
    EXPECT_FLOAT_EQ(toy().timer, toy().ResetTime) << "arrived with about half a second left: refilled to the full length";
    EXPECT_EQ(bar().color, engine::Color::green());
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(toy().StartTimer);
    EXPECT_EQ(blockColour(), kBlue);
    frames();
    EXPECT_FLOAT_EQ(bar().fillAmount(), 1);
    // Arrival does not mean reaching the target's exact height: 3.5 s at speed 1 brings the block
    // about 3.5 units up, one short of 4.5.
    EXPECT_GT(object("Block")->transform().position().y, height - 1);
}

TEST_F(BreakToy, ASecondTouchWhileLiftingKeepsTheCountdownRunning) {
    open();
    touch();
    frames(60);
    // A touch that restarted the countdown would put the timer back near 4, above the value kept
    // here.
    const float left = toy().timer;
    touch();
    frames();
    EXPECT_LT(toy().timer, left);
    EXPECT_EQ(blockColour(), engine::Color::red());
}

TEST_F(BreakToy, RunningOutDropsItAndTheFailPanelShowsOnce2Point1SecondsLater) {
    // At this speed the block climbs only about 0.4 units in the 4 seconds, far from its target,
    // so the countdown must run out first.
    speed = 0.1f;
    open();
    touch();
    ASSERT_TRUE(until([&] { return toy().timer < 0; }));
    const double ranOut = now();
    frames();
    EXPECT_TRUE(toy().LevelFAil);
    EXPECT_FALSE(toy().moveUp);
    EXPECT_FALSE(component<engine::Rigidbody>("Block").isKinematic) << "it drops";
    const float dropFrom = object("Block")->transform().position().y;

    // The failure comes in two steps: the in-game part goes at 2.0 s and the fail panel comes at
    // 2.1 s. The tolerance of three frames is 0.05 s, half the gap between them, so the two
    // moments cannot be mixed up.
    ASSERT_TRUE(until([&] { return !shown("Canvas/InGame"); }));
    EXPECT_FALSE(shown("Canvas/Panel"));
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_NEAR(now() - ranOut, 2.0, 3 * kFrame);
    ASSERT_TRUE(until([&] { return shown("Canvas/Fail"); }));
    EXPECT_NEAR(now() - ranOut, 2.1, 3 * kFrame);
    EXPECT_LT(object("Block")->transform().position().y, dropFrom - 1);

    // Failed for good: the sequence does not come again, and a new touch does not lift it.
    object("Canvas/Fail")->setActive(false);
    touch();
    // Longer than the 2.1 s of the sequence, so a second run would have shown the panel again.
    seconds(3);
    EXPECT_FALSE(shown("Canvas/Fail"));
    EXPECT_TRUE(toy().LevelFAil);
    EXPECT_FALSE(toy().moveUp);
}

}  // namespace
