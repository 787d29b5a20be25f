// The pipe cutter level during play: one frame of the shipped scene with its three blocks and
// their props, the cutter climbing (and, half of the frames, cutting). The median frame time
// goes into the "median_ms" counter; a run that ends is played again with the setting-up frames
// left out of the timing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/runner/runner.h"
#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe_generator.h"
#include "games/pipe/prop_pool.h"
#include "tests/support/session_support.h"

namespace {

using games::pipe::GameManagerPipe;
using games::pipe::GameState;

std::unique_ptr<app::GameSession> startedLevel() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "PipeCutter", engine::LogLevel::Error);
    auto session = std::make_unique<app::GameSession>(options);
    session->open();
    session->step();
    GameManagerPipe::Instance()->StartGame();
    session->step();
    return session;
}

void BM_PipeFrameDuringPlay(benchmark::State& state) {
    auto session = startedLevel();
    std::vector<double> frames;
    int n = 0;
    for (auto _ : state) {
        if (GameManagerPipe::Instance()->CurrentGameState() != GameState::Game) {
            state.PauseTiming();
            session.reset();  // the old level's managers go before the new ones register
            session = startedLevel();
            state.ResumeTiming();
        }
        // Presses and lets go every half second, so that lines are cut and props thrown.
        if (n % 30 == 0) session->input().pointerDown({270, 420});
        if (n % 30 == 15) session->input().pointerUp({270, 420});
        ++n;
        auto t0 = std::chrono::steady_clock::now();
        session->step();
        frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::nth_element(frames.begin(), frames.begin() + static_cast<long>(frames.size() / 2), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["blocks"] = static_cast<double>(games::pipe::PipeGenerator::Instance()->listOfGeneratedPipes.size());
    state.counters["props_made"] = games::pipe::PropPool::Instance()->propAmount;
}
BENCHMARK(BM_PipeFrameDuringPlay)->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
