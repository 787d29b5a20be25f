// The spiro scenes after a minute of holding the pointer: long pencil lines on turning gears.
// One iteration is one headless frame with the pointer still held; the second benchmark also
// assembles the frame for drawing (null backend), the CPU side of what the player draws.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/runner/runner.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/settings_store.h"
#include "shell/keys.h"
#include "tests/support/session_support.h"

namespace {

const char* const kScenes[] = {"Idle Spiro", "Grass Spiro", "Paper Spiro"};

// Opens the scene with colour 0 owned, plays the opening, then holds the pointer for 60 s.
std::unique_ptr<app::GameSession> heldFor60s(const std::string& scene) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Warning);
    auto session = std::make_unique<app::GameSession>(options);
    session->engine().service<engine::SettingsStore>()->SetInt(shell::keys::gun(0), 1);
    if (!session->open()) return nullptr;
    for (int i = 0; i < 7 * 60 + 12; ++i) session->step();
    session->input().pointerDown({270, 830});
    for (int i = 0; i < 60 * 60; ++i) session->step();
    return session;
}

int longestLine(engine::Engine& e) {
    int most = 0;
    for (auto* t : e.findObjectsOfType<engine::TrailRenderer>()) most = std::max(most, t->positionCount());
    return most;
}

void BM_SpiroFrameAfterAMinuteHeld(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    auto session = heldFor60s(scene);
    if (!session) {
        state.SkipWithError("the scene did not open");
        return;
    }
    for (auto _ : state) session->step();
    state.SetLabel(scene);
    state.counters["linePoints"] = longestLine(session->engine());
}
BENCHMARK(BM_SpiroFrameAfterAMinuteHeld)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SpiroFrameAndAssemblyAfterAMinuteHeld(benchmark::State& state) {
    const char* scene = kScenes[state.range(0)];
    auto session = heldFor60s(scene);
    auto* renderer = session ? session->engine().service<engine::SceneRenderer>() : nullptr;
    if (!renderer) {
        state.SkipWithError("no scene or no renderer");
        return;
    }
    for (auto _ : state) {
        session->step();
        benchmark::DoNotOptimize(renderer->drawFrame().drawCalls);
    }
    state.SetLabel(scene);
    state.counters["drawCalls"] = renderer->lastStats().drawCalls;
}
BENCHMARK(BM_SpiroFrameAndAssemblyAfterAMinuteHeld)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
