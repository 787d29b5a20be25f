// Settings store speed and durability: a write against a bare SQLite write of the same row
// with the same pragmas (WAL, synchronous=NORMAL) in the same run, a frame that writes ten
// keys, a read, opening a store of 1,000 keys, and writers killed at random moments.
// Targets: SetInt median <= 1.3 x the bare write, a ten-key frame <= 0.3 ms, GetInt <= 100 ns,
// open <= 5 ms, no acknowledged write lost and every file intact after the kills.
//
// The files go to a scratch directory under $FIDGETBOX_BENCH_DIR, or else the current
// directory (run it from the build folder so the disk is the one the game would use; /tmp may
// be a RAM disk, which hides the cost of syncing).

#include <benchmark/benchmark.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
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
        std::string pattern = (fs::path(base && *base ? base : ".") / "settings_bench.XXXXXX").string();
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
        if (i % 2) store.SetInt(keys.back(), i);
        else store.SetString(keys.back(), "unlocked-" + std::to_string(i));
    }
    return keys;
}

double percentile(std::vector<double>& samples, double fraction) {
    if (samples.empty()) return 0;
    size_t index = std::min(samples.size() - 1, static_cast<size_t>(fraction * samples.size()));
    std::nth_element(samples.begin(), samples.begin() + index, samples.end());
    return samples[index];
}

double microsSince(Clock::time_point start) { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }

// The reference: the same row written with a prepared upsert on a connection of its own, in
// WAL mode with synchronous=NORMAL, and SQLite's own checkpoints.
class BareWriter {
public:
    explicit BareWriter(const std::string& path) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; "
                     "PRAGMA journal_size_limit=8388608; "
                     "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                     "ivalue INTEGER, svalue TEXT, checksum INTEGER) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings(key, type, ivalue, svalue, checksum) "
                           "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(key) DO UPDATE SET "
                           "type = excluded.type, ivalue = excluded.ivalue, "
                           "svalue = excluded.svalue, checksum = excluded.checksum",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    }
    ~BareWriter() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    BareWriter(const BareWriter&) = delete;
    BareWriter& operator=(const BareWriter&) = delete;

    bool write(const std::string& key, int value) {
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_int(upsert_, 2, 1);
        sqlite3_bind_int(upsert_, 3, value);
        sqlite3_bind_null(upsert_, 4);
        sqlite3_bind_int64(upsert_, 5, value);
        bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
        sqlite3_reset(upsert_);
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

// Each iteration writes once through the store and once through the bare connection, so
// both see the same machine at the same moment.
void BM_SetIntAgainstBareWrite(benchmark::State& state) {
    ScratchDirectory dir;
    SettingsStore store(dir.path());
    BareWriter bare(dir.path() + "/bare.db");
    if (!store.persistent()) state.SkipWithError("store is not on disk");
    std::vector<double> ours, theirs;
    const std::string key = "coins";
    int value = 0;
    for (auto _ : state) {
        ++value;
        auto start = Clock::now();
        store.SetInt(key, value);
        ours.push_back(microsSince(start));
        start = Clock::now();
        if (!bare.write(key, value)) state.SkipWithError("bare write failed");
        theirs.push_back(microsSince(start));
    }
    const double oursMedian = percentile(ours, 0.5), bareMedian = percentile(theirs, 0.5);
    state.counters["store_median_us"] = oursMedian;
    state.counters["bare_median_us"] = bareMedian;
    state.counters["ratio"] = oursMedian / bareMedian;
    state.counters["store_p99_us"] = percentile(ours, 0.99);
    state.counters["bare_p99_us"] = percentile(theirs, 0.99);
}
BENCHMARK(BM_SetIntAgainstBareWrite)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A won level: coins, counters, labels and a few more, all changed in one frame; the same ten
// rows written by the bare connection in the same frame are the reference.
void BM_FrameWritingTenKeys(benchmark::State& state) {
    ScratchDirectory dir;
    SettingsStore store(dir.path());
    BareWriter bare(dir.path() + "/bare.db");
    const std::vector<std::string> keys = {"TotalCoins", "Score",    "NextLevel", "PCnumber",  "level",
                                           "once",       "Rewarded", "score",     "bestScore", "LevelCompleteads"};
    std::vector<double> ours, theirs;
    int value = 0;
    for (auto _ : state) {
        ++value;
        // Whichever goes first after the pause meets cold caches; take turns.
        for (int turn = 0; turn < 2; ++turn) {
            auto start = Clock::now();
            if ((turn + value) % 2 == 0) {
                for (const std::string& key : keys) store.SetInt(key, value);
                ours.push_back(microsSince(start));
            } else {
                for (const std::string& key : keys) bare.write(key, value);
                theirs.push_back(microsSince(start));
            }
        }
        // A frame's worth of time passes before the next win.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    state.counters["store_median_us"] = percentile(ours, 0.5);
    state.counters["store_p99_us"] = percentile(ours, 0.99);
    state.counters["store_max_us"] = percentile(ours, 1.0);
    state.counters["bare_median_us"] = percentile(theirs, 0.5);
    state.counters["bare_p99_us"] = percentile(theirs, 0.99);
    state.counters["bare_max_us"] = percentile(theirs, 1.0);
}
BENCHMARK(BM_FrameWritingTenKeys)->Unit(benchmark::kMicrosecond)->Iterations(300);

// Each trial forks a writer that counts up in one key and acknowledges every returned write
// through a pipe, kills it at a random moment, and reopens the store.
void BM_KillTrials(benchmark::State& state) {
    ScratchDirectory dir;
    std::mt19937 random(std::random_device{}());
    int trials = 0, lost = 0, damaged = 0, acknowledged = 0;
    for (auto _ : state) {
        const int start = SettingsStore(dir.path()).GetInt("k", 0) + 1;
        int fds[2];
        if (pipe(fds) != 0) state.SkipWithError("no pipe");
        pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            engine::setLogLevel(engine::LogLevel::None);
            SettingsStore store(dir.path());
            for (int i = start;; ++i) {
                store.SetInt("k", i);
                store.SetString("name", "writer " + std::to_string(i));
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        close(fds[1]);
        const auto deadline = Clock::now() + std::chrono::microseconds(std::uniform_int_distribution<>(0, 30000)(random));
        int last = start - 1, i = 0;
        while (Clock::now() < deadline && read(fds[0], &i, sizeof i) == sizeof i) last = i;
        kill(child, SIGKILL);
        while (read(fds[0], &i, sizeof i) == sizeof i) last = i;
        close(fds[0]);
        waitpid(child, nullptr, 0);

        SettingsStore store(dir.path());
        ++trials;
        acknowledged += last - start + 1;
        if (store.GetInt("k", 0) < last) ++lost;
        sqlite3* db = nullptr;
        sqlite3_open((dir.path() + "/settings.db").c_str(), &db);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        if (sqlite3_step(check) != SQLITE_ROW ||
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok")
            ++damaged;
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
    state.counters["trials"] = trials;
    state.counters["acknowledged_writes"] = acknowledged;
    state.counters["trials_losing_a_write"] = lost;
    state.counters["damaged_files"] = damaged;
}
BENCHMARK(BM_KillTrials)->Unit(benchmark::kMillisecond)->Iterations(400);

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
    engine::setLogLevel(engine::LogLevel::Warning);  // one info line per open would flood the output
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
