#pragma once
// The game runner: builds the engine with every service and game registered, opens the first
// scene and runs frames, headless or in the desktop window. main(), the scene tests, the
// benchmarks and the tools all go through GameSession.

#include <memory>
#include <string>

#include "app/runner/options.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace app {

// Where the content folder is: the option, else $FIDGETBOX_CONTENT, else the source tree's.
std::string resolveContentDir(const RunOptions& options);

class GameSession {
public:
    explicit GameSession(RunOptions options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    engine::Engine& engine() { return *engine_; }
    engine::Input& input() { return *input_; }
    const RunOptions& options() const { return options_; }

    // Reads the build list and the input script and opens the first scene. False (with the
    // reasons logged) when any of them cannot be loaded.
    bool open();
    // One frame of the fixed frame time, then its device output.
    void step();
    // Steps until the frame limit, the awaited scene or a quit request; returns frames run.
    int runHeadless();
    // Steps until `scene` is the open scene or `maxFrames` have passed; true when it opened.
    bool runUntilScene(const std::string& scene, int maxFrames);
    // Syncs and closes the player's settings, the one thing an ending process must not leave to
    // its exit; what else the session holds (memory, the download worker) the exit takes down.
    void closeSettings();

private:
    RunOptions options_;
    std::unique_ptr<engine::Engine> engine_;
    engine::Input* input_ = nullptr;
    engine::ScriptedInput script_;
};

// The program: parses the command line and runs the game. Returns the exit status.
int runMain(int argc, char** argv);

}  // namespace app
