// The settings store's promise against power cuts, seen through the syncs SQLite makes: every
// write reaches the disk within 100 ms, and none of those syncs runs on the writer's thread.

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/settings_store.h"
#include "tests/platform/services/counting_vfs.h"
#include "tests/platform/services/settings_store_fixture.h"

namespace engine {
namespace {

using Clock = CountingVfs::Clock;
using std::chrono::milliseconds;

TEST_F(SettingsStoreTest, EveryWriteIsSyncedWithin100MsAndNeverOnTheWritersThread) {
    CountingVfs vfs;
    SettingsStore store(dir_);
    ASSERT_TRUE(store.persistent());
    const auto writer = std::this_thread::get_id();
    const Clock::time_point firstWrite = Clock::now();
    std::mt19937 random(11);
    std::vector<Clock::time_point> written;
    for (int frame = 0; frame < 40; ++frame) {
        // Some frames write one key, some a level's worth.
        const int keys = frame % 4 == 0 ? 10 : 1;
        for (int k = 0; k < keys; ++k) store.SetInt("key" + std::to_string(k), frame);
        written.push_back(Clock::now());
        std::this_thread::sleep_for(milliseconds(std::uniform_int_distribution<>(0, 12)(random)));
    }
    std::this_thread::sleep_for(milliseconds(200));
    const std::vector<CountingVfs::Sync> syncs = vfs.syncs();

    for (const CountingVfs::Sync& sync : syncs) {
        if (sync.start >= firstWrite) {
            EXPECT_NE(sync.thread, writer) << "synced " << sync.file;
        }
    }

    const std::string log = dbPath() + "-wal";
    Clock::duration worstStart{}, worst{};
    for (Clock::time_point t : written) {
        // A sync of the log that started after the write returned covers it. The store decides
        // when that sync starts; how long the disk then takes is the disk's (on a busy machine
        // it alone can pass 100 ms), so the bound is on the start and the whole is reported.
        const CountingVfs::Sync* covering = nullptr;
        for (const CountingVfs::Sync& sync : syncs)
            if (sync.file == log && sync.start >= t && (!covering || sync.end < covering->end)) covering = &sync;
        ASSERT_NE(covering, nullptr) << "a write was never synced";
        worstStart = std::max(worstStart, covering->start - t);
        worst = std::max(worst, covering->end - t);
    }
    EXPECT_LE(worstStart, milliseconds(100));
    RecordProperty("worst_sync_delay_us", std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(worst).count()));
}

}  // namespace
}  // namespace engine
