// The cutter: input only in the game, the climb, the contact table (pipe sizes, obstacles,
// props, finish), breaking and reviving with its protection; the break effect and the camera.
#include "games/pipe/break_effect.h"
#include "games/pipe/camera_follow.h"
#include "games/pipe/camera_shake.h"
#include "games/pipe/prop_line.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "shell/keys.h"
#include "tests/games/pipe/pipe_fixture.h"

using namespace pipe_test;
using DeathCause = PlayerControllerPipe::DeathCause;

namespace {

// The group stands 200 above the origin, far from the cutter's start at -50, so contacts happen
// when a test passes a volume to onTriggerEnter and not by flying into one.
const char* kHazards = R"(
object "Hazards" {
    position = (0, 200, 0)
    object "Obstacle" { tag = "Obstacle"  BoxCollider { isTrigger = true } }
    object "Inverse" { tag = "Inverse Obstacle"  BoxCollider { isTrigger = true } }
    object "Finish" { tag = "Finish"  BoxCollider { isTrigger = true } }
    object "Plain" { BoxCollider { isTrigger = true } }
})";

}  // namespace

TEST_F(PipeFixture, ThePointerCutsOnlyDuringTheGame) {
    start();
    auto* anim = engine().find("Cutter/Body")->getComponent<engine::Animator>();
    session->input().pointerDown({270, 480});
    frames();
    EXPECT_FALSE(cutter().isCutting) << "the menu ignores the pointer";
    // Released before the game starts, so the cut that follows comes from a new press and not from
    // one held over from the menu.
    session->input().pointerUp({270, 480});
    frames();
    play();
    session->input().pointerDown({270, 480});
    frames();
    EXPECT_TRUE(cutter().isCutting);
    EXPECT_TRUE(anim->getBool("Cut"));
    session->input().pointerUp({270, 480});
    frames();
    EXPECT_FALSE(cutter().isCutting);
    EXPECT_FALSE(anim->getBool("Cut"));
}

TEST_F(PipeFixture, TheCutterClimbsUnlessBroken) {
    start();
    cutter().speed = 10;
    const float y0 = cutter().transform().position().y;
    frames(30);  // half a second, in the menu
    // Speed 10 for half a second is 5 units. One frame is worth about 0.17, so the tolerance
    // allows for one frame more or less.
    EXPECT_NEAR(cutter().transform().position().y - y0, 5.0f, 0.25f);
    play();
    cutter().Breake(DeathCause::Obstacle);
    const float y1 = cutter().transform().position().y;
    frames(30);
    EXPECT_NEAR(cutter().transform().position().y, y1, 1e-4f);
}

// Entering a wider block while cutting breaks the cutter; otherwise it takes the block's size
// and the block's volume is switched off so that the block counts once.
TEST_F(PipeFixture, PipeEntriesResizeOrBreakTheCutter) {
    struct Case {
        const char* block;
        int sizeBefore;
        bool cutting;
        bool breaks;
        int sizeAfter;
    };
    // Small, medium and big blocks have sizes 1, 2 and 3. Cutting into medium from 0 breaks, as 2
    // is more than 0, and the size stays 0. Big from 3 is not wider and passes, and small from 3
    // shrinks the cutter to 1. Without cutting, even a wider block just sets the size.
    const Case cases[] = {
        {"templates/medium.tpl", 0, true, true, 0},  {"templates/medium.tpl", 0, false, false, 2},
        {"templates/medium.tpl", 2, true, false, 2}, {"templates/big.tpl", 3, true, false, 3},
        {"templates/big.tpl", 2, true, true, 2},     {"templates/big.tpl", 2, false, false, 3},
        {"templates/small.tpl", 3, true, false, 1},  {"templates/small.tpl", 0, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " from size " + std::to_string(c.sizeBefore) + (c.cutting ? ", cutting" : ""));
        start();
        play();
        // Size and cutting state are set directly in place of play, so each row tests the contact
        // rule alone.
        cutter().mySize = c.sizeBefore;
        cutter().isCutting = c.cutting;
        engine::Collider& entry = entryOf(spawn(c.block));
        cutter().onTriggerEnter(entry);
        EXPECT_EQ(cutter().isBroken, c.breaks);
        EXPECT_EQ(cutter().mySize, c.sizeAfter);
        EXPECT_EQ(entry.enabled(), c.breaks) << "switched off unless it broke the cutter";
        if (c.breaks) {
            EXPECT_EQ(cutter().deathCause, DeathCause::Pipe);
            EXPECT_EQ(manager().CurrentGameState(), GameState::GameOver);
        } else {
            // The animator gets the new size as well, so the visible cutter matches mySize.
            EXPECT_EQ(engine().find("Cutter/Body")->getComponent<engine::Animator>()->getInteger("SizeID"), c.sizeAfter);
        }
    }
}

TEST_F(PipeFixture, ObstaclesBreakTheCutterMetTheWrongWay) {
    struct Case {
        const char* hazard;
        bool cutting;
        bool protectedNow;
        bool breaks;
    };
    // An obstacle breaks a cutter that is cutting, an inverse one breaks a cutter that is not.
    // Protection lets both pass, and a volume without a tag does nothing even while cutting.
    const Case cases[] = {
        {"Hazards/Obstacle", true, false, true}, {"Hazards/Obstacle", false, false, false},
        {"Hazards/Inverse", false, false, true}, {"Hazards/Inverse", true, false, false},
        {"Hazards/Obstacle", true, true, false}, {"Hazards/Inverse", false, true, false},
        {"Hazards/Plain", true, false, false},
    };
    // Has to be set before start, which builds the scene with these objects; it then serves every
    // row.
    extraObjects = kHazards;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hazard) + (c.cutting ? " cutting" : " not cutting") + (c.protectedNow ? ", protected" : ""));
        start();
        play();
        cutter().isCutting = c.cutting;
        cutter().isInvulnerable = c.protectedNow;
        cutter().onTriggerEnter(volume(c.hazard));
        EXPECT_EQ(cutter().isBroken, c.breaks);
        if (!c.breaks) continue;
        EXPECT_EQ(cutter().deathCause, DeathCause::Obstacle);
        EXPECT_FALSE(engine().find("Cutter/Body")) << "the visible cutter is hidden";
        // The effect is a copy of its own, so it stays visible although the cutter's body has been
        // hidden.
        EXPECT_NE(engine().find("Break(Clone)"), nullptr);
        EXPECT_EQ(manager().Bonus(), 0);
        EXPECT_FALSE(manager().playerWon);
        EXPECT_EQ(manager().CurrentGameState(), GameState::GameOver);
    }
}

TEST_F(PipeFixture, TheFinishWinsOnceAndSpeedsTheCutterUp) {
    extraObjects = kHazards;
    start();
    play();
    cutter().speed = 10;
    cutter().onTriggerEnter(volume("Hazards/Finish"));
    EXPECT_EQ(manager().CurrentGameState(), GameState::GameOver);
    EXPECT_TRUE(manager().playerWon);
    EXPECT_EQ(cutter().speed, 50);
    cutter().onTriggerEnter(volume("Hazards/Finish"));
    // Each contact multiplies the speed by five: 10 becomes 50, then 250.
    EXPECT_EQ(cutter().speed, 250) << "the speed-up comes at every finish contact";
    // A second win would have raised the stored level to 3.
    EXPECT_EQ(store().GetInt(shell::keys::level, 0), 2) << "but the level is won once";

    cutter().Breake(DeathCause::Obstacle);  // a broken cutter ignores every contact
    cutter().onTriggerEnter(volume("Hazards/Finish"));
    EXPECT_EQ(cutter().speed, 250);
}

TEST_F(PipeFixture, APropLineMetNotCuttingStaysUncut) {
    start();
    play();
    engine::GameObject* block = spawn("templates/small.tpl");
    engine::Collider& line = *block->findChild("Line")->getComponent<engine::Collider>();
    auto* prop = block->findChild("Line")->getComponent<games::pipe::PropLine>()->propsList[0].get();
    cutter().onTriggerEnter(line);
    // Passing without cutting must not use the line up: the same volume still scores at the second
    // contact.
    EXPECT_EQ(manager().Score(), 0);
    EXPECT_TRUE(prop->isKinematic);
    cutter().isCutting = true;
    cutter().onTriggerEnter(line);
    EXPECT_EQ(manager().Score(), 1);
    // The prop is held in place while kinematic; cutting the line hands it over to physics.
    EXPECT_FALSE(prop->isKinematic);
}

// A revive protects from obstacles for one second, not from the pipe size test; after a break
// at a pipe entry the next entry does not extend the track a second time.
TEST_F(PipeFixture, ReviveProtectsForOneSecond) {
    extraObjects = kHazards;
    start();
    play();
    cutter().isCutting = true;
    cutter().Breake(DeathCause::Obstacle);
    manager().Revive();
    EXPECT_FALSE(cutter().isBroken);
    EXPECT_FALSE(cutter().isCutting) << "the pointer must be pressed again";
    EXPECT_NE(engine().find("Cutter/Body"), nullptr);
    cutter().isCutting = true;
    cutter().onTriggerEnter(volume("Hazards/Obstacle"));
    EXPECT_FALSE(cutter().isBroken);
    // 58 frames are about 0.97 s, inside the protected second. The four that follow make 62
    // frames, about 1.03 s, and the same obstacle breaks the cutter again.
    frames(58);
    cutter().onTriggerEnter(volume("Hazards/Obstacle"));
    EXPECT_FALSE(cutter().isBroken) << "still within the second";
    frames(4);
    cutter().onTriggerEnter(volume("Hazards/Obstacle"));
    EXPECT_TRUE(cutter().isBroken);

    manager().Revive();
    // The cutter has just been revived and is protected, but size 1 cutting into a block of size 3
    // is judged by width alone.
    cutter().mySize = 1;
    cutter().isCutting = true;
    cutter().onTriggerEnter(entryOf(spawn("templates/big.tpl")));
    EXPECT_TRUE(cutter().isBroken) << "protection does not cover a wider pipe";
}

TEST_F(PipeFixture, AfterABreakAtAPipeTheNextEntryDoesNotExtendTheTrack) {
    for (DeathCause cause : {DeathCause::Pipe, DeathCause::Obstacle}) {
        start();
        play();
        // Clears the allowance for the first entries. Otherwise the entry below would be ignored
        // for that reason, and both causes would look alike.
        cutter().ignorePipes = 0;
        cutter().Breake(cause);
        manager().Revive();
        const float next = generator().lastSpawnPoint.y;
        cutter().onTriggerEnter(entryOf(spawn("templates/small.tpl")));
        // After a break at a pipe the next entry is skipped and the spawn point stays. After an
        // obstacle the entry counts as usual and moves it on by 10.
        EXPECT_EQ(generator().lastSpawnPoint.y, cause == DeathCause::Pipe ? next : next + 10);
    }
}

TEST_F(PipeFixture, TheFirstTwoEntriesDoNotExtendTheTrack) {
    start();
    const float next = generator().lastSpawnPoint.y;
    // Entries one and two use up the allowance, and the third extends the track by one stretch of
    // 10.
    for (int i = 0; i < 3; ++i) cutter().onTriggerEnter(entryOf(spawn("templates/small.tpl")));
    EXPECT_EQ(generator().lastSpawnPoint.y, next + 10);
}

TEST_F(PipeFixture, ABreakEffectShakesTheCameraAndGoes) {
    extraObjects = R"(
object "Rig" {
    CameraShake { camTransform = @Rig/Camera }
    object "Camera" { position = (1, 2, 3) }
})";
    start();
    engine::GameObject* effect = spawn("templates/break.tpl");  // no pieces
    // A handle is used because the object will be destroyed; it can be asked whether its target is
    // gone, which a plain pointer cannot.
    engine::Handle<engine::GameObject> alive = effect;
    frames();
    auto* shake = games::pipe::CameraShake::Instance();
    // The effect sets a shake of two seconds, and the one frame that has run has already taken
    // 1/60 off it.
    EXPECT_NEAR(shake->shakeDuration, 2.0f - 1.0f / 60, 1e-3f);
    frames(60);
    // After 61 frames about one second of shaking is left, so the camera must be away from its
    // resting place.
    EXPECT_NE(engine().find("Rig/Camera")->transform().localPosition(), (engine::Vec3{1, 2, 3}));
    // Makes 131 frames in all, about 2.18 s, so the shake has run out while the effect still
    // exists.
    frames(70);
    EXPECT_EQ(shake->shakeDuration, 0.0f);
    EXPECT_EQ(engine().find("Rig/Camera")->transform().localPosition(), (engine::Vec3{1, 2, 3})) << "back in place";
    EXPECT_FALSE(alive.missing());
    // 131 frames have passed, so this brings the total to 302, two more than the 300 that make
    // five seconds.
    frames(5 * 60 - 131 + 2);
    EXPECT_TRUE(alive.missing()) << "gone five seconds after it was made";
}

TEST_F(PipeFixture, TheCameraFollowsUntilTheGameIsOver) {
    extraObjects = R"(
object "Follower" {
    position = (0, -53, 12)
    CameraFollow { target = @Cutter }
})";
    start();
    auto* follow = engine().findObjectOfType<games::pipe::CameraFollow>();
    // The target starts at (0, -50, 0). Subtracting the follower's (0, -53, 12) gives (0, 3, -12),
    // and adding that to the target puts the camera at (0, -47, -12), on the other side in z from
    // where it was placed.
    EXPECT_EQ(follow->offset, (engine::Vec3{0, 3, -12})) << "the target's position minus its own";
    EXPECT_EQ(follow->transform().position(), (engine::Vec3{0, -47, -12}));
    play();
    cutter().speed = 10;
    frames(30);
    // Copied before the game ends. A camera still following a cutter that climbs at speed 10 would
    // be about 5 units higher after the next 30 frames, far outside the tolerance.
    const engine::Vec3 cutterAt = cutter().transform().position();
    EXPECT_NEAR(follow->transform().position().y, cutterAt.y + 3, 0.2f);
    manager().GameOver(false);
    frames(30);
    EXPECT_NEAR(follow->transform().position().y, cutterAt.y + 3, 0.2f) << "it stays where it was";
}

TEST_F(PipeFixture, CameraPartsWithoutTheirObjectsSayWhat) {
    extraObjects = R"(
object "Lost Follower" { CameraFollow { } }
object "Main Camera" { tag = "MainCamera"  position = (0, 0, -5)  Camera { } }
object "Lost Shake" { CameraShake { } })";
    // The capture has to be in place before start, because both messages are written while the
    // scene starts up.
    engine::LogCapture log;
    start();
    EXPECT_TRUE(log.contains("[CameraFollow] Target not assigned!", engine::LogLevel::Error));
    // Without a target the follower switches itself off, so it does not try to follow in later
    // frames.
    EXPECT_FALSE(engine().findObjectOfType<games::pipe::CameraFollow>()->enabled());
    EXPECT_TRUE(log.contains("[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform.",
                             engine::LogLevel::Warning));
    // The shake, unlike the follower, has something to fall back on and takes the object tagged as
    // the main camera.
    EXPECT_EQ(games::pipe::CameraShake::Instance()->camTransform.get(), engine().find("Main Camera"));
}
