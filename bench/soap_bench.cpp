// Soap cutting figures: one frame of the largest soap level (SC6, six layers, 746 pieces) while
// the knife cuts it, stroke after stroke. The level starts again whenever it is won, outside the
// timing, so every measured frame has the knife on the soap. Beside it, what the bar's drawn look
// costs when a soap level opens: its outlines fitted, its cells cut and its layers' meshes made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "games/soap/game_ui.h"
#include "games/soap/soap.h"
#include "games/soap/soap_bar_look.h"
#include "games/soap/soap_layer.h"
#include "tests/support/session_support.h"

namespace {

constexpr const char* kLargestLevel = "SC6";
constexpr int kStrokeFrames = 30;

app::RunOptions benchRun() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, kLargestLevel);
    return options;
}

// The finger comes up first, so that the new level's knife starts from a press.
void startLevel(app::GameSession& session) {
    session.input().pointerUp();
    session.step();
    session.engine().scenes().load(kLargestLevel);
    session.step();
    if (auto* ui = games::soap::GameUIsoapcutting::instance.get()) ui->TapToPlay();
}

void BM_LargestSoapLevelFrameWhileCutting(benchmark::State& state) {
    app::GameSession session(benchRun());
    if (!session.open()) {
        state.SkipWithError("SC6 does not open");
        return;
    }
    startLevel(session);
    engine::Input& input = session.input();
    const auto& screen = session.engine().screen();
    const float x = static_cast<float>(screen.width) / 2;
    // The knife goes from its home behind the soap to in front of it and back; each stroke is
    // planned from where the knife is, since a cleared layer sends it home.
    const float farZ = session.engine().find("Knife")->transform().position().z;
    const float nearZ = -farZ - 0.6f;
    int frame = 0;
    int wins = 0;
    float from = 0, pixels = 0;
    std::vector<double> millis;
    for (auto _ : state) {
        const int inStroke = frame % kStrokeFrames;
        if (inStroke == 0) {
            const bool down = (frame / kStrokeFrames) % 2 == 0;
            const float knifeZ = session.engine().find("Knife")->transform().position().z;
            // At 60 frames per second a drag over the whole screen height moves the knife 3.75.
            const float most = static_cast<float>(screen.height) - 80;
            pixels = std::clamp(((down ? nearZ : farZ) - knifeZ) / 3.75f * static_cast<float>(screen.height), -most, most);
            from = pixels < 0 ? static_cast<float>(screen.height) - 40 : 40;
            input.pointerDown({x, from});
        } else {
            const float y = from + pixels * static_cast<float>(inStroke) / (kStrokeFrames - 1);
            if (inStroke == kStrokeFrames - 1) input.pointerUp({x, y});
            else input.pointerMove({x, y});
        }
        const auto begin = std::chrono::steady_clock::now();
        session.step();
        const auto end = std::chrono::steady_clock::now();
        millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
        ++frame;
        const auto* soap = games::soap::Soap::instance.get();
        if (!soap || soap->allLayersClear) {
            state.PauseTiming();
            startLevel(session);
            frame = 0;
            ++wins;
            state.ResumeTiming();
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = millis.empty() ? 0.0 : millis[millis.size() / 2];
    state.counters["p95_ms"] = millis.empty() ? 0.0 : millis[millis.size() * 95 / 100];
    state.counters["levels_won"] = wins;
}
BENCHMARK(BM_LargestSoapLevelFrameWhileCutting)->Unit(benchmark::kMillisecond)->Iterations(6000);

// The level is opened outside the timing and its bar's look started by hand before the frame
// that would start it: the look's start alone, on every soap level.
void BM_SoapBarLookStart(benchmark::State& state, const std::string& scene) {
    app::GameSession session(testing_support::headlessOptions(FB_CONTENT_DIR, scene));
    if (!session.open()) {
        state.SkipWithError("the level does not open");
        return;
    }
    double fastest = 1e9;
    for (auto _ : state) {
        state.PauseTiming();
        session.engine().scenes().load(scene);
        session.step();  // the switch lands at the end of this frame; starts wait for the next
        engine::GameObject* soap = session.engine().find("Soap");
        auto* look = soap ? soap->getComponent<games::soap::SoapBarLook>() : nullptr;
        if (!look) {
            state.SkipWithError("no SoapBarLook on the level's Soap");
            return;
        }
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        look->start();
        fastest = std::min(fastest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    // The machine is shared: the fastest start is the steadier figure to compare.
    state.counters["fastest_ms"] = fastest;
}
const bool kStartsRegistered = [] {
    for (const char* scene : {"SC1", "SC2", "SC3", "SC4", "SC5", "SC6"})
        benchmark::RegisterBenchmark((std::string("SoapBarLookStart/") + scene).c_str(), BM_SoapBarLookStart, std::string(scene))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40)
            ->Repetitions(3)
            ->ReportAggregatesOnly();
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
