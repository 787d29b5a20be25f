#include "platform/services/settings_store_syncer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/services/settings_store_paths.h"

namespace engine::settings_file {
namespace {

using Clock = std::chrono::steady_clock;

// A log of this many frames (pages of 4 KiB) is checkpointed once the game has stopped
// writing for kIdleTime; one of kBusyCheckpointFrames is checkpointed even while it writes.
constexpr int kIdleCheckpointFrames = 200;
constexpr int kBusyCheckpointFrames = 1000;
constexpr std::chrono::milliseconds kIdleTime{500};

// This thread may wait for the writer: it has no frame to keep.
constexpr int kBusyTimeoutMs = 2000;

std::string describe(sqlite3* db, int rc) { return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(rc) + ")"; }

}  // namespace

std::unique_ptr<LogSyncer> LogSyncer::start(const std::string& path, const std::string& stampSql, std::string& error) {
    if (!sqlite3_threadsafe()) {
        error = "this SQLite is built without thread support";
        return nullptr;
    }
    std::unique_ptr<LogSyncer> syncer(new LogSyncer);
    syncer->logPath_ = path + "-wal";
    int rc =
        sqlite3_open_v2(path.c_str(), &syncer->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    sqlite3* db = syncer->db_;
    if (rc != SQLITE_OK) {
        error = db ? describe(db, rc) : "out of memory";
        return nullptr;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // The read makes this connection open the log; the handle it opens is the one synced.
    rc = sqlite3_exec(db,
                      "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0; "
                      "SELECT count(*) FROM sqlite_schema",
                      nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &syncer->log_);
    if (rc != SQLITE_OK) {
        error = describe(db, rc);
        return nullptr;
    }
    if (!syncer->log_ || !syncer->log_->pMethods) {
        error = "the write-ahead log is not open";
        return nullptr;
    }
    rc = sqlite3_prepare_v3(db, stampSql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &syncer->stamp_, nullptr);
    if (rc != SQLITE_OK) {
        error = describe(db, rc);
        return nullptr;
    }
    try {
        syncer->thread_ = std::thread(&LogSyncer::run, syncer.get());
    } catch (const std::system_error& e) {
        error = std::string("cannot start the sync thread: ") + e.what();
        return nullptr;
    }
    return syncer;
}

LogSyncer::~LogSyncer() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    sqlite3_finalize(stamp_);
    sqlite3_close(db_);
}

int LogSyncer::onCommit(void* context, sqlite3*, const char*, int logFrames) {
    auto* syncer = static_cast<LogSyncer*>(context);
    syncer->logFrames_.store(logFrames, std::memory_order_relaxed);
    syncer->commits_.fetch_add(1);
    // Only a sleeping thread needs the lock and a wake-up; one that is pausing between syncs
    // sees the new commit when it looks again. (The thread sets waiting_ before it checks
    // commits_, and this side bumps commits_ before it checks waiting_: one of the two sees
    // the other.)
    if (syncer->waiting_.load()) {
        std::lock_guard lock(syncer->mutex_);
        syncer->wake_.notify_one();
    }
    return SQLITE_OK;
}

std::string LogSyncer::takeError() {
    if (!hasError_.load(std::memory_order_relaxed)) return {};
    std::lock_guard lock(mutex_);
    hasError_.store(false, std::memory_order_relaxed);
    return std::exchange(error_, {});
}

void LogSyncer::fail(std::string message) {
    std::lock_guard lock(mutex_);
    error_ = std::move(message);
    hasError_.store(true, std::memory_order_relaxed);
}

void LogSyncer::run() {
    // The log was created by the writing connection, which never syncs; its name must survive
    // a power cut too.
    syncDirectory(std::filesystem::path(logPath_).parent_path());
    uint64_t synced = 0;                   // commits covered by the last sync
    uint64_t checkpointedAt = UINT64_MAX;  // commits when the log was last checkpointed
    std::unique_lock lock(mutex_);
    for (;;) {
        waiting_.store(true);
        auto due = [&] { return stop_ || commits_.load() != synced; };
        const bool checkpointWhenIdle =
            logFrames_.load(std::memory_order_relaxed) >= kIdleCheckpointFrames && commits_.load() != checkpointedAt;
        bool woken = true;
        if (checkpointWhenIdle) woken = wake_.wait_for(lock, kIdleTime, due);
        else wake_.wait(lock, due);
        waiting_.store(false);
        if (!woken) {
            lock.unlock();
            checkpointedAt = commits_.load();
            checkpoint();
            lock.lock();
            continue;
        }
        if (stop_ && commits_.load() == synced) break;
        lock.unlock();
        const uint64_t covered = commits_.load();
        const Clock::time_point syncStarted = Clock::now();
        syncLog();
        synced = covered;
        if (logFrames_.load(std::memory_order_relaxed) >= kBusyCheckpointFrames && covered != checkpointedAt) {
            checkpointedAt = covered;
            checkpoint();
        }
        lock.lock();
        // Commits of the next few frames share the next sync: syncs start at most every
        // kSyncDelay, so a commit waits at most that long plus the sync in progress.
        wake_.wait_until(lock, syncStarted + kSyncDelay, [&] { return stop_; });
    }
}

void LogSyncer::syncLog() {
    int rc = log_->pMethods->xSync(log_, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) fail("cannot sync " + logPath_ + " (code " + std::to_string(rc) + ")");
}

void LogSyncer::checkpoint() {
    int frames = 0, copied = 0;
    int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_PASSIVE, &frames, &copied);
    if (rc != SQLITE_OK) {
        if ((rc & 0xff) != SQLITE_BUSY) fail("cannot checkpoint " + logPath_ + ": " + describe(db_, rc));
        return;
    }
    // The whole log is in the database file, so the next commit starts a new log.
    if (frames > 0 && frames == copied) stampNewLog();
}

// The commit that starts a log syncs its header (so that no frame of the old log can be
// replayed after a power cut). Making that commit here keeps the sync off the writer's
// thread, and puts the store's identity at the start of every log it writes.
void LogSyncer::stampNewLog() {
    int rc = sqlite3_step(stamp_);
    sqlite3_reset(stamp_);
    if (rc != SQLITE_DONE) {
        fail("cannot write to " + logPath_ + ": " + describe(db_, rc));
        return;
    }
    syncLog();
}

}  // namespace engine::settings_file
