// Settings store speed: a synced write, a read, and opening a store of 1,000 keys.
// Targets: SetInt median <= 200 us, GetInt <= 100 ns, open <= 5 ms.
//
// The files go to a scratch directory under $FIDGETBOX_BENCH_DIR, or else the current
// directory (run it from the build folder so the disk is the one the game would use; /tmp may
// be a RAM disk, which hides the cost of syncing).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace {
namespace fs = std::filesystem;
using engine::SettingsStore;
using Clock = std::chrono::steady_clock;

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* base = std::getenv("FIDGETBOX_BENCH_DIR");
        std::string pattern =
            (fs::path(base && *base ? base : ".") / "settings_bench.XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~ScratchDirectory() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Half the keys hold numbers, half short strings, like a game's progress.
std::vector<std::string> fillStore(SettingsStore& store, int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("level" + std::to_string(i) + (i % 2 ? ".stars" : ".name"));
        if (i % 2)
            store.SetInt(keys.back(), i);
        else
            store.SetString(keys.back(), "unlocked-" + std::to_string(i));
    }
    return keys;
}

double percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0;
    size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
    std::nth_element(samples.begin(), samples.begin() + index, samples.end());
    return samples[index];
}

void BM_SetIntSynced(benchmark::State& state) {
    ScratchDirectory dir;
    SettingsStore store(dir.path());
    if (!store.persistent()) state.SkipWithError("store is not on disk");
    std::vector<double> micros;
    int value = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        store.SetInt("coins", ++value);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    state.counters["median_us"] = percentile(micros, 0.5);
    state.counters["p99_us"] = percentile(micros, 0.99);
}
BENCHMARK(BM_SetIntSynced)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
    ScratchDirectory dir;
    std::vector<std::string> keys;
    {
        SettingsStore writer(dir.path());
        keys = fillStore(writer, 1000);
    }
    const SettingsStore store(dir.path());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt(keys[i], -1));
        i = (i + 1) % keys.size();
    }
}
BENCHMARK(BM_GetInt);

void BM_Open1000Keys(benchmark::State& state) {
    ScratchDirectory dir;
    {
        SettingsStore writer(dir.path());
        fillStore(writer, 1000);
    }
    for (auto _ : state) {
        auto start = Clock::now();
        SettingsStore store(dir.path());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        if (!store.HasKey("level1.stars")) state.SkipWithError("store did not load");
    }
}
BENCHMARK(BM_Open1000Keys)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::setLogLevel(
        engine::LogLevel::Warning);  // one info line per open would flood the output
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
