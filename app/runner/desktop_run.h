#pragma once
// Runs a game session in the desktop window, or offscreen when a screenshot is asked for.

#include "app/runner/runner.h"

namespace app {

// Frames drawn for --screenshot when --frames is not given.
inline constexpr int kDefaultScreenshotFrames = 30;

// Plays until the window closes or a quit request (or --frames); with --screenshot, draws the
// frames offscreen and writes the last one as PNG. Returns the exit status (1 when no window
// or GL context can be made, or the picture cannot be written).
int runDesktop(GameSession& session);

}  // namespace app
