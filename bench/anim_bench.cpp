// What stepping the active tweens costs one frame: 2,000 looping tweens of mixed kinds on
// top-level objects, and the same on objects one level down (world moves go through the parent).
#include <benchmark/benchmark.h>

#include "platform/anim/anim_components.h"
#include "platform/anim/tween.h"
#include "platform/core/engine.h"

namespace {

// The kind follows i % 4, the ease i % 6 and the loop type i % 2, so the mix repeats every 12
// objects: i = 5 gives moveY, OutBack and Yoyo.
void startMixedTweens(engine::Engine& engine, int count, bool parented) {
    using namespace engine;
    GameObject* parent = parented ? engine.createObject("parent") : nullptr;
    // Off the origin, so a child's world and local positions differ.
    if (parent) parent->transform().setPosition({1, 2, 3});
    const Ease eases[] = {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutBounce, Ease::Flash, Ease::OutBack};
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.createObject("t" + std::to_string(i), parent);
        float f = static_cast<float>(i);
        Ease ease = eases[i % 6];
        TweenHandle h;
        switch (i % 4) {
            // Durations spread with i, from 1 s at i = 0 to 2.996 s at i = 1996, so these loops
            // don't all wrap in the same frame.
            case 0: h = tween::moveTo(*o, {f, 1, 2}, 1.0f + 0.001f * f, ease); break;
            case 1: h = tween::moveY(*o, 3, 0.7f, ease); break;
            case 2: h = tween::localRotateTo(*o, {0, 0, 360}, 1.3f, ease, RotateMode::FullTurn); break;
            case 3: h = tween::scaleTo(*o, {2, 2, 2}, 0.9f, ease); break;
        }
        h.setLoops(-1, i % 2 ? LoopType::Yoyo : LoopType::Restart);
    }
}

void BM_StepTweens(benchmark::State& state) {
    engine::Engine engine;
    // Comes before the TweenSystem lookup, whose result is used without a null check.
    engine::installAnim(engine);
    const int count = static_cast<int>(state.range(0));
    startMixedTweens(engine, count, state.range(1) != 0);
    auto* tweens = engine.service<engine::TweenSystem>();
    // Steps the tween system alone rather than a whole engine frame, keeping other per-frame work
    // out of the timing.
    for (auto _ : state) tweens->step(1.0f / 60.0f, 1.0f / 60.0f);
    state.counters["tweens"] = tweens->activeCount();
}
BENCHMARK(BM_StepTweens)->Args({2000, 0})->Args({2000, 1})->ArgNames({"tweens", "parented"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
