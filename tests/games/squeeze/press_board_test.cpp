// The press board: what a press does, by the item's name, in the order the names are tested;
// and the interface events, which act for butterflies only.
#include <gtest/gtest.h>

#include "games/squeeze/balloon_board.h"
#include "games/squeeze/on_click_buttons.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween_animation.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite_renderer.h"
#include "tests/games/squeeze/toy_fixture.h"

namespace {

using games::squeeze::OnClickButtons;

// A balloon board that only counts its checks: the board's own rule is the toys' business.
class CountingBoard : public games::squeeze::BalloonBoard {
public:
    int checks = 0;
    // Makes the two fields settable from the scene text, where the fixture gives the board its
    // burst template and its popped sprite.
    static void bind(engine::ClassBinder<CountingBoard>& b) {
        b.field("particle", &CountingBoard::particle).field("pop", &CountingBoard::pop);
    }
    // Replaces the base start without calling it, so the shared instance has to be set here.
    void start() override { instance = this; }
    void Check() override { ++checks; }
};

// One item per row of the table, each with a sound, a tween animation and a light.
struct PressBoard : toy_test::ToyFixture {
    void SetUp() override {
        // SetUp runs before each test, but the class registry is global and keeps its entries
        // between them, so the class is added only once. It must be known before start() reads a
        // scene that names CountingBoard.
        if (!engine::ClassRegistry::global().find("CountingBoard"))
            engine::ClassRegistry::global().add<CountingBoard>("CountingBoard");
        copyShipped("sounds/click.wav");
        copyShipped("sprites/toys/pop.png");
        copyShipped("sprites/toys/butterfly.png");
        copyShipped("anims/toys/b5.json");
        // Written as a template for the board's particle. Its copies appear as "Burst(Clone)", the
        // name that bursts() counts.
        write("templates/burst.tpl", "object \"Burst\" { }\n");
        std::string items;
        // The names are the input under test, as the components are the same on each item. All
        // items share one position, which does no harm because the tests call the handlers
        // directly and do not tap the screen.
        for (const char* name : {"1", "4", "Cylinder001", "Object005", "b1", "b4", "b5", "Ballon3", "RedBallon", "Butter1",
                                 "Butterfly", "b6", "Lamp"}) {
            items += std::string("object \"") + name + R"(" {
    position = (0, 2, 0)
    OnClickButtons { light = @Light }
    TweenAnimation { kind = LocalMove  to = (0, 0, 1)  relative = true  duration = 0.1  autoPlay = false }
    Animator { controller = "anims/toys/b5.json" }
    AudioSource { clip = "sounds/click.wav"  playOnAwake = false }
    SpriteRenderer { sprite = "sprites/toys/butterfly.png" }
}
)";
        }
        // The camera has its own sound source, which the balloon test listens to. The one light is
        // shared by all items and starts hidden, so a press that lights it is visible in its
        // active flag.
        start(std::string(R"(object "Main Camera" { tag = "MainCamera"  position = (0, 0, -10)  Camera { }
                             AudioSource { clip = "sounds/click.wav"  playOnAwake = false } }
object "Board" { CountingBoard { particle = "templates/burst.tpl"  pop = "sprites/toys/pop.png" } }
object "Light" { active = false }
)") + items);
        frames();
    }

    OnClickButtons& item(const std::string& name) { return component<OnClickButtons>(name); }
    bool lightOn() { return object("Light")->activeSelf(); }
    bool soundOf(const std::string& name) { return component<engine::AudioSource>(name).isPlaying(); }
    bool tweenPlaying(const std::string& name) { return component<engine::TweenAnimation>(name).tween().isPlaying(); }
    // Compares with the sprite the board holds. Whatever differs from it counts as "own", so the
    // answer says only whether the item was popped.
    std::string spriteOf(const std::string& name) {
        auto& s = component<engine::SpriteRenderer>(name).sprite;
        return s == component<CountingBoard>("Board").pop ? "pop" : "own";
    }
    int checks() { return component<CountingBoard>("Board").checks; }
    // Looks at root objects only and needs the exact clone name, so the template's plain name does
    // not count.
    int bursts() {
        int n = 0;
        for (const auto& r : engine().roots()) n += r->name() == "Burst(Clone)";
        return n;
    }
};

TEST_F(PressBoard, LampButtonsToggleTheirLightAndTheirTweenWithASoundAndATick) {
    for (const char* lamp : {"1", "4", "Cylinder001"}) {
        SCOPED_TRACE(lamp);
        // Clears the ticks of the lamp before, so the count of 2 at the end stands for this lamp's
        // two presses.
        haptics().clearRecord();
        item(lamp).onPointerDown();
        frames();
        EXPECT_TRUE(item(lamp).on);
        EXPECT_TRUE(lightOn());
        EXPECT_TRUE(tweenPlaying(lamp));
        EXPECT_TRUE(soundOf(lamp));
        // The second press has to undo the first completely: flag and light off, and the tween
        // back at local z = 0 although it moves towards z = 1. That also leaves the shared light
        // off for the next lamp.
        item(lamp).onPointerDown();
        frames();
        EXPECT_FALSE(item(lamp).on);
        EXPECT_FALSE(lightOn());
        EXPECT_FALSE(tweenPlaying(lamp)) << "rewound to its start";
        EXPECT_FLOAT_EQ(object(lamp)->transform().localPosition().z, 0);
        EXPECT_EQ(hapticCount(engine::HapticKind::Light), 2);
    }
}

// The rows run in order on one scene, so the checks column adds up: 1 after Ballon3, 2 after
// RedBallon, then still 2. The ticks column counts for one row only, as the record is cleared
// before each press. The last two names, b6 and Lamp, get no answer at all.
TEST_F(PressBoard, EachNameGetsItsOwnAnswer) {
    struct Row {
        const char* name;
        bool on;      // after one press
        bool light;   // the shared light shown
        bool sound;   // its own sound
        bool active;  // still shown
        int checks;   // balloon board checks so far
        const char* sprite;
        int ticks;  // light haptic impacts
    };
    const Row rows[] = {
        {"Object005", true, false, true, true, 0, "own", 1},  {"b1", true, false, true, true, 0, "own", 1},
        {"b4", true, false, true, true, 0, "own", 1},         {"b5", false, false, true, true, 0, "own", 1},
        {"Ballon3", false, false, false, false, 1, "own", 1}, {"RedBallon", false, false, false, false, 2, "own", 1},
        {"Butter1", false, false, true, true, 2, "pop", 1},   {"Butterfly", false, false, true, true, 2, "pop", 1},
        {"b6", false, false, false, true, 2, "own", 0},       {"Lamp", false, false, false, true, 2, "own", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        haptics().clearRecord();
        item(r.name).onPointerDown();
        frames();
        EXPECT_EQ(item(r.name).on, r.on);
        EXPECT_EQ(lightOn(), r.light);
        EXPECT_EQ(soundOf(r.name), r.sound);
        EXPECT_EQ(object(r.name)->activeSelf(), r.active);
        EXPECT_EQ(checks(), r.checks);
        EXPECT_EQ(spriteOf(r.name), r.sprite);
        EXPECT_EQ(hapticCount(engine::HapticKind::Light), r.ticks);
    }
    // Both items have the same controller, so the difference comes from the name: b5 enters its
    // state, while b1 stays in Idle even though it was pressed.
    EXPECT_EQ(component<engine::Animator>("b5").currentState(), "b5");
    EXPECT_EQ(component<engine::Animator>("b1").currentState(), "Idle");
}

TEST_F(PressBoard, APoppedBalloonBurstsWhereItWasWithTheCamerasSound) {
    item("Ballon3").onPointerDown();
    frames();
    // The position is stored in the item when it pops, and the burst has to appear at that same
    // point. The sound is looked for on the camera because the balloon itself is hidden by the
    // press.
    EXPECT_EQ(item("Ballon3").postion, (engine::Vec3{0, 2, 0}));
    EXPECT_TRUE(component<engine::AudioSource>("Main Camera").isPlaying());
    // Stops here if there is no burst, since the next line uses the result of find() without a
    // null check.
    ASSERT_EQ(bursts(), 1);
    EXPECT_EQ(engine().find("Burst(Clone)")->transform().position(), (engine::Vec3{0, 2, 0}));
}

TEST_F(PressBoard, B5ClearsItsStateAndReplaysItsAnimationFromTheStart) {
    // Set by hand first, so that the false below shows the press clearing it and not merely
    // leaving it alone.
    item("b5").on = true;
    item("b5").onPointerDown();
    // Six frames carry the state time well past what a single frame gives. After the second press
    // only one frame runs, so a smaller time means the animation began again and did not run on.
    frames(6);
    EXPECT_FALSE(item("b5").on);
    const float into = component<engine::Animator>("b5").stateTime();
    EXPECT_GT(into, 0);
    item("b5").onPointerDown();
    frames();
    EXPECT_LT(component<engine::Animator>("b5").stateTime(), into);
}

// These are the capitalised OnPointerDown and OnPointerUp and buttonclick, separate from the
// onPointerDown used in the tests above. For b1 and Ballon3 they leave state, visibility and
// haptics alone, though the click on b1 is still logged.
TEST_F(PressBoard, InterfaceEventsActForButterfliesOnly) {
    toy_test::InfoLog log;
    item("b1").OnPointerDown();
    item("b1").buttonclick();
    item("Ballon3").buttonclick();
    frames();
    EXPECT_FALSE(item("b1").on);
    EXPECT_TRUE(object("Ballon3")->activeSelf());
    EXPECT_TRUE(log.contains("b1 Was Clicked."));
    EXPECT_EQ(haptics().record().size(), 0u);

    item("Butter1").buttonclick();
    // Checked with no frame in between, so the sprite has to change within the call itself.
    EXPECT_EQ(spriteOf("Butter1"), "pop");
    item("Butterfly").OnPointerDown();
    EXPECT_EQ(spriteOf("Butterfly"), "pop");
    EXPECT_TRUE(log.contains("Butterfly Was Clicked."));
    item("Butterfly").OnPointerUp();
    // The three butterfly events together leave two ticks.
    EXPECT_EQ(hapticCount(engine::HapticKind::Light), 2);
}

}  // namespace
