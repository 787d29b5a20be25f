// Engine core figures: one frame of a large scene, loading a large scene file, and the runner's
// start to its first frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/runner/runner.h"
#include "platform/core/engine.h"
#include "tests/support/session_support.h"

using namespace engine;

namespace {

struct Idle : Component {
    int ticks = 0;
    void update() override { benchmark::DoNotOptimize(ticks); }
};

struct Marker : Component {
    int index = 0;
    float weight = 1;
    Vec3 offset;
    std::string label;
    static void bind(ClassBinder<Marker>& b) {
        b.field("index", &Marker::index)
            .field("weight", &Marker::weight)
            .field("offset", &Marker::offset)
            .field("label", &Marker::label);
    }
};

void BM_FrameOf10kObjectsWithIdleUpdate(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 10000; ++i) engine.createObject("o" + std::to_string(i))->addComponent<Idle>();
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_FrameOf10kObjectsWithIdleUpdate)->Unit(benchmark::kMillisecond);

// 51 rows of 99 cells each: 5,101 objects. `flat` writes every object out; otherwise the rows
// and cells come from repeat blocks that the parser expands.
std::string writeLargeScene(bool flat) {
    auto dir = std::filesystem::temp_directory_path() / (flat ? "fb-bench-flat" : "fb-bench-repeat");
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "build.list") << "Big = big.scene\n";
    std::ofstream out(dir / "big.scene");
    if (flat) {
        out << "object \"Root\" {\n";
        for (int i = 0; i < 50; ++i) {
            out << "  object \"Row" << i << "\" {\n    position = (0, " << i * 0.1 << ", 0)\n";
            for (int j = 0; j < 99; ++j)
                out << "    object \"Cell" << i << "_" << j << "\" {\n      position = (" << j * 0.1
                    << ", 0, 0)\n      Marker { index = " << j << "  weight = " << i * 0.5
                    << "  offset = (1, 2, 3)  label = \"cell\" }\n    }\n";
            out << "  }\n";
        }
        out << "}\n";
        return dir.string();
    }
    out << "object \"Root\" {\n  repeat i in 0..50 {\n    object \"Row${i}\" {\n      position = (0, i * 0.1, 0)\n"
           "      repeat j in 0..99 {\n        object \"Cell${i}_${j}\" {\n          position = (j * 0.1, 0, 0)\n"
           "          Marker { index = j  weight = i * 0.5  offset = (1, 2, 3)  label = \"cell\" }\n"
           "        }\n      }\n    }\n  }\n}\n";
    return dir.string();
}

void BM_Open5kObjectSceneFile(benchmark::State& state) {
    if (!ClassRegistry::global().find("Marker")) ClassRegistry::global().add<Marker>("Marker");
    std::string dir = writeLargeScene(state.range(0) == 1);
    EngineConfig config;
    config.contentRoot = dir;
    for (auto _ : state) {
        // A first open: read and parse the file, build the objects, run their hooks. Making and
        // tearing down the engine around it is not counted.
        state.PauseTiming();
        auto engine = std::make_unique<Engine>(config);
        engine->scenes().loadBuildList("build.list");
        state.ResumeTiming();
        engine->scenes().openNow("Big");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = 5101;
}
// Arg 1: a flat file; arg 0: the same objects from repeat blocks.
BENCHMARK(BM_Open5kObjectSceneFile)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_RunnerStartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR);
        app::GameSession session(options);
        session.open();
        session.step();
    }
}
BENCHMARK(BM_RunnerStartToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
