// One frame of the longest rope level (ROP5, twelve bends) while the player turns the barrel:
// the rope's wrapping test and its pieces, the markers kept in step, the swaying camera, the
// bead tray's physics and the screen. The drag goes down (paying the rope out) and back up
// (winding it on again) in turn, so the frames keep both wrapping directions and the level
// never settles on its complete panel.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/runner/runner.h"
#include "platform/packages/rope/wrapped_rope.h"
#include "tests/support/session_support.h"

namespace {

void BM_RopeLevelFrameWhileTurning(benchmark::State& state) {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "ROP5", engine::LogLevel::Error);
    auto session = std::make_unique<app::GameSession>(options);
    if (!session->open()) {
        state.SkipWithError("ROP5 did not open");
        return;
    }
    engine::Input& input = session->input();
    const float x = 270;
    float y = 700;
    float step = -8;  // pixels a frame: about 0.7 degrees of turn
    auto* rope = session->engine().findObjectOfType<engine::WrappedRope>();
    input.pointerDown({x, y});
    for (int i = 0; i < 10; ++i) session->step();  // past the hold threshold
    int changes = 0;
    int wrapped = rope ? rope->wrappedBends() : 0;
    for (auto _ : state) {
        y += step;
        if (y < 100 || y > 860) step = -step;
        input.pointerMove({x, y});
        session->step();
        if (rope && rope->wrappedBends() != wrapped) {
            wrapped = rope->wrappedBends();
            ++changes;
        }
    }
    input.pointerUp();
    // How often a bend came off or went back on: the frames measured did turn the rope.
    state.counters["bendChanges"] = benchmark::Counter(changes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RopeLevelFrameWhileTurning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
