// The desktop input source: a scripted stream of SDL events and the pointer, touch and key
// states the rules then read.
#include <gtest/gtest.h>

#include "platform/render/back_button.h"
#include "platform/input/scripted_input.h"
#include "platform/render/desktop/sdl_input.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Each test builds SDL events with the small helpers below, hands them to the SDL source together
// with a fixed pointer space, runs an engine frame, and then reads what the input service reports.
// The events carry window points counted from the top, while the results are pixels counted from
// the bottom, so the expected positions are both doubled and flipped. States such as "pressed" or
// "released" last a single frame, which is why the tests advance in steps and the split of events
// between steps matters. The later tests go past raw input, to Escape moving between scenes and to
// two sources competing for one pointer.
SDL_Event mouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// `which` tells a real mouse from the events SDL makes up out of touches, which carry
// SDL_TOUCH_MOUSEID.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}
// SDL gives finger positions as fractions of the window from its upper left, unlike the mouse's
// points: (0.5, 0.25) here is 270 pixels across and 240 down, so y = 960 - 240 = 720.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = k;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The base's engine outlives this struct's own members, so the source has to be unhooked in
// TearDown before it is destroyed.
struct SdlInputTest : RenderFixture {
    SdlInputSource source;
    Input* input = nullptr;
    // A HiDPI window: 270 x 480 points, 540 x 960 pixels.
    PointerSpace space{270, 480, 540, 960};
    // Two scenes are listed and Game is the open one, so that Escape has a MainMenu to go back to.
    // The source is added last, since the input service comes into being with the engine.
    void SetUp() override {
        content.write("scenes/MainMenu.scene", "");
        content.write("scenes/Game.scene", "");
        content.write("build.list", "MainMenu = scenes/MainMenu.scene\nGame = scenes/Game.scene\n");
        makeEngine();
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
        ASSERT_TRUE(engine->scenes().openNow("Game"));
        input = engine->service<Input>();
        input->addSource(&source);
    }
    void TearDown() override { input->removeSource(&source); }
    // All the events of one call reach the source before the single frame runs, so a press and its
    // release in one call fall in the same frame. Each event must be accepted by `handle`, even
    // one that changes nothing, so an event that is to be refused cannot go through here.
    void feed(std::initializer_list<SDL_Event> events) {
        for (const SDL_Event& e : events) EXPECT_TRUE(source.handle(e, space));
        frames(1);
    }
};

TEST_F(SdlInputTest, MouseIsThePointerInPixelsFromTheLowerLeft) {
    // Two pixels to a point: (10, 20) is 20 across and 40 down, which is 960 - 40 = 920 from the
    // bottom.
    feed({mouseMove(10, 20), mouseButton(true, 10, 20)});
    EXPECT_TRUE(input->pointerPressed());
    EXPECT_TRUE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(20, 960 - 40));
    ASSERT_EQ(input->touchCount(), 1) << "the mouse is also touch 0";
    EXPECT_EQ(input->touch(0).fingerId, 0);

    // 50 points to the right are 100 pixels, and the "Mouse X" axis reports a tenth of that.
    feed({mouseMove(60, 20)});
    EXPECT_FALSE(input->pointerPressed());
    EXPECT_EQ(input->pointerDelta(), Vec2(100, 0));
    EXPECT_FLOAT_EQ(input->axis("Mouse X"), 10);

    // The right button goes down and up while the left is still held; its release must not end the
    // left button's press.
    feed({mouseButton(true, 60, 20, 0, SDL_BUTTON_RIGHT), mouseButton(false, 60, 20, 0, SDL_BUTTON_RIGHT)});
    EXPECT_TRUE(input->pointerHeld()) << "other buttons are not the pointer";
    feed({mouseButton(false, 60, 20)});
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_FALSE(input->pointerHeld());
}

TEST_F(SdlInputTest, TouchIsCountedOnceThoughSdlAlsoSendsMouseEventsForIt) {
    // What SDL delivers for one finger: the finger event and its synthetic mouse twin.
    feed({finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), mouseMove(135, 120, SDL_TOUCH_MOUSEID),
          mouseButton(true, 135, 120, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input->pointerPressed());
    ASSERT_EQ(input->touchCount(), 1);
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input->touch(0).position, Vec2(270, 720));
    EXPECT_EQ(input->pointerPosition(), Vec2(270, 720));

    feed({finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f), mouseMove(135, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input->pointerPosition(), Vec2(270, 480));

    // The ended touch can still be read in the frame of its release and is gone after the next
    // one.
    feed({finger(SDL_FINGERUP, 77, 0.5f, 0.5f), mouseButton(false, 135, 240, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_EQ(input->touch(0).phase, TouchPhase::Ended);
    frames(1);
    EXPECT_EQ(input->touchCount(), 0);
    EXPECT_FALSE(input->pointerReleased()) << "released once";
}

TEST_F(SdlInputTest, FingersGetTheLowestFreeIds) {
    feed({finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 1002, 0.9f, 0.9f)});
    ASSERT_EQ(input->touchCount(), 2);
    EXPECT_EQ(input->touch(0).fingerId, 0);
    EXPECT_EQ(input->touch(1).fingerId, 1);
    // The first finger lifts in a frame of its own, so id 0 is free by the time the third lands.
    // The second finger keeps id 1 throughout.
    feed({finger(SDL_FINGERUP, 1001, 0.1f, 0.1f)});
    feed({finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f)});
    ASSERT_EQ(input->touchCount(), 2);
    bool reused = false;
    for (const Touch& t : input->touches()) reused = reused || (t.fingerId == 0 && t.phase == TouchPhase::Began);
    EXPECT_TRUE(reused) << "the new finger takes the freed id 0";
    feed({finger(SDL_FINGERMOTION, 5555, 0.5f, 0.5f)});  // never landed: ignored
    EXPECT_EQ(input->touchCount(), 2);
}

TEST_F(SdlInputTest, KeysByNameWithoutRepeats) {
    struct Case {
        SDL_Keycode key;
        const char* name;
    };
    const Case cases[] = {{SDLK_SPACE, "Space"}, {SDLK_a, "a"},          {SDLK_z, "z"},       {SDLK_LEFT, "Left"},
                          {SDLK_RIGHT, "Right"}, {SDLK_UP, "Up"},        {SDLK_DOWN, "Down"}, {SDLK_RETURN, "Return"},
                          {SDLK_7, "7"},         {SDLK_ESCAPE, "Escape"}};
    for (const Case& c : cases) EXPECT_EQ(SdlInputSource::keyName(c.key), c.name);
    // A key without a name gives an empty string.
    EXPECT_EQ(SdlInputSource::keyName(SDLK_F5), "");

    feed({key(true, SDLK_SPACE)});
    EXPECT_TRUE(input->keyPressed("Space"));
    feed({key(true, SDLK_SPACE, true)});
    EXPECT_FALSE(input->keyPressed("Space")) << "a held key's repeats are not new presses";
    EXPECT_TRUE(input->keyHeld("Space"));
    feed({key(true, SDLK_RIGHT)});
    EXPECT_FLOAT_EQ(input->axis("Horizontal"), 1);
    feed({key(false, SDLK_SPACE), key(false, SDLK_RIGHT)});
    EXPECT_TRUE(input->keyReleased("Space"));
    EXPECT_FALSE(input->keyHeld("Right"));
}

TEST_F(SdlInputTest, ReleaseAllLetsGoOfEverything) {
    // One press of each kind is left open, so the release has a mouse button, a key and a finger
    // to end. The rules see the releases in the frame that follows.
    feed({mouseButton(true, 10, 10), key(true, SDLK_a), finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f)});
    source.releaseAll();
    frames(1);
    EXPECT_TRUE(input->pointerReleased());
    EXPECT_TRUE(input->keyReleased("a"));
    for (const Touch& t : input->touches()) EXPECT_TRUE(t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
}

TEST_F(SdlInputTest, EscapeGoesToTheMainMenuThenQuits) {
    // The key also goes up here, so that the second Escape counts as a new press and not as the
    // first one still held.
    feed({key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)});
    EXPECT_TRUE(input->keyPressed("Escape"));
    EXPECT_EQ(engine->scenes().activeName(), "MainMenu");
    EXPECT_FALSE(engine->quitRequested());
    feed({key(true, SDLK_ESCAPE)});
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlInputTest, SceneHandlerTakesEscapeUntilItsSceneCloses) {
    int handled = 0;
    // Returning true means the handler has dealt with the press; false lets the default go on.
    // This one accepts the first press and declines the second, which then opens MainMenu.
    engine->service<BackButton>()->setHandler([&](Engine&) { return ++handled == 1; });
    feed({key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(engine->scenes().activeName(), "Game");
    feed({key(true, SDLK_ESCAPE), key(false, SDLK_ESCAPE)});
    EXPECT_EQ(handled, 2) << "declined: the default runs";
    EXPECT_EQ(engine->scenes().activeName(), "MainMenu");
    feed({key(true, SDLK_ESCAPE)});
    EXPECT_EQ(handled, 2) << "the handler went with its scene";
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SdlInputTest, APressBelongsToItsSourceSoTheRestingMouseLeavesAScriptedDragAlone) {
    // As the desktop player has them: the input script polled first, then the window's events.
    input->removeSource(&source);
    ScriptedInput script;
    std::string error;
    // The drag lasts 0.05 s, about three frames at 60 a second, so it has reached (300, 500) well
    // before the release at frame 8. The move at frame 12 is kept for the second half of the test.
    ASSERT_TRUE(script.parse("f1 down 100 100\nf1 drag 100 100 300 500 0.05\nf8 up\nf12 move 5 5\n", "s.input", error))
        << error;
    input->addSource(&script);
    input->addSource(&source);
    // Every frame SDL reports the mouse at the window's middle, as it does once for a window
    // opening under the cursor and again for each nudge.
    const Vec2 mouse{270, 480};
    // (135, 240) in points is (270, 480) in pixels, the position held in `mouse`.
    auto frameWithTheMouseThere = [&] { feed({mouseMove(135, 240)}); };

    while (!input->pointerPressed() && engine->time().frameCount < 5) frameWithTheMouseThere();
    ASSERT_TRUE(input->pointerPressed());
    EXPECT_EQ(input->pointerPosition(), Vec2(100, 100)) << "pressed where the script pressed";
    // The frame limit ends the loop even if the release never comes, and it does so before the
    // script's later move.
    while (!input->pointerReleased() && engine->time().frameCount < 12) {
        frameWithTheMouseThere();
        EXPECT_NE(input->pointerPosition(), mouse) << "frame " << engine->time().frameCount;
    }
    ASSERT_TRUE(input->pointerReleased());
    EXPECT_EQ(input->pointerPosition(), Vec2(300, 500)) << "let go at the drag's end";
    frameWithTheMouseThere();
    EXPECT_EQ(input->pointerPosition(), mouse) << "once let go, the mouse moves the pointer again";

    // The other way round: the script's move does not take a press the player holds.
    feed({mouseButton(true, 20, 20)});
    while (engine->time().frameCount < 14) frames(1);
    // Running to frame 14 takes in the script's move to (5, 5) at frame 12. The pointer must stay
    // at the player's press: (20, 20) in points is (40, 960 - 40).
    EXPECT_TRUE(input->pointerHeld());
    EXPECT_EQ(input->pointerPosition(), Vec2(40, 920));
    // The script is a local, so the input service must let go of its address before the test
    // returns.
    input->removeSource(&script);
}

TEST_F(SdlInputTest, OtherEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(source.handle(e, space));
}

}  // namespace
