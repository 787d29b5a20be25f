// An input script drives the real window as it drives a headless run: the virtual display's
// pointer rests in the middle of the opening window, and SDL reports it there on the first frame,
// the very frame the script presses and starts to drag the spiro's ring.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/runner/runner.h"
#include "platform/core/transform.h"
#include "platform/render/desktop/desktop_player.h"
#include "tests/support/session_support.h"
#include "tests/support/temp_content.h"

namespace {

constexpr int kFrames = 120;
constexpr float kFrameTime = 1.0f / 60.0f;

engine::Vec3 ringAfterTheDrag(bool window, const std::string& script) {
    app::RunOptions options = window ? testing_support::drawnOptions(FB_CONTENT_DIR, "Paper Spiro")
                                     : testing_support::headlessOptions(FB_CONTENT_DIR, "Paper Spiro");
    options.inputScript = script;
    options.network = "offline";
    app::GameSession session(options);
    EXPECT_TRUE(session.open());
    if (window) {
        engine::DesktopPlayer player(session.engine());
        engine::WindowOptions windowOptions;
        windowOptions.vsync = false;  // the player's own cap holds the loop
        std::string error;
        EXPECT_TRUE(player.open(windowOptions, error)) << error;
        EXPECT_FALSE(player.window() && player.window()->offscreen()) << "a real window on the display";
        player.run(kFrames, kFrameTime);
    } else {
        for (int i = 0; i < kFrames; ++i) session.step();
    }
    engine::GameObject* ring = session.engine().find("Ring");
    EXPECT_NE(ring, nullptr);
    return ring ? ring->transform().position() : engine::Vec3{};
}

TEST(ScriptedWindow, ADragFromTheFirstFrameMovesTheRingAsItDoesHeadless) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (ctest runs it under xvfb-run)";
    testing_support::TempContent dir;
    dir.write("drag.input", "f1 down 270 300\nf1 drag 270 300 400 700 0.5\n1.5 up\n");
    const std::string script = dir.root() + "/drag.input";
    const engine::Vec3 headless = ringAfterTheDrag(false, script);
    ASSERT_GT(headless.sqrLength(), 0.01f) << "the drag moves the ring";
    const engine::Vec3 windowed = ringAfterTheDrag(true, script);
    EXPECT_NEAR(windowed.x, headless.x, 1e-3f);
    EXPECT_NEAR(windowed.z, headless.z, 1e-3f);
}

}  // namespace
