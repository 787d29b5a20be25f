// The native side of the browser build's frame-cost comparison: each play of tests/web/plays/
// (a scene, an input script and the frames to count) run headless with a fixed frame time of
// 1/60 s, timing each counted frame's logic and physics. The browser test's --bench plays the same
// files in the page, with the same screen size, frame time and frames counted (docs/benchmarks.md).
//
// With the browser's maths library linked in (bench/CMakeLists.txt), the desktop steps the same
// world as the page, bit for bit: the "world" counter is the physics fingerprint after the last
// counted frame, which the browser test compares with the page's.
//
// "paced" starts a frame every 1/60 s of real time, as the browser's frame callback does: between
// two frames the processor runs other work and the caches cool, which costs a frame of this game
// two to six times what it costs run back to back. "back_to_back" runs them without a pause.
//
// Before the counted play, the same play runs kWarmupLaps times from the scene's opening, as the
// page does first: the browser compiles each function of the game when it first runs and
// optimises it only after it has run for a while, so the page's first play of a level times the
// compiler as much as the game. The desktop's figures do not change with the laps; the page's
// first play is still measured and reported by the browser test beside the warmed one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/runner/runner.h"
#include "platform/physics/physics_world.h"
#include "tests/support/session_support.h"

namespace {

namespace fs = std::filesystem;

struct Play {
    std::string name, path, scene;
    int first = 0, count = 0;
};

// "# scene: NAME" and "# measure: FIRST COUNT" in the script's comments.
Play readPlay(const fs::path& path) {
    Play play{path.stem().string(), path.string(), "", 0, 0};
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string hash, key;
        if (!(words >> hash >> key) || hash != "#") continue;
        if (key == "scene:") words >> play.scene;
        else if (key == "measure:") words >> play.first >> play.count;
    }
    return play;
}

// Laps of a play run, unpaced and uncounted, before the counted one (tests/web/browser_test.mjs
// asks the page for as many).
constexpr int kWarmupLaps = 3;

// Plays `play` from the scene's opening to the end of its counted frames, counting nothing.
void warmUp(app::RunOptions options, const Play& play) {
    options.frames = play.first + play.count;
    app::GameSession session(options);
    if (session.open()) session.runHeadless();
}

void runPlay(benchmark::State& state, const Play& play, bool paced) {
    // FB_WORLD_TRACE=1 prints "world PLAY FRAME FINGERPRINT" after every counted frame to stderr,
    // to find where the page and the desktop part (the page keeps the same with traceWorld=1).
    const bool traceWorld = std::getenv("FB_WORLD_TRACE") != nullptr;
    auto world = [](const engine::Engine& engine) {
        const auto* physics = engine::PhysicsWorld::of(engine);
        return physics ? physics->fingerprint() : 0u;
    };
    std::vector<double> millis;
    for (auto _ : state) {
        millis.clear();
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, play.scene, engine::LogLevel::Error);
        options.inputScript = play.path;
        for (int lap = 0; lap < kWarmupLaps; ++lap) warmUp(options, play);
        app::GameSession session(options);
        if (!session.open()) {
            state.SkipWithError((play.name + " does not open").c_str());
            return;
        }
        const int end = play.first + play.count;
        auto next = std::chrono::steady_clock::now();
        while (session.engine().time().frameCount < end) {
            if (paced) {
                next += std::chrono::microseconds(16667);
                std::this_thread::sleep_until(next);
            }
            const bool counted = session.engine().time().frameCount >= play.first;
            // The span the page times: the frame, not its device output after it.
            const auto begin = std::chrono::steady_clock::now();
            session.engine().frame(options.frameTime);
            const auto done = std::chrono::steady_clock::now();
            session.engine().deliverOutput();
            if (counted) {
                millis.push_back(std::chrono::duration<double, std::milli>(done - begin).count());
                if (traceWorld)
                    std::fprintf(stderr, "world %s %zu %u\n", play.name.c_str(), millis.size() - 1,
                                 static_cast<unsigned>(world(session.engine())));
            }
        }
        state.counters["world"] = static_cast<double>(world(session.engine()));
        state.counters["warmup_laps"] = kWarmupLaps;
#ifdef FB_BROWSER_MATHS
        state.counters["browser_maths"] = 1;
#else
        state.counters["browser_maths"] = 0;
#endif
    }
    double sum = 0;
    for (double ms : millis) sum += ms;
    std::sort(millis.begin(), millis.end());
    state.counters["frames"] = static_cast<double>(millis.size());
    state.counters["mean_ms"] = millis.empty() ? 0.0 : sum / static_cast<double>(millis.size());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const fs::path plays = fs::path(FB_CONTENT_DIR).parent_path() / "tests" / "web" / "plays";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(plays))
        if (entry.path().extension() == ".play") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        const Play play = readPlay(file);
        for (const bool paced : {true, false})
            benchmark::RegisterBenchmark(("BM_WebPlay/" + play.name + (paced ? "/paced" : "/back_to_back")).c_str(),
                                         [play, paced](benchmark::State& state) { runPlay(state, play, paced); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
