#include "app/runner/runner.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/runner/desktop_run.h"
#include "app/runner/modules.h"
#include "platform/core/log.h"

namespace app {

std::string versionText() { return std::string("fidgetbox ") + FB_VERSION; }

std::string resolveContentDir(const RunOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    if (const char* env = std::getenv("FIDGETBOX_CONTENT"); env && *env) return env;
    std::error_code ec;
    // Installed next to the executable (a packaged build), else the source tree of this build.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        auto beside = exe.parent_path() / "content";
        if (std::filesystem::exists(beside / "build.list", ec)) return beside.string();
    }
    return FB_DEFAULT_CONTENT_DIR;
}

GameSession::GameSession(RunOptions options) : options_(std::move(options)) {
    engine::setLogLevel(options_.logLevel);
    registerAllComponents();
    engine::EngineConfig config;
    config.contentRoot = resolveContentDir(options_);
    config.screenWidth = options_.width;
    config.screenHeight = options_.height;
    config.seed = options_.seed;
    engine_ = std::make_unique<engine::Engine>(config);
    installServices(*engine_, options_);
    input_ = engine_->service<engine::Input>();
}

GameSession::~GameSession() = default;

bool GameSession::open() {
    auto errors = engine_->scenes().loadBuildList("build.list");
    if (!errors.empty()) {
        for (const auto& e : errors) engine::logError(e.pos.file, ":", e.pos.line, ": ", e.message);
        engine::logError("cannot read the build list in ", engine_->assets().contentRoot());
        return false;
    }
    if (!options_.inputScript.empty()) {
        std::string error;
        if (!script_.loadFile(options_.inputScript, error)) {
            engine::logError(error);
            return false;
        }
        input_->addSource(&script_);
    }
    if (!options_.startScene.empty()) return engine_->scenes().openNow(options_.startScene);
    return engine_->scenes().openNow(options_.startIndex >= 0 ? options_.startIndex : 0);
}

void GameSession::step() { engine_->frame(options_.frameTime); }

int GameSession::runHeadless() {
    int n = 0;
    while (!engine_->quitRequested()) {
        if (options_.frames >= 0 && n >= options_.frames) break;
        if (!options_.untilScene.empty() && engine_->scenes().activeName() == options_.untilScene) break;
        step();
        ++n;
    }
    return n;
}

bool GameSession::runUntilScene(const std::string& scene, int maxFrames) {
    for (int i = 0; i < maxFrames && !engine_->quitRequested(); ++i) {
        if (engine_->scenes().activeName() == scene) return true;
        step();
    }
    return engine_->scenes().activeName() == scene;
}

int runMain(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParsedArgs parsed = parseArgs(args);
    std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "fidgetbox";
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), parsed.error.c_str());
        return 2;
    }
    if (parsed.showHelp) {
        std::fputs(helpText(program).c_str(), stdout);
        return 0;
    }
    if (parsed.showVersion) {
        std::puts(versionText().c_str());
        return 0;
    }
    RunOptions options = parsed.options;
    // A screenshot is drawn offscreen, with or without --headless.
    if (!options.screenshot.empty()) options.headless = false;
    auto started = std::chrono::steady_clock::now();
    GameSession session(options);
    if (!session.open()) return 1;
    engine::logInfo("opened '", session.engine().scenes().activeName(), "' in ",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), " ms");
    if (!options.headless) return runDesktop(session);
    int frames = session.runHeadless();
    engine::logInfo("ran ", frames, " frames; open scene '", session.engine().scenes().activeName(), "'");
    if (!options.untilScene.empty() && session.engine().scenes().activeName() != options.untilScene) {
        engine::logError("scene '", options.untilScene, "' never opened");
        return 1;
    }
    return 0;
}

}  // namespace app
