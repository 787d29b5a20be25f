#pragma once
// The run options of a session that a program opens for its own use (a tool, a test, a
// benchmark) rather than from a command line: the one place they are filled in.

#include <string>

#include "app/runner/options.h"
#include "platform/core/log.h"

namespace app {

// Headless: fixed frame time and simulated services. Drawn: the caller opens a desktop window
// or an offscreen target on the session (DesktopPlayer) and runs its frames there.
enum class SessionDisplay { Headless, Drawn };

// Settings in memory, the log at `logLevel` (quiet unless told); the content folder and first
// scene as given (empty: the default folder, build index 0).
inline RunOptions sessionOptions(const std::string& contentDir, const std::string& startScene = "",
                                 engine::LogLevel logLevel = engine::LogLevel::None,
                                 SessionDisplay display = SessionDisplay::Headless) {
    RunOptions options;
    options.headless = display == SessionDisplay::Headless;
    options.contentDir = contentDir;
    options.dataDir = kInMemoryData;
    options.startScene = startScene;
    options.logLevel = logLevel;
    return options;
}

}  // namespace app
