// The Animator: states and transitions from a controller file, parameters, keyframed poses,
// and what it does with names it does not know.
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "tests/platform/anim/anim_fixture.h"

using namespace engine;
using anim_test::AnimFixture;
using anim_test::expectNear;

namespace {

// Go leads from Idle to Dance and also back, which shows whether a trigger is used up. Dance can
// also leave by its exit time. SadWalk has no tracks, so its length is given outright, while Win
// has no transition of its own and is left only through the any-state one on Sad.
const char* kHero = R"({
  "parameters": [
    {"name": "Go", "type": "trigger"},
    {"name": "Sad", "type": "bool"},
    {"name": "Level", "type": "int", "default": 1}
  ],
  "default": "Idle",
  "states": [
    {"name": "Idle", "loop": true, "tracks": [
      {"property": "position", "relative": true, "keys": [[0, [0, 0, 0]], [0.5, [0, 1, 0]], [1, [0, 0, 0]]]}]},
    {"name": "Dance", "tracks": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 180, 0]]]}]},
    {"name": "SadWalk", "loop": true, "length": 2},
    {"name": "Win", "tracks": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.5, [2, 2, 2]]]}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Dance", "when": ["Go"]},
    {"from": "Dance", "to": "Idle", "when": ["Go"]},
    {"from": "Dance", "to": "Idle", "exitTime": 1},
    {"from": "*", "to": "SadWalk", "when": ["Sad"]},
    {"from": "SadWalk", "to": "Idle", "when": ["!Sad"]},
    {"from": "Idle", "to": "Win", "when": ["Level >= 3"]}
  ]
})";

// The hero starts at x = 2, away from the origin, so that a relative track can be told from an
// absolute one. Both pointers are borrowed from the engine and must not be used after the scene is
// gone.
struct AnimatorTest : AnimFixture {
    Animator* hero = nullptr;
    GameObject* object = nullptr;
    void SetUp() override {
        AnimFixture::SetUp();
        content.write("anims/hero.json", kHero);
        ASSERT_TRUE(open(R"(object "Hero" { position = (2, 0, 0)  Animator { controller = "anims/hero.json" } })"));
        object = engine->find("Hero");
        hero = object->getComponent<Animator>();
        ASSERT_NE(hero->controller, nullptr);
    }
};

}  // namespace

TEST_F(AnimatorTest, ATriggerIsConsumedByTheOneTransitionThatFires) {
    EXPECT_EQ(hero->currentState(), "Idle");
    hero->setTrigger("Go");
    frames();
    EXPECT_EQ(hero->currentState(), "Dance");
    EXPECT_FALSE(hero->getTrigger("Go"));
    // Ten frames are far short of the dance's one second, so the exit time cannot interfere with
    // this check.
    frames(10);
    EXPECT_EQ(hero->currentState(), "Dance") << "Dance -> Idle also waits on Go, which is spent";
    hero->setTrigger("Go");
    frames();
    EXPECT_EQ(hero->currentState(), "Idle");

    // A trigger no transition of the current state tests stays set until one does.
    hero->play("Win");
    // Win has only the any-state transition on Sad to leave by, and that does not test Go, so five
    // frames leave the trigger set.
    hero->setTrigger("Go");
    frames(5);
    EXPECT_TRUE(hero->getTrigger("Go"));
    hero->resetTrigger("Go");
    EXPECT_FALSE(hero->getTrigger("Go"));
}

TEST_F(AnimatorTest, ExitTimeBoolAndIntConditions) {
    hero->setTrigger("Go");
    frames();  // enters Dance at its time 0
    // The frame that fires the transition does not advance the new state, so 59 frames later the
    // dance is at 59/60 s. The next one brings it to 1 s, its exit time.
    frames(59);
    EXPECT_EQ(hero->currentState(), "Dance");
    frames();
    EXPECT_EQ(hero->currentState(), "Idle") << "back once the dance has played through";

    hero->setBool("Sad", true);
    frames();
    EXPECT_EQ(hero->currentState(), "SadWalk");
    // 200 frames are about 3.3 s, longer than the state's length of 2. A time above 3 shows that
    // the state was not restarted and that stateTime does not wrap with the loop.
    frames(200);
    EXPECT_EQ(hero->currentState(), "SadWalk") << "the any-state transition does not restart its own target";
    EXPECT_GT(hero->stateTime(), 3.0f);
    hero->setBool("Sad", false);
    frames();
    EXPECT_EQ(hero->currentState(), "Idle");

    EXPECT_EQ(hero->getInteger("Level"), 1);
    // The transition to Win needs Level >= 3, so 2 must leave the hero in Idle and 3 must move it.
    hero->setInteger("Level", 2);
    frames();
    EXPECT_EQ(hero->currentState(), "Idle");
    hero->setInteger("Level", 3);
    frames();
    EXPECT_EQ(hero->currentState(), "Win");
}

TEST_F(AnimatorTest, StatesPoseTheObjectFromTheirKeys) {
    // 30 frames are 0.5 s, where the key holds (0, 1, 0). Added to the starting point (2, 0, 0)
    // this gives (2, 1, 0).
    frames(30);  // half of Idle: relative bob to one unit above the starting point
    expectNear(object->transform().localPosition(), {2, 1, 0}, 1e-3f);
    // 75 frames in all are 1.25 s, which the loop turns into 0.25 s, halfway between the first two
    // keys: y = 0.5.
    frames(45);  // looped round to a quarter
    expectNear(object->transform().localPosition(), {2, 0.5f, 0}, 1e-3f);

    hero->play("Dance");
    // Half of the one-second turn of 180 degrees.
    frames(30);
    EXPECT_NEAR(object->transform().localEulerAngles().y, 90, 1e-2f);
    hero->play("Win");
    // 0.25 s is halfway to the key at 0.5 s, so the scale is halfway from 1 to 2.
    frames(15);
    expectNear(object->transform().localScale(), {1.5f, 1.5f, 1.5f}, 1e-3f);
    frames(60);
    expectNear(object->transform().localScale(), {2, 2, 2});  // a state that does not loop holds its last key
    hero->play("Win");
    frames(1);
    // Unlike a transition, which enters its state at time 0 within the frame that fires it, a
    // state started by play() has already advanced by one frame here.
    EXPECT_NEAR(hero->stateTime(), 1 / 60.0f, 1e-5f) << "play starts the state from its beginning";
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNothing) {
    frames(10);
    float t = hero->stateTime();
    Vec3 pose = object->transform().localPosition();
    hero->setEnabled(false);
    // A trigger set while the Animator is disabled is kept, and it fires on the first frame after
    // enabling.
    hero->setTrigger("Go");
    frames(30);
    // Compared without tolerance, since a disabled Animator must not advance at all.
    EXPECT_EQ(hero->stateTime(), t);
    EXPECT_EQ(hero->currentState(), "Idle");
    EXPECT_EQ(object->transform().localPosition(), pose);
    hero->setEnabled(true);
    frames();
    EXPECT_EQ(hero->currentState(), "Dance");
}

TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    LogCapture log;
    hero->setTrigger("Jump");
    hero->setTrigger("Jump");
    // Go exists but is a trigger, so the call must only warn. The check of getTrigger below shows
    // that it did not set Go by this route.
    hero->setBool("Go", true);
    EXPECT_FALSE(hero->getBool("Nope"));
    hero->play("Fly");
    hero->play("Idle", 4);
    // Jump was set twice, but the warning for a name comes once, so a call made every frame does
    // not flood the log.
    EXPECT_EQ(log.count("no parameter 'Jump'"), 1);
    EXPECT_TRUE(log.contains("parameter 'Go' is a trigger, not a bool", LogLevel::Warning));
    EXPECT_TRUE(log.contains("no parameter 'Nope'", LogLevel::Warning));
    EXPECT_TRUE(log.contains("no state 'Fly'", LogLevel::Warning));
    EXPECT_TRUE(log.contains("no layer 4", LogLevel::Warning));
    EXPECT_FALSE(hero->getTrigger("Go"));
    frames();
    EXPECT_EQ(hero->currentState(), "Idle");

    // Without a controller there are no states: a call warns, frames still run, and the state name
    // is empty.
    Animator* bare = engine->createObject("bare")->addComponent<Animator>();
    bare->setTrigger("Go");
    frames();
    EXPECT_TRUE(log.contains("setTrigger('Go') without a controller", LogLevel::Warning));
    EXPECT_EQ(bare->currentState(), "");
}

// Uses the plain fixture because only the asset loader is tested, without a scene or a hero.
TEST_F(AnimFixture, BadControllerFilesAreRefusedWithTheReason) {
    // The error is a part of the expected message and not the whole text. Tracks are counted from
    // one there: the only track of state A is reported as track 1.
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"{ states: [] }", "not valid JSON"},
        {R"({"states": []})", "a layer needs at least one state"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
         "transition A -> B: no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "when": ["Run"]}]})", "no parameter 'Run'"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "when": ["N"]}]})",
         "an int parameter needs a comparison"},
        {R"({"parameters": [{"name": "N", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "when": ["N > two"]}]})",
         "'two' is not a whole number"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[1, [0,0,0]], [0.5, [0,0,0]]]}]}]})",
         "state 'A': track 1: keys must be in increasing time order"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, [0,0,0]]]}]}]})",
         "property must be position, rotation or scale"},
        {R"({"parameters": [{"name": "X", "type": "float"}], "states": [{"name": "A"}]})", "type must be trigger, bool or int"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})", "needs a condition or an exit time"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A separate file name for each case lets the check below show that the message names the
        // very file that failed.
        std::string path = "bad" + std::to_string(i++) + ".json";
        content.write(path, c.json);
        std::string error;
        EXPECT_EQ(engine->assets().load<AnimatorController>(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // A file that does not exist must also give null and a reason, this time from reading and not
    // from parsing.
    EXPECT_EQ(engine->assets().load<AnimatorController>("missing.json", error), nullptr);
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}
