// The desktop player's loop on an offscreen window: the screen follows the drawable, and a
// minimised window stops the game and resumes it without a jump in game time.
#include <gtest/gtest.h>

#include <thread>

#include "platform/render/desktop/desktop_player.h"
#include "platform/render/scene_renderer.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;

namespace {

// Drives the player one step at a time and reads the effect on the engine's screen, clock and quit
// flag. open() loads a scene with a camera and makes a 360 by 640 window; where no GL context can
// be made it returns false and the test is skipped. Window changes are simulated by putting SDL
// events in the queue, which the player handles on its next step() or run(). step() returns true
// when a frame ran.
struct PlayerTest : render_test::RenderFixture {
    std::unique_ptr<DesktopPlayer> player;
    bool open() {
        openScene(R"(object "Cam" { tag = "MainCamera"  Camera { } })", false);
        player = std::make_unique<DesktopPlayer>(*engine);
        WindowOptions w;
        w.offscreen = true;
        w.width = 360;
        w.height = 640;
        std::string error;
        if (!player->open(w, error)) {
            std::cout << "no GL context: " << error << "\n";
            return false;
        }
        return true;
    }
    // Destroys the player while the engine it was built on still exists.
    void TearDown() override { player.reset(); }
    void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // The event carries the id of the player's window, so it is addressed as a real one would
        // be.
        e.window.windowID = player->window()->id();
        e.window.event = what;
        SDL_PushEvent(&e);
    }
};

TEST_F(PlayerTest, ScreenIsTheDrawableSize) {
    if (!open()) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_TRUE(player->step());
    EXPECT_EQ(engine->screen().width, 360);
    EXPECT_EQ(engine->screen().height, 640);
}

TEST_F(PlayerTest, MinimisedWindowPausesAndResumesWithoutAJump) {
    if (!open()) GTEST_SKIP() << "no GL context can be made here";
    ASSERT_TRUE(player->step());
    ASSERT_TRUE(player->step());
    // The baseline is taken after two frames, when game time is already running.
    const double before = engine->time().time;
    const int framesBefore = engine->time().frameCount;

    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(player->step());
    EXPECT_TRUE(player->paused());
    // This real pause of 300 ms is well above the 0.05 s limit checked at the end, so the test
    // fails if it leaks into game time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(player->step()) << "still minimised: no frame";
    EXPECT_EQ(engine->time().frameCount, framesBefore);

    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(player->step());
    EXPECT_FALSE(player->paused());
    EXPECT_LT(engine->time().time - before, 0.05) << "the time spent minimised is not game time";
}

TEST_F(PlayerTest, CloseRequestsQuit) {
    if (!open()) GTEST_SKIP() << "no GL context can be made here";
    // The event waits in the queue until run() handles it. A requested close is a normal end,
    // hence the result 0.
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_EQ(player->run(100), 0);
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
