#pragma once
// The SQLite file behind the settings store: opening and checking it, reading its rows,
// bringing files of the first format up to date, and writing.
//
// Format: one table `settings(key, type, ivalue, svalue, checksum)`, one row per key, and
// PRAGMA user_version = kFormat. Files of format 0 have no checksum column and are migrated
// when opened for writing. The header field application_id holds a random identity of the
// store; it is on the first page, which every log the store writes starts with, so a log left
// beside a database it does not belong to can be told apart from the database's own.

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/settings_store_rows.h"

namespace engine::settings_file {

class LogSyncer;

inline constexpr int kFormat = 1;

// Why a file could not be opened.
struct OpenFailure {
    enum class Kind {
        Unusable,    // damaged, foreign, locked, unreadable: nothing to do with the file as is
        ReadOnly,    // readable, but writes would fail
        ForeignLog,  // the log beside it belongs to another store
    };
    Kind kind = Kind::Unusable;
    int code = SQLITE_OK;
    int systemErrno = 0;
    std::string message;

    // Running out of memory, file handles or disk space says nothing about the file.
    bool blamesTheFile() const;
};

// Everything readable in a file.
struct Contents {
    std::vector<Row> rows;                 // readable rows whose checksum matches
    std::vector<std::string> unreadable;   // keys of rows with an unknown type or a bad value
    std::vector<std::string> badChecksum;  // keys of rows whose checksum does not match
    bool partial = false;                  // damage stopped the scan before the end
    bool logIgnored = false;               // a log beside it could not be read
    uint32_t storeId = 0;
};

// Reads what it can of `path` without changing anything on disk, for a folder the store may
// not write to and for a damaged file about to be replaced. False, with `failure` set, when
// not even the table can be found.
bool readContents(const std::string& path, Contents& contents, OpenFailure& failure);

// The store identity in the database file itself, as it is without its log; 0 for none.
uint32_t storeIdInFile(const std::string& path);

class Database {
public:
    // Opens `path` (creating it when missing), checks it, reads it into `contents`, migrates
    // older formats and starts the background sync. `fileId` is what storeIdInFile() gave
    // before the log was read: a log that changes it belongs to another store. Null, with
    // `failure` set, when the file cannot be used; it is then left exactly as it was.
    static std::unique_ptr<Database> open(const std::string& path, uint32_t fileId, Contents& contents, OpenFailure& failure);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False, with `error` set, when the value did not reach the file.
    bool write(const std::string& key, const Value& value, std::string& error);
    // All rows in one transaction.
    bool writeAll(const std::vector<Row>& rows, std::string& error);
    // A failure of the background sync since the last call ("" when none).
    std::string takeBackgroundError();

private:
    explicit Database(sqlite3* db);

    bool fail(OpenFailure& failure, int code) const;
    bool run(const char* sql, OpenFailure& failure);
    bool prepareUpsert(OpenFailure& failure);
    bool upgrade(int format, bool hasTable, const Contents& contents, OpenFailure& failure);
    bool startLog(bool logExisted, const std::string& stamp, OpenFailure& failure);
    bool bind(const std::string& key, const Value& value);

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
    uint32_t storeId_ = 0;
    std::unique_ptr<LogSyncer> syncer_;
};

}  // namespace engine::settings_file
