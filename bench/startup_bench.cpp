// Start-up as a player meets it: whole processes of `fidgetbox --headless --data :memory:
// --until MainMenu` against `fidgetbox --version` (the cost of starting the program at all:
// loading it and its libraries), spawned alternately so that a busy machine slows both alike.
// Prints the median of each and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <vector>

extern char** environ;

namespace {

double runMs(const std::vector<const char*>& args) {
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const char* a : args) argv.push_back(const_cast<char*>(a));
    argv.push_back(nullptr);
    auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = 0;
    if (posix_spawn(&pid, FB_FIDGETBOX, &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&quiet);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void BM_StartToMainMenuAgainstVersion(benchmark::State& state) {
    std::vector<double> version, menu;
    bool failed = false;
    for (auto _ : state) {
        double v = runMs({FB_FIDGETBOX, "--version"});
        double m = runMs({FB_FIDGETBOX, "--headless", "--data", ":memory:", "--until", "MainMenu"});
        failed = failed || v < 0 || m < 0;
        version.push_back(v);
        menu.push_back(m);
    }
    if (failed) state.SkipWithError("a fidgetbox run failed");
    state.counters["version_ms"] = median(version);
    state.counters["menu_ms"] = median(menu);
    state.counters["ratio"] = median(menu) / median(version);
    // The spread of the start-up runs: the middle half lies between these.
    std::sort(menu.begin(), menu.end());
    state.counters["menu_p25_ms"] = menu[menu.size() / 4];
    state.counters["menu_p75_ms"] = menu[menu.size() * 3 / 4];
}
BENCHMARK(BM_StartToMainMenuAgainstVersion)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
