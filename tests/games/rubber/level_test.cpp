// The level manager: the level type from the scene's name, the spin, and the decision table
// with its delays for every type, decided once.
#include "games/rubber/collect_the_balls.h"
#include "games/rubber/special_level.h"
#include "games/rubber/special_level_ui.h"
#include "platform/anim/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;
using engine::Vec3;
using games::rubber::CollectTheBalls;
using games::rubber::SpecialLevel;

namespace {

TEST(LevelType, TheFirstMarkFoundInTheSceneNameDecides) {
    // The marks are tried in a fixed order, wherever they stand in the name: "SLB then SLN" gives
    // Numbers although SLB comes first. In "SLMSLB" the two marks share an S, and SLMS wins over
    // SLB. Case matters, and a name without a mark, even an empty one, is Normal.
    const std::pair<const char*, LevelType> cases[] = {
        {"RC1", LevelType::Normal},
        {"RC SLN", LevelType::Numbers},
        {"RC SLMS", LevelType::ShapesIdentifier},
        {"RC SLB", LevelType::Balls},
        {"SLB then SLN", LevelType::Numbers},
        {"SLMSLB", LevelType::ShapesIdentifier},
        {"rc sln", LevelType::Normal},
        {"", LevelType::Normal},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(LevelManager_RubberCut::levelTypeOf(name), type) << name;
}

// The tests set the scene text fields first, because start() writes the scene from them. Most then
// call checkForLevelComplete() themselves, so that the moment of the decision is known and the
// panel delays can be measured from it.
struct LevelTest : RubberFixture {
    bool effectsPlayed() {
        return findAny("Effects/Confetti")->getComponent<engine::ParticleSystem>()->isPlaying() &&
               findAny("Effects/Blast")->getComponent<engine::ParticleSystem>()->isPlaying();
    }
    // The fixture's scene has the Animator disabled, so finding it enabled means the level turned
    // it on.
    bool animatorOn() { return findAny("Object")->getComponent<engine::Animator>()->enabled(); }
    // Runs up to just before `delay` and checks that neither panel shows yet.
    void before(float delay) {
        seconds(delay - 0.05f);
        EXPECT_FALSE(shown("Canvas/Complete"));
        EXPECT_FALSE(shown("Canvas/Fail"));
        // Steps over the deadline, so the caller can check the panel straight away. For a delay of
        // 2 s this is 117 frames, then 6 more: 2.05 s in all.
        seconds(0.1f);
    }
    // A special level's two registries, each over its own band.
    void specialLevel() {
        // Assigned rather than appended, so that a test may call this before each of several
        // starts. Each registry gets a single band, and switching that band off empties it.
        objectChildren = bandObject("Right", "Vertical", 5) + bandObject("Wrong", "Vertical", 6);
        extraObjects = R"(
object "Correct" { BandManager { bands = [@Object/Right] } }
object "Incorrect" { BandManager { bands = [@Object/Wrong] } }
object "Special" { SpecialLevel { correctBandManager = @Correct  wrongBandManager = @Incorrect } }
)";
    }
    BandManager& registry(const char* name) { return *findAny(name)->getComponent<BandManager>(); }
};

TEST_F(LevelTest, TheTypeAndTheObjectsPoseAreTakenWhenTheManagerIsCreated) {
    levelManagerFields = "rotateIt = true";
    objectRotation = "(0, 30, 0)";
    // The arm lies on the object's up axis, so a spin about that axis leaves it in place while any
    // other spin would move it.
    objectChildren = "    object \"Arm\" { position = (0, 1, 0) }\n";
    start("RC SLMS");
    EXPECT_EQ(level().thisLevelType, LevelType::ShapesIdentifier);
    EXPECT_NEAR(level().defaultRot.y, 30, 1e-3f) << "the pose the object had in the scene";
    // Turned on its side, it spins about its own up axis, not the world's.
    engine::Transform& obj = findAny("Object")->transform();
    obj.setEulerAngles({0, 0, 90});  // its up axis now points along -x
    seconds(1);
    const Vec3 arm = findAny("Object/Arm")->transform().position();
    // 25 degrees a second about the object's own up axis: the arm (along that axis) stays put.
    EXPECT_NEAR(arm.x, -1, 1e-3f);
    EXPECT_NEAR(obj.eulerAngles().z, 90, 0.5f);
    // The object's x axis points along +y before the spin and swings towards -z. After 25 degrees
    // it is about (0, 0.91, -0.42), from which atan2(0.42, 0.91) gives back 25.
    const Vec3 side = obj.rotation() * Vec3{1, 0, 0};
    EXPECT_NEAR(std::atan2(-side.z, side.y) * engine::kRad2Deg, 25, 1.0f) << "25 degrees in one second";

    findAny("Object")->setActive(false);
    const engine::Quat held = obj.rotation();
    seconds(0.5f);
    EXPECT_EQ(obj.rotation(), held) << "no spin while hidden";
}

TEST_F(LevelTest, ANormalLevelIsWonWhenNoBandIsLeft) {
    objectChildren = bandObject("Band", "Vertical", 5);
    objectRotation = "(0, 30, 0)";
    start();
    level().checkForLevelComplete();
    EXPECT_FALSE(level().stopIt) << "a band is left";

    // Moved off the scene's 30 degrees, so that the turn back at the win can be seen.
    findAny("Object")->transform().setEulerAngles({0, 40, 0});
    // Only the registry is emptied; the band object itself stays active. The win therefore rests
    // on the list and not on what the scene still shows.
    bands().bands.clear();
    frames();
    level().checkForLevelComplete();
    EXPECT_TRUE(level().stopIt);
    EXPECT_NEAR(findAny("Object")->transform().eulerAngles().y, 30, 1e-3f) << "turned back to its pose in the scene";
    EXPECT_TRUE(animatorOn());
    EXPECT_TRUE(effectsPlayed());
    before(LevelManager_RubberCut::kWinDelay);
    EXPECT_TRUE(shown("Canvas/Complete"));
    EXPECT_FALSE(shown("Canvas/In Game"));
}

TEST_F(LevelTest, SpecialLevelsWeighTheRightBandsAgainstTheWrongOnes) {
    struct Case {
        const char* scene;
        bool rightCut, wrongCut;
        bool wins, loses;
        float delay;
    };
    // With both registries cut the level is won, so the right bands outweigh the wrong ones. With
    // neither cut nothing is decided, and the delay only says how long to watch for a panel.
    // Shapes levels fail after 0.75 s but win after 1.5 s.
    const Case cases[] = {
        {"RC SLN", true, false, true, false, 2.0f},  {"RC SLN", false, true, false, true, 2.0f},
        {"RC SLN", true, true, true, false, 2.0f},   {"RC SLN", false, false, false, false, 2.0f},
        {"RC SLMS", true, false, true, false, 1.5f}, {"RC SLMS", false, true, false, true, 0.75f},
        {"RC SLMS", true, true, true, false, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + (c.rightCut ? " right cut" : "") + (c.wrongCut ? " wrong cut" : ""));
        specialLevel();
        start(c.scene);
        findAny("Object")->transform().setEulerAngles({0, 40, 0});
        if (c.rightCut) findAny("Object/Right")->setActive(false);
        if (c.wrongCut) findAny("Object/Wrong")->setActive(false);
        // The registry trails bands switched off from outside: the first frame drops the band from
        // the list, and the second brings the total down.
        frames(2);
        level().checkForLevelComplete();
        EXPECT_EQ(level().stopIt, c.wins || c.loses);
        EXPECT_EQ(animatorOn(), c.wins);
        EXPECT_EQ(effectsPlayed(), c.wins);
        EXPECT_NEAR(findAny("Object")->transform().eulerAngles().y, 40, 1e-3f) << "special levels keep the pose";
        before(c.delay);
        EXPECT_EQ(shown("Canvas/Complete"), c.wins);
        EXPECT_EQ(shown("Canvas/Fail"), c.loses);
    }
}

TEST_F(LevelTest, ADecidedLevelIgnoresLaterChecks) {
    specialLevel();
    start("RC SLN");
    findAny("Object/Right")->setActive(false);
    frames(2);
    level().checkForLevelComplete();
    findAny("Object/Wrong")->setActive(false);
    frames(2);
    level().checkForLevelComplete();
    // Longer than the 2 s delay of either outcome in a numbers level, so a panel scheduled by the
    // second check would show by now.
    seconds(3);
    EXPECT_TRUE(shown("Canvas/Complete"));
    EXPECT_FALSE(shown("Canvas/Fail"));
}

struct BallLevelTest : LevelTest {
    void SetUp() override {
        LevelTest::SetUp();
        // The balls, bomb and stone stand from x = 30 outwards, away from the tin, so that entries
        // come from enter() and not from physics. The stone has no tag, which makes it the object
        // the tin must ignore.
        extraObjects = R"(
object "Tin" { BoxCollider { isTrigger = true }  CollectTheBalls { bombblast = @Tin/Blast }
    object "Blast" { ParticleSystem { playOnAwake = false  loop = false  burstCount = 3  emissionRate = 0 } } }
object "Ball A" { tag = "Ball"  position = (30, 0, 0)  SphereCollider { } }
object "Ball B" { tag = "Ball"  position = (32, 0, 0)  SphereCollider { } }
object "Bomb" { tag = "Bomb"  position = (34, 0, 0)  SphereCollider { } }
object "Stone" { position = (36, 0, 0)  SphereCollider { } }
object "Display" { SpecialLevel_UI { ballsCount = @Display/Count }  object "Count" { Text { } } }
)";
    }
    CollectTheBalls& tin() { return *CollectTheBalls::instance; }
    // Calls the trigger handler directly, so one object can enter repeatedly without ever leaving.
    void enter(const char* name) { tin().onTriggerEnter(*findAny(name)->getComponent<engine::Collider>()); }
};

TEST_F(BallLevelTest, TheTinCountsBallEntriesAndGoesOffOnABomb) {
    start("RC SLB");
    // The scene gives the tin no list of balls; it ends up with the two objects tagged "Ball",
    // without the bomb or the stone.
    EXPECT_EQ(tin().balls.size(), 2u);
    EXPECT_EQ(text("Display/Count"), "0/2");
    enter("Stone");
    EXPECT_EQ(tin().ballReachedTin, 0);
    EXPECT_FALSE(level().isInvoking("checkForLevelComplete"));
    enter("Ball A");
    EXPECT_EQ(text("Display/Count"), "1/2");
    // Past the 1.5 s between an entry and its check, so the check has run and found 1 of 2.
    seconds(1.6f);
    EXPECT_FALSE(level().stopIt) << "one of two";
    // The same ball again counts again: the count reaches the number of balls, which wins.
    enter("Ball A");
    EXPECT_EQ(text("Display/Count"), "2/2");
    seconds(1.45f);
    EXPECT_FALSE(level().stopIt) << "checked 1.5 s after the entry";
    seconds(0.1f);
    EXPECT_TRUE(level().stopIt);
    EXPECT_TRUE(effectsPlayed());
    EXPECT_FALSE(animatorOn()) << "ball levels play no animation";
    seconds(2);
    EXPECT_TRUE(shown("Canvas/Complete"));
}

TEST_F(BallLevelTest, ABombLosesAndAnOvershootNeverWins) {
    start("RC SLB");
    // All three entries fall in the same frame, so each of their checks sees a count of 3.
    for (int i = 0; i < 3; ++i) enter("Ball B");
    seconds(1.6f);
    EXPECT_FALSE(level().stopIt) << "3 entries of 2 balls is not equal";
    enter("Bomb");
    EXPECT_TRUE(tin().bombBlast);
    EXPECT_TRUE(findAny("Tin/Blast")->getComponent<engine::ParticleSystem>()->isPlaying());
    // A bomb is checked 1 s after its entry, sooner than a ball's 1.5 s. The two waits stop just
    // before and just after that moment.
    seconds(0.95f);
    EXPECT_FALSE(level().stopIt);
    seconds(0.1f);
    EXPECT_TRUE(level().stopIt);
    seconds(1.85f);  // 2 s after the decision, 3 s after the bomb
    EXPECT_FALSE(shown("Canvas/Fail"));
    seconds(0.15f);
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_FALSE(shown("Canvas/Complete"));
}

// All the balls in and a bomb gone off when one check runs: both outcomes are scheduled.
TEST_F(BallLevelTest, AllBallsAndABombAtOneCheckScheduleBoth) {
    start("RC SLB");
    enter("Ball A");
    enter("Ball B");
    enter("Bomb");
    // Read before any check has run, so the later comparison catches whatever the win pays.
    const int coins = store().GetInt("TotalCoins", 0);
    // The bomb's check runs at 1 s, ahead of the balls' at 1.5 s, and already finds the count at 2
    // of 2 as well as the bomb gone off.
    seconds(1.1f);  // the bomb's check
    EXPECT_TRUE(level().stopIt);
    EXPECT_TRUE(effectsPlayed());
    seconds(2);
    EXPECT_TRUE(shown("Canvas/Complete"));
    EXPECT_TRUE(shown("Canvas/Fail"));
    EXPECT_EQ(store().GetInt("TotalCoins", 0), coins + 100) << "the balls' checks come after the decision: paid once";
    // The balls' checks ran at 1.5 s, so a second win with its 2 s delay would fall at 3.5 s,
    // after the comparison above. Waiting until about 5.1 s covers it.
    seconds(2);
    EXPECT_EQ(store().GetInt("TotalCoins", 0), coins + 100);
}

}  // namespace
