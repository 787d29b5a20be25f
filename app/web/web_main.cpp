// The browser build's entry: claims the player's data folder, opens the game once it is there,
// and hands the frame loop to the browser. main() returns at once; the page keeps running.
//
// The page (index.html) reads a few figures through the exported fb_* functions below: the open
// scene, a setting, the cost of the engine's logic per frame. They only read.

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "app/runner/session_options.h"
#include "platform/core/log.h"
#include "platform/render/web/web_player.h"
#include "platform/render/web/web_storage.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/services/settings_store.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr const char* kContentFolder = "/content";
constexpr const char* kDataFolder = "/data";
constexpr const char* kCanvas = "#canvas";

EM_JS(void, fb_page_failed, (const char* text), {
    if (Module.fbFailed) Module.fbFailed(UTF8ToString(text));
});

// A parameter of the page's address ("?scene=PC5&fixedFrame=1"), "" when absent. For developers
// and the in-page benchmark: a scene to open first, a fixed frame time of 1/60 s, an input script
// to play (its text, as the headless runner's --script file holds it), the frames whose logic
// cost is counted ("measure=FIRST,COUNT", frames numbered as the engine counts them), one frame
// drawn in N ("drawEvery=N"), N frames run back to back per browser frame ("framesPerCall=N") and
// N laps of the input script played headless before the game opens ("warmup=N").
EM_JS(char*, fb_page_parameter, (const char* name), {
    const value = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const length = lengthBytesUTF8(value) + 1;
    const text = _malloc(length);
    stringToUTF8(value, text, length);
    return text;
});

std::string pageParameter(const char* name) {
    char* text = fb_page_parameter(name);
    std::string value(text);
    std::free(text);
    return value;
}

EM_JS(void, fb_page_first_frame, (), {
    if (Module.fbFirstFrame) Module.fbFirstFrame();
});

// Everything the page runs, alive for as long as the page is.
struct WebGame {
    explicit WebGame(app::RunOptions options) : session(std::move(options)), player(session.engine()) {}
    app::GameSession session;
    engine::WebPlayer player;
    bool firstFrameShown = false;
    int measureFirst = 0;                // the first engine frame counted
    int measureCount = 1 << 30;          // how many are counted
    std::vector<double> logicMs;         // each counted frame's logic and physics
    std::uint32_t worldAfterMeasure = 0;  // the physics fingerprint after the last counted frame
    bool traceWorld = false;              // keep the fingerprint after every counted frame
    std::vector<std::uint32_t> worldTrace;
    std::string sceneName;

    void afterFrame() {
        if (!firstFrameShown) {
            firstFrameShown = true;
            fb_page_first_frame();
        }
        // The frame just run is number frameCount - 1, as an input script's "f" lines count.
        const int frame = session.engine().time().frameCount - 1;
        if (frame >= measureFirst && static_cast<int>(logicMs.size()) < measureCount) {
            logicMs.push_back(player.lastLogicMs());
            const bool last = static_cast<int>(logicMs.size()) == measureCount;
            if (last || traceWorld) {
                const auto* physics = engine::PhysicsWorld::of(session.engine());
                const std::uint32_t world = physics ? physics->fingerprint() : 0;
                if (traceWorld) worldTrace.push_back(world);
                if (last) worldAfterMeasure = world;
            }
        }
    }
};

// The input script of the page's address, written where the session reads it; "" when none.
std::string pageInputScript() {
    const std::string text = pageParameter("input");
    if (text.empty()) return "";
    const std::string path = "/tmp/page-input.script";
    std::ofstream(path) << text;
    return path;
}

// Plays the page's input script `laps` times in headless sessions of their own, from the scene's
// opening to frame `endFrame`, before the page's game opens. The browser compiles a function of
// the game when it first runs and optimises it only once it has run for a while, so without
// these laps the counted frames of a level's first play time the compiler too. Each lap's world
// is its own: the counted play steps the same physics as without them.
void warmUp(const app::RunOptions& page, int laps, int endFrame) {
    if (endFrame <= 0) return;  // no frames to play (runHeadless would take -1 for "until quit")
    app::RunOptions options = app::sessionOptions(page.contentDir, page.startScene, engine::LogLevel::Error);
    options.width = page.width;
    options.height = page.height;
    options.inputScript = page.inputScript;
    options.frames = endFrame;
    for (int lap = 0; lap < laps; ++lap) {
        app::GameSession session(options);
        if (!session.open()) return;
        session.runHeadless();
    }
}

// The page has one game; the exported functions reach it here.
WebGame* g_game = nullptr;

void startGame(engine::WebStorageState storage) {
    app::RunOptions options;
    options.contentDir = kContentFolder;
    options.dataDir = kDataFolder;
    options.width = 540;
    options.height = 960;
    options.startScene = pageParameter("scene");
    options.inputScript = pageInputScript();
    if (storage == engine::WebStorageState::SessionOnly)
        engine::logWarning("storage: progress is kept for this session only");
    int measureFirst = 0, measureCount = 1 << 30;
    if (const std::string measure = pageParameter("measure"); !measure.empty()) {
        const size_t comma = measure.find(',');
        measureFirst = std::atoi(measure.c_str());
        if (comma != std::string::npos) measureCount = std::atoi(measure.c_str() + comma + 1);
    }
    // At most ten laps of at most three minutes of play each: an address cannot stall the page.
    constexpr int kMostWarmupLaps = 10;
    constexpr long long kMostWarmupFrames = 60 * 180;
    if (const int laps = std::atoi(pageParameter("warmup").c_str()); laps > 0 && !options.inputScript.empty())
        warmUp(options, std::min(laps, kMostWarmupLaps),
               static_cast<int>(std::min(static_cast<long long>(measureFirst) + measureCount, kMostWarmupFrames)));
    g_game = new WebGame(options);
    if (!g_game->session.open()) {
        fb_page_failed("The game's content could not be loaded: see the messages below.");
        return;
    }
    std::string error;
    if (!g_game->player.open(kCanvas, error)) {
        engine::logError(error);
        fb_page_failed(("This game needs WebGL 2, which this browser cannot give (" + error + ").").c_str());
        return;
    }
    if (pageParameter("fixedFrame") == "1") g_game->player.setFixedFrameTime(options.frameTime);
    g_game->traceWorld = pageParameter("traceWorld") == "1";
    if (const std::string every = pageParameter("drawEvery"); !every.empty()) g_game->player.setDrawEvery(std::atoi(every.c_str()));
    if (const std::string batch = pageParameter("framesPerCall"); !batch.empty())
        g_game->player.setFramesPerCall(std::atoi(batch.c_str()));
    g_game->measureFirst = measureFirst;
    g_game->measureCount = measureCount;
    g_game->player.start([] { g_game->afterFrame(); });
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* fb_active_scene() {
    if (!g_game) return "";
    g_game->sceneName = g_game->session.engine().scenes().activeName();
    return g_game->sceneName.c_str();
}

EMSCRIPTEN_KEEPALIVE int fb_setting_int(const char* key, int fallback) {
    if (!g_game) return fallback;
    auto* store = g_game->session.engine().service<engine::SettingsStore>();
    return store ? store->GetInt(key, fallback) : fallback;
}

// -1: no object at `path` (a scene path, as Engine::find takes it); 0: there but inactive; 1: active.
EMSCRIPTEN_KEEPALIVE int fb_object_state(const char* path) {
    engine::GameObject* o = g_game ? g_game->session.engine().find(path) : nullptr;
    if (!o) return -1;
    return o->activeInHierarchy() ? 1 : 0;
}

// The middle of the interface element at `path` in drawing-buffer pixels from the bottom left,
// into xy[0], xy[1]; false when there is no such element.
EMSCRIPTEN_KEEPALIVE int fb_element_center(const char* path, float* xy) {
    engine::GameObject* o = g_game ? g_game->session.engine().find(path) : nullptr;
    const auto* rect = o ? o->getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 0;
    const engine::Vec2 c = rect->screenRect().center();
    xy[0] = c.x;
    xy[1] = c.y;
    return 1;
}

// Milliseconds of logic and physics of the counted frames (mean and median), and how many were
// counted so far.
EMSCRIPTEN_KEEPALIVE double fb_logic_mean_ms() {
    if (!g_game || g_game->logicMs.empty()) return 0;
    double sum = 0;
    for (double ms : g_game->logicMs) sum += ms;
    return sum / static_cast<double>(g_game->logicMs.size());
}
EMSCRIPTEN_KEEPALIVE double fb_logic_median_ms() {
    if (!g_game || g_game->logicMs.empty()) return 0;
    std::vector<double> sorted = g_game->logicMs;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
}
// The physics world's fingerprint after the last counted frame (0 until then): the desktop's
// benchmark of the same play prints its own.
EMSCRIPTEN_KEEPALIVE double fb_world_fingerprint() { return g_game ? static_cast<double>(g_game->worldAfterMeasure) : 0; }
// With traceWorld=1: the fingerprint after counted frame `i` (0 when there is none), to find the
// first frame where the page and the desktop part.
EMSCRIPTEN_KEEPALIVE double fb_world_trace(int i) {
    if (!g_game || i < 0 || i >= static_cast<int>(g_game->worldTrace.size())) return 0;
    return static_cast<double>(g_game->worldTrace[static_cast<size_t>(i)]);
}
EMSCRIPTEN_KEEPALIVE int fb_logic_frames() { return g_game ? static_cast<int>(g_game->logicMs.size()) : 0; }

}  // extern "C"

int main() {
    engine::openWebStorage(kDataFolder, startGame);
    return 0;
}
