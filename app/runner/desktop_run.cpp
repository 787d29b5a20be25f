/*
 * Sets up a window from the session's options and lets the player drive the engine in one of two
 * ways: live play, or a limited number of offscreen frames whose last picture goes to a PNG file.
 * The session must already have its first scene open, since nothing here opens one.
 */
#include "app/runner/desktop_run.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/render/desktop/desktop_player.h"
#include "platform/render/png_file.h"

namespace app {

int runDesktop(GameSession& session) {
    const RunOptions& options = session.options();
    engine::Engine& engine = session.engine();
    const bool screenshot = !options.screenshot.empty();

    engine::WindowOptions window;
    window.width = options.width;
    window.height = options.height;
    window.fullscreen = options.fullscreen;
    window.offscreen = screenshot;
    // Nobody watches offscreen frames, so waiting for the display would only slow them.
    window.vsync = !screenshot;
    engine::DesktopPlayer player(engine);
    std::string error;
    if (!player.open(window, error)) {
        engine::logError(error, screenshot ? "" : " (--headless plays without a window)");
        return 1;
    }
    if (!screenshot) {
        int frames = player.run(options.frames);
        engine::logInfo("ran ", frames, " frames; open scene '", engine.scenes().activeName(), "'");
        return 0;
    }

    engine::Image picture;
    // At least one frame is drawn, or there would be no picture: --frames 0 gives max(1, 0) = 1,
    // and -1 (not given) gives 30.
    int frames =
        player.run(std::max(1, options.frames >= 0 ? options.frames : kDefaultScreenshotFrames), options.frameTime, &picture);
    const engine::RenderStats& stats = player.lastStats();
    engine::logInfo("drew ", frames, " frames of '", engine.scenes().activeName(), "': ", stats.drawCalls, " draw calls, ",
                    stats.triangles, " triangles in the last");
    if (picture.rgba.empty()) {
        engine::logError("the last frame could not be read back");
        return 1;
    }
    if (!engine::writePng(options.screenshot, picture, error)) {
        engine::logError("screenshot: ", error);
        return 1;
    }
    return 0;
}

}  // namespace app
