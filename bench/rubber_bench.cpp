// A rubber band level while it is being cut: one frame of the shipped RC2 (the turning can and
// its bands) with twelve loose bands in the air at all times, each swinging its bone chain.
// A new band is thrown from a band's place every 8 frames and the oldest goes, so every band
// flies for 1.6 s. The median frame time goes into the "median_ms" counter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <vector>

#include "app/runner/runner.h"
#include "games/rubber/band_manager.h"
#include "games/rubber/rubber_band.h"
#include "tests/support/session_support.h"

namespace {

using games::rubber::BandManager;
using games::rubber::RubberBand;

constexpr size_t kInFlight = 12;
constexpr int kThrowEvery = 8;

void BM_RubberFrameWithTwelveLooseBands(benchmark::State& state) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "RC2", engine::LogLevel::Error);
    app::GameSession session(options);
    session.open();
    session.step();
    engine::Engine& engine = session.engine();
    const std::vector<engine::Handle<engine::GameObject>> places = BandManager::instance->bands;

    std::deque<engine::Handle<engine::GameObject>> thrown;
    auto throwOne = [&](int k) {
        const engine::GameObject& at = *places[static_cast<size_t>(k) % places.size()];
        const std::vector<RubberBand*> before = engine.findObjectsOfType<RubberBand>();
        if (k % 2)
            BandManager::instance->SpawnHorizontalRubberband(at.transform().position() + engine::Vec3{1.8f, 0, 0},
                                                             {1, 0.3f, 0.2f, 1});
        else
            BandManager::instance->SpawnVerticalRubberband(at.transform().position() + engine::Vec3{1.8f, 0, 0},
                                                           {0.2f, 0.5f, 1, 1});
        for (RubberBand* b : engine.findObjectsOfType<RubberBand>())
            if (std::find(before.begin(), before.end(), b) == before.end()) thrown.emplace_back(&b->gameObject());
        while (thrown.size() > kInFlight) {
            if (engine::GameObject* old = thrown.front().get()) engine.destroy(old);
            thrown.pop_front();
        }
    };
    int k = 0;
    for (; k < static_cast<int>(kInFlight); ++k) {  // the first twelve, spread over their flight
        throwOne(k);
        for (int i = 0; i < kThrowEvery; ++i) session.step();
    }

    std::vector<double> frames;
    int n = 0;
    for (auto _ : state) {
        if (++n % kThrowEvery == 0) throwOne(k++);
        auto t0 = std::chrono::steady_clock::now();
        session.step();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["loose_bands"] = static_cast<double>(thrown.size());
}
BENCHMARK(BM_RubberFrameWithTwelveLooseBands)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
