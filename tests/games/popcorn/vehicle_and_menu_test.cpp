// The vehicle and its character, the sound player, the random background and the popcorn
// game's own menu.
#include <set>

#include "games/popcorn/bg_change.h"
#include "games/popcorn/sound_manager.h"
#include "games/popcorn/vehicle.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/sprite.h"
#include "platform/services/browser.h"
#include "platform/ui/image.h"
#include "tests/games/popcorn/popcorn_fixture.h"

using games::popcorn::Vehicle;
using popcorn_test::PopcornFixture;

namespace {

// The load holds one body directly under Load and one a level deeper, so the freeze has to reach
// both depths. The Animator on Vehicle itself is separate from the one on Figure, which lets a
// test see the first switched off while the second goes on changing state.
constexpr const char* kVehicle = R"(
object "Character" { object "Figure" { Animator { controller = "anims/character.json" } } }
object "Vehicle" {
    position = (1, 0, 0)
    Vehicle { speedofvehicle = 2  speedwheel = 1  Chracter = @Character }
    Animator { controller = "anims/character.json" }
    object "Body" { }
    object "Sign" { }
    object "Wheels" { object "W0" { }  object "W1" { }  object "W2" { } }
    object "Load" {
        Shape { }
        object "Piece" { position = (0, 1, 0)  Rigidbody { }  SphereCollider { radius = 0.1 } }
        object "Heap" { object "Deeper" { position = (0.5, 1, 0)  Rigidbody { }  SphereCollider { radius = 0.1 } } }
    }
}
)";

// Gravity is off so that the loose load stays in place until a test moves the vehicle. The level
// flow scene supplies the sound player, and the frame run here means each test starts with the
// idle timer already set.
struct VehicleTest : PopcornFixture {
    void SetUp() override {
        open(std::string(popcorn_test::kLevelFlow) + kVehicle, "gravity = (0, 0, 0)");
        frames();
    }
    Vehicle& vehicle() { return *find("Vehicle")->getComponent<Vehicle>(); }
    const std::string& mood() { return find("Character/Figure")->getComponent<engine::Animator>()->currentState(); }
};

}  // namespace

TEST_F(VehicleTest, TheCharacterPicksAnIdleMoveEveryFourSeconds) {
    EXPECT_TRUE(vehicle().isInvoking("charanimations"));
    std::set<std::string> seen;
    std::string last = mood();
    // At 60 frames a second this is 41 seconds, enough for ten four-second marks. A pick that
    // repeats the current move looks like no change and is skipped, so there can be fewer changes
    // than marks.
    for (int f = 1; f <= 60 * 41; ++f) {
        frames();
        if (mood() == last) continue;
        last = mood();
        seen.insert(last);
        const double t = engine().time().time;
        // This is the distance from t to the nearest multiple of four: 8.02 gives 0.02 and passes,
        // 9.5 gives 9.5 - 8 = 1.5 and fails. The tolerance of 0.05 allows about three frames.
        EXPECT_NEAR(t - 4 * std::round(t / 4), 0, 0.05) << "a change at " << t << " s";
    }
    // The state held before the loop is not recorded, so an entry is here because a change to it
    // was seen. Two different moves are asked for, not all four, since picks may repeat.
    EXPECT_GE(seen.size(), 2u);
    for (const std::string& state : seen)
        EXPECT_TRUE(std::set<std::string>({"idle2", "idle3", "dance1", "dance2"}).count(state)) << state;
}

TEST_F(VehicleTest, TheWinDrivesOffWithTheLoadFrozenAndTheCharacterCelebrating) {
    // The checks before the next frame run straight after this call, so the animator, the timer,
    // the sound and the constraints must all be dealt with inside it, not on a later update.
    vehicle().Myendvehicleanim();
    EXPECT_FALSE(find("Vehicle")->getComponent<engine::Animator>()->enabled());
    EXPECT_FALSE(vehicle().isInvoking("charanimations"));
    EXPECT_EQ(playsOf("sounds/out.wav"), 1);
    for (const char* body : {"Vehicle/Load/Piece", "Vehicle/Load/Heap/Deeper"})
        EXPECT_EQ(find(body)->getComponent<engine::Rigidbody>()->constraints, engine::RigidbodyConstraints::FreezeAll) << body;
    frames();
    EXPECT_TRUE(mood() == "rotate" || mood() == "gangamstyle") << mood();

    seconds(1.0f);
    const engine::Quat wheel = find("Vehicle/Wheels/W2")->transform().localRotation();
    // Measuring the angle between the rotations avoids Euler wrap-around, where -100 and 260
    // degrees are the same pose.
    EXPECT_LT(engine::Quat::angle(wheel, engine::Quat::euler(0, 0, -100)), 0.5f);
    EXPECT_EQ(find("Vehicle/Wheels/W1")->transform().localRotation(), engine::Quat::identity()) << "one wheel turns";
    // With the frame and the second above, this comes to just over 2.1 seconds. By then the
    // vehicle has gone from x = 1 to -8, and Piece, at local x = 0, must share that x although its
    // body is frozen.
    seconds(1.1f);
    const engine::Vec3 at = find("Vehicle")->transform().position();
    EXPECT_NEAR(at.x, -8, 1e-3f);
    EXPECT_NEAR(at.y, 0, 1e-3f);
    EXPECT_NEAR(find("Vehicle/Load/Piece")->transform().position().x, -8, 1e-3f) << "the load rides along";
}

TEST_F(VehicleTest, TheFailStopsTheIdleMovesForASadWalk) {
    vehicle().sadanimation();
    frames();
    EXPECT_EQ(mood(), "sadwalk");
    EXPECT_FALSE(vehicle().isInvoking("charanimations"));
    // Five seconds is longer than the gap between idle moves, so a timer left running would have
    // replaced the sad walk by now.
    seconds(5);
    EXPECT_EQ(mood(), "sadwalk");
}

TEST_F(PopcornFixture, TheSoundPlayerPlaysEachClipOnceOnTheEffectsSource) {
    open(popcorn_test::kLevelFlow);
    auto& sounds = *games::popcorn::soundmanager_PopCorn::Instance_;  // registered when created
    frames();
    EXPECT_FLOAT_EQ(find("SoundManager/Music")->getComponent<engine::AudioSource>()->volume(), 0.041f);
    // With the first frame this reaches about 0.47 s, and the 0.1 s further down takes it to about
    // 0.57 s, so the two checks bracket the moment the clip starts.
    seconds(0.45f);
    EXPECT_EQ(playsOf("sounds/come.wav"), 0);
    seconds(0.1f);
    EXPECT_EQ(playsOf("sounds/come.wav"), 1) << "the vehicle comes half a second in";

    sounds.playvehiclecomesound();
    sounds.playvehicleoutsound();
    sounds.playlevelcompletesound();
    sounds.playlevelfailsound();
    sounds.playpopcreatesound();
    for (const char* clip : {"sounds/come.wav", "sounds/out.wav", "sounds/win.wav", "sounds/fail.wav", "sounds/pop.wav"})
        EXPECT_EQ(playsOf(clip), std::string(clip) == "sounds/come.wav" ? 2 : 1) << clip;
}

TEST_F(PopcornFixture, TheBackgroundShowsOneOfItsPictures) {
    // Empty has no tags, so it covers a pick from an empty list, which must leave the sprite
    // unset.
    open(R"(
object "Back" { Image { }  BGChange { BGiMG = @Back  tags = ["sprites/a.png", "sprites/b.png"] } }
object "Empty" { Image { }  BGChange { BGiMG = @Empty } }
)");
    frames();
    const auto& picture = find("Back")->getComponent<engine::UiImage>()->sprite;
    const auto& choices = find("Back")->getComponent<games::popcorn::BGChange>()->tags;
    // Without this, a null sprite could equal a null entry in the choices and still pass.
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture == choices[0] || picture == choices[1]);
    EXPECT_EQ(find("Empty")->getComponent<engine::UiImage>()->sprite, nullptr);
}

TEST_F(PopcornFixture, ThePopcornMenuFliesThePlayButtonDrivesOffAndOpensBuildIndexOne) {
    // With autoPlay off, a tween found playing later was started by the button press.
    open(R"(
object "Menu" { MainMenu_PopCorn { vehicle = @Car  Speedofvehicle = 1  Playbutton = @Play } }
object "Car" { position = (2, 0, 0)  Animator { controller = "anims/character.json" } }
object "Play" { TweenAnimation { id = "movingUp"  kind = MoveY  to = (3, 0, 0)  duration = 0.5  autoPlay = false } }
)");
    frames();
    engine::callOperation(*find("Menu")->components().front(), "OnPlayButtonPress");
    frames();
    EXPECT_TRUE(find("Play")->getComponent<engine::TweenAnimation>()->tween().isPlaying());
    EXPECT_FALSE(find("Car")->getComponent<engine::Animator>()->enabled());
    // The car arrives before the scene changes: about 1.1 s after the press it is at -6 with Level
    // still active, and half a second later index 1 is open.
    seconds(1.1f);
    EXPECT_NEAR(find("Car")->transform().position().x, -6, 1e-3f);
    EXPECT_EQ(engine().scenes().activeName(), "Level");
    seconds(0.5f);
    EXPECT_EQ(engine().scenes().activeIndex(), 1) << "\"loadformleft\" is never written: index 1";

    open(R"(object "Menu" { MainMenu_PopCorn { } })");
    engine::callOperation(*find("Menu")->components().front(), "PP");
    EXPECT_EQ(engine().service<engine::Browser>()->requested(), std::vector<std::string>{"https://popcorn.example.com/privacy"});
}
