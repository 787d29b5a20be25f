#pragma once
// Command-line options of the game executable, shared by the desktop player, the headless
// runner, the scene tests and the tools.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace app {

// A data folder name that keeps the settings store in memory (tools, tests).
inline constexpr const char* kInMemoryData = ":memory:";

struct RunOptions {
    bool headless = false;
    std::string contentDir;  // empty: the built-in default or $FIDGETBOX_CONTENT
    std::string dataDir;     // empty: $FIDGETBOX_DATA or the XDG data folder; kInMemoryData: no file
    std::string startScene;  // empty: build index 0
    int startIndex = -1;
    int frames = -1;         // headless: stop after this many frames (-1: until quit)
    std::string untilScene;  // headless: stop when this scene has opened
    std::string inputScript;
    std::uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;  // headless fixed frame time
    engine::LogLevel logLevel = engine::LogLevel::Info;
    int width = 540, height = 960;
    bool fullscreen = false;
    std::string screenshot;              // draw the last frame into this PNG and exit
    std::optional<std::string> network;  // "offline", "lan", "carrier"
};

struct ParsedArgs {
    RunOptions options;
    bool showHelp = false;
    bool showVersion = false;
    std::string error;  // non-empty: bad command line
};

ParsedArgs parseArgs(const std::vector<std::string>& args);
std::string helpText(const std::string& program);
std::string versionText();

}  // namespace app
