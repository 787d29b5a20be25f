// First opening of every shipped scene: a fresh session reaches the main menu, then the switch to
// the scene is timed (reading its files, loading the meshes, pictures and other assets it names,
// building its objects). Beside it, for each scene: the same first open from a copy of the
// content folder without its prepared pack (every mesh and picture read from its text source),
// and the repeat switch in one session with every asset cached.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/core/prepared_pack.h"
#include "tests/support/session_support.h"

namespace fs = std::filesystem;

namespace {

// The content folder as it would be without the build's prepared pack.
std::string contentWithoutPack() {
    static const std::string dir = [] {
        fs::path copy = fs::temp_directory_path() / "fb-bench-sources-only";
        fs::remove_all(copy);
        fs::copy(FB_CONTENT_DIR, copy, fs::copy_options::recursive);
        fs::remove(copy / engine::PreparedPack::kFileName);
        return copy.string();
    }();
    return dir;
}

std::unique_ptr<app::GameSession> sessionAtMenu(const std::string& contentDir) {
    app::RunOptions options = testing_support::headlessOptions(contentDir);
    auto session = std::make_unique<app::GameSession>(options);
    session->open();
    session->runUntilScene("MainMenu", 600);
    return session;
}

// Each iteration: a fresh session at the menu, `prepare` untimed, then `timed` timed; the
// session's teardown is not timed either.
template <class Prepare, class Timed>
void onFreshSession(benchmark::State& state, const std::string& contentDir, Prepare prepare, Timed timed) {
    for (auto _ : state) {
        state.PauseTiming();
        auto session = sessionAtMenu(contentDir);
        prepare(*session);
        state.ResumeTiming();
        timed(*session);
        state.PauseTiming();
        session.reset();
        state.ResumeTiming();
    }
}

void firstOpen(benchmark::State& state, std::string scene, std::string contentDir) {
    onFreshSession(state, contentDir, [](app::GameSession&) {}, [&](app::GameSession& s) { s.engine().scenes().openNow(scene); });
}

// The frame after a first open, where the new scene's objects run their start hooks.
void firstFrame(benchmark::State& state, std::string scene) {
    onFreshSession(
        state, FB_CONTENT_DIR, [&](app::GameSession& s) { s.engine().scenes().openNow(scene); }, [](app::GameSession& s) { s.step(); });
}

// Leaving a scene after its first frame: the switch back to the menu, which takes the scene down.
void leave(benchmark::State& state, std::string scene) {
    onFreshSession(
        state, FB_CONTENT_DIR,
        [&](app::GameSession& s) {
            s.engine().scenes().openNow(scene);
            s.step();
        },
        [](app::GameSession& s) { s.engine().scenes().openNow("MainMenu"); });
}

void repeatOpen(benchmark::State& state, std::string scene) {
    auto session = sessionAtMenu(FB_CONTENT_DIR);
    session->engine().scenes().openNow(scene);
    for (auto _ : state) {
        state.PauseTiming();
        session->engine().scenes().openNow("MainMenu");
        state.ResumeTiming();
        session->engine().scenes().openNow(scene);
    }
}

const bool registered = [] {
    auto session = sessionAtMenu(FB_CONTENT_DIR);
    for (const auto& entry : session->engine().scenes().buildList()) {
        benchmark::RegisterBenchmark(("FirstOpen/" + entry.name).c_str(), firstOpen, entry.name, std::string(FB_CONTENT_DIR))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40)
            ->Repetitions(3)
            ->ReportAggregatesOnly()
            ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
        benchmark::RegisterBenchmark(("FirstFrame/" + entry.name).c_str(), firstFrame, entry.name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40)
            ->Repetitions(3)
            ->ReportAggregatesOnly();
        benchmark::RegisterBenchmark(("Leave/" + entry.name).c_str(), leave, entry.name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40)
            ->Repetitions(3)
            ->ReportAggregatesOnly();
        benchmark::RegisterBenchmark(("FirstOpenFromSources/" + entry.name).c_str(),
                                     [](benchmark::State& s, std::string scene) { firstOpen(s, scene, contentWithoutPack()); },
                                     entry.name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(20);
        benchmark::RegisterBenchmark(("RepeatOpen/" + entry.name).c_str(), repeatOpen, entry.name)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
