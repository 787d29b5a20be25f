/*
 * Owns the engine of one play session and steps it. The constructor picks the content folder,
 * builds the engine and installs the services; open then reads the build list and opens the first
 * scene, and must succeed before frames are run. The headless loops test their stop conditions
 * around calls to step.
 */
#include "app/runner/runner.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/runner/modules.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace app {

std::string versionText() { return std::string("fidgetbox ") + FB_VERSION; }

// Tries --content, then the environment, then a folder beside the executable, then the one fixed
// at build time. A variable set to an empty string counts as unset, and the folder beside the
// executable counts only if it holds build.list.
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
    // Looked up only now, because installServices is what adds the Input service.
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
        // Added before the first scene opens, so the script is in place from the first frame.
        // input_ gets a pointer to a member of this session, not a copy.
        input_->addSource(&script_);
    }
    if (!options_.startScene.empty()) return engine_->scenes().openNow(options_.startScene);
    // -1 means no index was given and becomes 0, the first scene of the list.
    return engine_->scenes().openNow(options_.startIndex >= 0 ? options_.startIndex : 0);
}

void GameSession::step() {
    engine_->frame(options_.frameTime);
    engine_->deliverOutput();
}

void GameSession::closeSettings() {
    // The file's store is synced and closed as it is replaced; nothing writes after this.
    if (auto* store = engine_->service<engine::SettingsStore>()) *store = engine::SettingsStore::inMemory();
}

int GameSession::runHeadless() {
    int n = 0;
    while (!engine_->quitRequested()) {
        // Both limits are tested before stepping, so --frames 0, or a target scene that is already
        // open, returns 0 without running a frame.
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
    // Looks once more after the loop, since the last allowed step may have opened the scene: with
    // maxFrames 1, the test inside the loop ran only before that step.
    return engine_->scenes().activeName() == scene;
}

}  // namespace app
