#pragma once
// Makes the settings store's writes safe against a power cut without the writer waiting for
// the disk.
//
// The writing connection commits with synchronous=NORMAL: a commit is in the write-ahead log,
// and so in the operating system's hands, when the call returns (a killed process loses
// nothing), but not yet on the disk. This thread owns a second connection to the same file and
// syncs the log through that connection's own handle on it, at most kSyncDelay plus one sync
// after each commit; no SQLite lock is taken, so the writer never waits. It also checkpoints
// the log back into the database file when it has grown, preferably when the game has stopped
// writing for a while, and then starts the next log itself so that the sync SQLite makes of a
// new log's header falls on this thread too. (A write that comes in the instant between the
// checkpoint and that commit starts the log itself, or waits for that commit's sync.)

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine::settings_file {

class LogSyncer {
public:
    // Syncs start at most this often; a commit waits at most this long, plus the sync in
    // progress when it came, before its own sync starts.
    static constexpr std::chrono::milliseconds kSyncDelay{20};

    // Opens the second connection to `path`, a database already in WAL mode, and starts the
    // thread. `stampSql` is the statement that writes the store's identity into the database
    // header; it starts each new log. Null, with `error` set, when that cannot be done: the
    // caller then makes its own commits synced.
    static std::unique_ptr<LogSyncer> start(const std::string& path, const std::string& stampSql, std::string& error);
    // Syncs what is still unsynced, then stops.
    ~LogSyncer();
    LogSyncer(const LogSyncer&) = delete;
    LogSyncer& operator=(const LogSyncer&) = delete;

    // For sqlite3_wal_hook on the writing connection: called after each of its commits with
    // the number of frames in the log.
    static int onCommit(void* syncer, sqlite3* db, const char* schema, int logFrames);

    // A failure the thread met since the last call, for the writer to log ("" when none).
    std::string takeError();

private:
    LogSyncer() = default;
    void run();
    void syncLog();
    void checkpoint();
    void stampNewLog();
    void fail(std::string message);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stamp_ = nullptr;
    sqlite3_file* log_ = nullptr;  // the log as this connection opened it
    std::string logPath_;

    std::atomic<uint64_t> commits_{0};
    std::atomic<int> logFrames_{0};
    std::atomic<bool> waiting_{false};  // the thread sleeps until the next commit
    std::atomic<bool> hasError_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::string error_;
    std::thread thread_;
};

}  // namespace engine::settings_file
