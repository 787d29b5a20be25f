// Tweens at a fixed frame time: end values and durations, eases, pause and rewind, loops,
// delays and targets that go away.
#include <cmath>

#include "platform/anim/tween.h"
#include "platform/anim/tween_animation.h"
#include "platform/core/log.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using anim_test::AnimFixture;
using anim_test::expectNear;

// The table runs each helper through the same one-second script, so a new case only needs a way to
// start the tween, a way to read the value back and the expected end.
TEST_F(AnimFixture, EachHelperReachesItsTargetExactlyOnItsLastFrame) {
    struct Case {
        const char* name;
        TweenHandle (*start)(GameObject&);
        Vec3 (*read)(const GameObject&);
        Vec3 end;
    };
    // The readers mix world position with local scale and angles. The objects here have no parent,
    // so rotateTo, which is read back through local angles, ends on the same numbers as
    // localRotateTo.
    auto pos = [](const GameObject& o) { return o.transform().position(); };
    auto scale = [](const GameObject& o) { return o.transform().localScale(); };
    auto euler = [](const GameObject& o) { return o.transform().localEulerAngles(); };
    // Objects start at (1, 1, 1), so the single-axis cases also show that the other two axes stay
    // put: moveX to 5 must end at (5, 1, 1).
    const Case cases[] = {
        {"moveTo",
         [](GameObject& o) {
             return tween::moveTo(o, {3, -2, 7}, 1, Ease::Linear);
         },
         pos,
         {3, -2, 7}},
        {"moveX", [](GameObject& o) { return tween::moveX(o, 5, 1, Ease::OutBounce); }, pos, {5, 1, 1}},
        {"moveY", [](GameObject& o) { return tween::moveY(o, -4, 1, Ease::InQuad); }, pos, {1, -4, 1}},
        {"scaleTo",
         [](GameObject& o) {
             return tween::scaleTo(o, {2, 3, 4}, 1, Ease::InOutQuad);
         },
         scale,
         {2, 3, 4}},
        {"localRotateTo",
         [](GameObject& o) {
             return tween::localRotateTo(o, {0, 90, 0}, 1, Ease::OutQuad);
         },
         euler,
         {0, 90, 0}},
        {"rotateTo",
         [](GameObject& o) {
             return tween::rotateTo(o, {0, 0, 45}, 1, Ease::OutBack);
         },
         euler,
         {0, 0, 45}},
        {"flash",
         [](GameObject& o) {
             // Flash swings between start and target several times, so this case checks that the
             // last swing ends on the target and not back at the start.
             return tween::moveTo(o, {9, 9, 9}, 1, Ease::Flash);
         },
         pos,
         {9, 9, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = engine->createObject(c.name);
        o->transform().setPosition({1, 1, 1});
        int completed = 0;
        // The callback holds a reference to a counter local to this loop pass, so the tween has to
        // finish before the pass ends. It does, at frame 60.
        TweenHandle h = c.start(*o).onComplete([&] { ++completed; });
        // At 60 frames a second, 59 frames leave a one-second tween one step short. The single
        // frame after that must bring the end value, the callback and the dead handle together.
        frames(59);
        EXPECT_TRUE(h.isPlaying());
        EXPECT_EQ(completed, 0);
        frames(1);
        EXPECT_FALSE(h.isPlaying());
        EXPECT_FALSE(h.valid()) << "a completed tween is gone unless autoKill is off";
        EXPECT_EQ(completed, 1);
        expectNear(c.read(*o), c.end);
        // Extra frames past the end catch a callback that fires twice or a value that drifts after
        // completion.
        frames(5);
        EXPECT_EQ(completed, 1);
        expectNear(c.read(*o), c.end);
    }
}

// With a turned and unevenly scaled parent, a move along world y changes several local coordinates
// at once. A helper that wrote the target straight into the local position would fail here.
TEST_F(AnimFixture, WorldMovesUnderATurnedAndScaledParent) {
    GameObject* parent = engine->createObject("parent");
    parent->transform().setPosition({1, 2, 3});
    parent->transform().setLocalEulerAngles({30, 45, 10});
    parent->transform().setLocalScale({2, 0.5f, 3});
    GameObject* child = engine->createObject("child", parent);
    child->transform().setLocalPosition({0.3f, -1, 2});
    GameObject* grandchild = engine->createObject("grandchild", child);
    tween::moveY(*child, -3, 0.5f, Ease::Linear);  // stepped before the grandchild's, which then lands exactly
    tween::moveTo(*grandchild, {4, 5, 6}, 0.5f, Ease::Linear);
    // Read after the tweens are created but before a frame has run, so this is still the untouched
    // start. World x and z must come back to it while y goes to -3.
    Vec3 childStart = child->transform().position();
    frames(30);
    // The looser tolerance leaves room for rounding on the way through the parent's rotation and
    // scale and back.
    expectNear(child->transform().position(), {childStart.x, -3, childStart.z}, 1e-3f);
    expectNear(grandchild->transform().position(), {4, 5, 6}, 1e-3f);
}

TEST(Ease, CurvesStartAtZeroEndAtOneAndKeepTheirShape) {
    // Walking the enum's name table means an ease added to it is checked at both ends without
    // touching this test. The ends are compared exactly, because tweens are expected to land
    // exactly on their target.
    for (const auto& [name, ease] : EnumNames<Ease>::values) {
        SCOPED_TRACE(name);
        EXPECT_EQ(evaluateEase(ease, 0), 0);
        EXPECT_EQ(evaluateEase(ease, 1), 1);
    }
    EXPECT_NEAR(evaluateEase(Ease::Linear, 0.25f), 0.25f, 1e-6f);
    // In the middle of the run an ease-in lags behind the straight line and an ease-out leads it.
    // The two in-out curves cross it at exactly one half.
    EXPECT_LT(evaluateEase(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(evaluateEase(Ease::OutQuad, 0.5f), 0.5f);
    EXPECT_NEAR(evaluateEase(Ease::InOutQuad, 0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(evaluateEase(Ease::InOutSine, 0.5f), 0.5f, 1e-6f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.8f), 1.0f) << "overshoots before settling";
    // Flash with 3 blinks: at the ends of each fifth it is at one end or the other.
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.2f), 1, 1e-5f);
    // Three blinks make five straight legs, up, down, up, down, up, each a fifth of the time. That
    // puts 1 at 0.2 and 0.6, 0 at 0.4 and 0.8, and the last leg finishes at 1.
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.4f), 0, 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.6f), 1, 1e-5f);
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.8f), 0, 1e-5f);
    // The third argument sets the number of blinks. With one there is a single leg, so the result
    // equals the input.
    EXPECT_NEAR(evaluateEase(Ease::Flash, 0.2f, 1), 0.2f, 1e-5f) << "one blink is a straight rise";
}

TEST_F(AnimFixture, PauseHoldsRewindRestoresRestartReplays) {
    GameObject* o = engine->createObject("o");
    // Without setAutoKill(false) the handle would die on completion, and the rewind and restart
    // below would have nothing to act on.
    TweenHandle h = tween::moveX(*o, 10, 1, Ease::Linear).setAutoKill(false);
    frames(30);
    EXPECT_NEAR(o->transform().position().x, 5, 1e-3f);
    h.pause();
    // Paused frames must not count towards the duration: 30 frames before the pause and 30 after
    // it make up the full second, though 90 have passed.
    frames(30);
    EXPECT_NEAR(o->transform().position().x, 5, 1e-3f);
    EXPECT_FALSE(h.isPlaying());
    h.play();
    frames(30);
    EXPECT_EQ(o->transform().position().x, 10);
    EXPECT_TRUE(h.isComplete());
    EXPECT_TRUE(h.valid());

    // Rewinding writes the start value at once, with no frame in between, and leaves the tween
    // stopped until it is played or restarted.
    h.rewind();
    EXPECT_EQ(o->transform().position().x, 0);
    EXPECT_FALSE(h.isPlaying());
    frames(10);
    EXPECT_EQ(o->transform().position().x, 0) << "rewound tweens wait to be played";
    // Restart goes back to the start and plays in one call: 15 of 60 frames towards 10 give 2.5.
    h.restart();
    frames(15);
    EXPECT_NEAR(o->transform().position().x, 2.5f, 1e-3f);
    // Killing leaves the object where it is, neither finishing the move nor undoing it, so x stays
    // at 2.5.
    h.kill();
    frames(60);
    EXPECT_NEAR(o->transform().position().x, 2.5f, 1e-3f);
    EXPECT_FALSE(h.valid());
    h.play().rewind().restart();  // a dead handle ignores everything
}

TEST_F(AnimFixture, DelayReadsStartValuesWhenTheTweenBegins) {
    GameObject* o = engine->createObject("o");
    // The delay takes the first 30 frames and the move the next 30. The start value is read when
    // the delay runs out, not when the tween is created.
    TweenHandle h = tween::moveX(*o, 10, 0.5f, Ease::Linear).setDelay(0.5f);
    frames(15);
    o->transform().setPosition({4, 0, 0});  // moved while the tween waits
    frames(15);
    EXPECT_NEAR(o->transform().position().x, 4, 1e-5f);
    frames(15);
    // Halfway from the new start of 4 to 10 is 7. Had the start been taken at creation, it would
    // be 5.
    EXPECT_NEAR(o->transform().position().x, 7, 1e-3f);
    frames(15);
    EXPECT_EQ(o->transform().position().x, 10);
    EXPECT_FALSE(h.valid());
}

TEST_F(AnimFixture, LoopsRelativeTargetsAndTurns) {
    GameObject* bob = engine->createObject("bob");
    bob->transform().setPosition({0, 1, 0});
    // Each of the two loops lasts 0.25 s, or 15 frames: up from 1 to 1.5, then back down to
    // exactly 1.
    tween::moveY(*bob, 0.5f, 0.25f, Ease::Linear).setRelative().setLoops(2, LoopType::Yoyo);
    frames(15);
    EXPECT_NEAR(bob->transform().position().y, 1.5f, 1e-4f) << "relative: half a unit above the start";
    frames(15);
    EXPECT_EQ(bob->transform().position().y, 1) << "an even number of yoyo loops ends where it began";

    GameObject* spin = engine->createObject("spin");
    // As an orientation, 360 degrees equals 0, so a shortest-way turn would not move at all.
    // FullTurn follows the angle as given and stands at 180 after half the time.
    tween::localRotateTo(*spin, {0, 0, 360}, 1, Ease::Linear, RotateMode::FullTurn);
    frames(30);
    EXPECT_NEAR(spin->transform().localEulerAngles().z, 180, 1e-2f) << "a full turn passes the far side";
    GameObject* turn = engine->createObject("turn");
    turn->transform().setLocalEulerAngles({0, 350, 0});
    tween::localRotateTo(*turn, {0, 10, 0}, 1, Ease::Linear);
    frames(30);
    float y = turn->transform().localEulerAngles().y;
    // Near zero the angle may read as 0.01 or as 359.99. Taking the smaller of y and 360 - y
    // accepts both.
    EXPECT_NEAR(std::fmin(y, 360 - y), 0, 1e-2f) << "the short way from 350 to 10 goes through 0";

    GameObject* forever = engine->createObject("forever");
    // A loop count of -1 repeats without end: 600 frames are ten seconds, or a hundred loops of
    // 0.1 s, and it still plays.
    TweenHandle h = tween::moveX(*forever, 1, 0.1f, Ease::Linear).setLoops(-1);
    frames(600);
    EXPECT_TRUE(h.isPlaying());
}

TEST_F(AnimFixture, ATweenEndsWithItsTarget) {
    GameObject* o = engine->createObject("o");
    GameObject* other = engine->createObject("other");
    bool completed = false;
    TweenHandle h = tween::moveX(*o, 10, 1, Ease::Linear).onComplete([&] { completed = true; });
    tween::moveX(*other, 10, 1, Ease::Linear);
    frames(10);
    // The target goes away a sixth of the way through. Its tween must end without calling
    // onComplete, while the other object's tween runs on to its target.
    engine->destroy(o);
    frames(100);
    EXPECT_FALSE(h.valid());
    EXPECT_FALSE(completed);
    EXPECT_EQ(other->transform().position().x, 10);
    // Zero covers both ways out of the system: one tween ended with its target, the other by
    // completing.
    EXPECT_EQ(engine->service<TweenSystem>()->activeCount(), 0);

    GameObject* p = engine->createObject("p");
    tween::moveX(*p, 1, 1);
    tween::scaleTo(*p, {2, 2, 2}, 1);
    // The return value counts the tweens killed, whichever property they drive.
    EXPECT_EQ(tween::killTweensOf(*p), 2);
}

TEST_F(AnimFixture, CallbacksMayStartAndKillTweens) {
    GameObject* o = engine->createObject("o");
    // Declared outside the callbacks because both use it by reference: the first assigns it, the
    // second kills through it. It has to outlive them.
    TweenHandle second;
    tween::moveX(*o, 1, 0.1f, Ease::Linear).onComplete([&] {
        // The inner callback kills the very tween that is completing, so ending a tween has to
        // cope with its entry being killed during the call.
        second = tween::moveX(*o, 2, 0.1f, Ease::Linear).onComplete([&] { second.kill(); });
        for (int i = 0; i < 100; ++i) tween::scaleTo(*o, {1, 1, 1}, 1);  // grows the table mid-step
    });
    // 0.1 s is six frames, so the first tween completes on the last of these and the second is
    // already playing when the loop returns.
    frames(6);
    EXPECT_TRUE(second.isPlaying());
    frames(6);
    EXPECT_EQ(o->transform().position().x, 2);
    EXPECT_FALSE(second.valid());
}

TEST_F(AnimFixture, TweenAnimationsPlayByIdFromTheSceneFile) {
    ASSERT_TRUE(open(R"(
object "Label" {
    position = (0, 2, 0)
    TweenAnimation { id = "bounce"  kind = MoveY  to = (1, 0, 0)  relative = true  duration = 0.5  ease = Linear  autoPlay = false }
    TweenAnimation { id = "grow"  kind = Scale  to = (2, 2, 2)  duration = 0.5  ease = OutBack }
}
)"));
    // A MoveY animation takes its distance from the first number of "to", so with relative = true
    // "bounce" goes from y = 2 to 3. "grow" leaves autoPlay out and starts by itself.
    GameObject* label = engine->find("Label");
    frames(30);
    EXPECT_EQ(label->transform().position().y, 2) << "not auto-played";
    expectNear(label->transform().localScale(), {2, 2, 2});

    // The ById calls return how many animations on the object matched, so 0 tells the caller that
    // the id was wrong.
    EXPECT_EQ(playById(*label, "bounce"), 1);
    frames(15);
    EXPECT_NEAR(label->transform().position().y, 2.5f, 1e-4f);
    EXPECT_EQ(pauseById(*label, "bounce"), 1);
    frames(15);
    EXPECT_NEAR(label->transform().position().y, 2.5f, 1e-4f);
    // Playing after a pause carries on from 2.5, so the 15 frames left are enough to reach 3.
    playById(*label, "bounce");
    frames(15);
    EXPECT_EQ(label->transform().position().y, 3);
    EXPECT_EQ(rewindById(*label, "bounce"), 1);
    EXPECT_EQ(label->transform().position().y, 2);
    EXPECT_EQ(restartById(*label, "bounce"), 1);
    frames(30);
    EXPECT_EQ(label->transform().position().y, 3) << "a finished prepared tween can run again";

    LogCapture log;
    EXPECT_EQ(playById(*label, "nope"), 0);
    EXPECT_TRUE(log.contains("no tween animation 'nope'", LogLevel::Warning));
    // The same action reached by its operation name with a string argument. The effect is
    // immediate, as with the direct call, so no frame is run before the check.
    callOperation(*label->getComponent<TweenAnimation>(), "RewindById", std::string("bounce"));
    EXPECT_EQ(label->transform().position().y, 2);
}
