// The settings store's file: SQLite connections, the schema and its migration, reading every row
// a damaged file still gives, opening read-only, the log's identity and the upsert.
//
// Sections, in file order:
//   limits and small RAII types   busy time-outs, Statement, Connection, Schema
//   reading rows                  sorting rows, scans from both ends past damage
//   read-only looks               file: addresses, one read-only look at a file
//   opening and failures          OpenFailure, Database::fail/run, the open sequence
//   the log                       startLog: the identity's first commit, when a sync is left out
//   schema and writes             creating or migrating the table, the upsert, write, writeAll
#include "platform/services/settings_store_file.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <random>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/settings_store_paths.h"
#include "platform/services/settings_store_syncer.h"

namespace engine::settings_file {
namespace {

// Long enough to ride out another connection's commit, short enough that a store held by a
// stuck process does not freeze start-up.
constexpr int kBusyTimeoutMs = 250;

// While the game runs the only other writer is the background sync starting a new log, which
// takes a moment; waiting for it in small steps keeps such a write short.
constexpr int kRunningBusyTries = 2500;
constexpr std::chrono::microseconds kRunningBusyStep{50};

// The log is truncated back to this size when a new one starts.
constexpr const char* kLogSizeLimit = "PRAGMA journal_size_limit=8388608";

// Finalizes on scope exit; the connection outlives every statement made from it.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

// Closes on scope exit unless released.
struct Connection {
    sqlite3* handle = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { sqlite3_close(handle); }
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

std::string describe(sqlite3* db, int code) { return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(code) + ")"; }

int queryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement.handle, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.handle);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_ERROR : rc;
    out = columnText(statement.handle, 0);
    return SQLITE_OK;
}

int queryNumber(sqlite3* db, const char* sql, sqlite3_int64& out) {
    std::string text;
    int rc = queryText(db, sql, text);
    if (rc == SQLITE_OK) out = std::strtoll(text.c_str(), nullptr, 10);
    return rc;
}

struct Schema {
    bool hasTable = false;
    bool hasChecksum = false;
    sqlite3_int64 format = 0;
    uint32_t storeId = 0;
};

int readSchema(sqlite3* db, Schema& schema) {
    sqlite3_int64 n = 0;
    int rc = queryNumber(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", n);
    schema.hasTable = n != 0;
    if (rc == SQLITE_OK) rc = queryNumber(db, "SELECT count(*) FROM pragma_table_info('settings') WHERE name = 'checksum'", n);
    schema.hasChecksum = n != 0;
    if (rc == SQLITE_OK) rc = queryNumber(db, "PRAGMA user_version", schema.format);
    if (rc == SQLITE_OK) rc = queryNumber(db, "PRAGMA application_id", n);
    schema.storeId = static_cast<uint32_t>(n);
    return rc;
}

// Sorts one row into `contents`.
void takeRow(sqlite3_stmt* row, bool checked, Contents& contents) {
    std::string key = columnText(row, 0);
    const int type = sqlite3_column_int(row, 1);
    const sqlite3_int64 number = sqlite3_column_int64(row, 2);
    Value value;
    if (type == kTypeInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
        value = static_cast<int>(number);
    } else if (type == kTypeString && sqlite3_column_type(row, 3) != SQLITE_NULL) {
        value = columnText(row, 3);
    } else {
        contents.unreadable.push_back(std::move(key));
        return;
    }
    if (checked && (sqlite3_column_type(row, 4) != SQLITE_INTEGER || sqlite3_column_int64(row, 4) != rowChecksum(key, value))) {
        contents.badChecksum.push_back(std::move(key));
        return;
    }
    contents.rows.push_back(Row{std::move(key), std::move(value)});
}

// Reads every row it can reach. A damaged page ends a scan, so a second scan comes from the
// other end and stops where the first one got to. Returns an error only when the table itself
// cannot be read.
int scanRows(sqlite3* db, bool checked, Contents& contents) {
    const std::string columns = checked ? "key, type, ivalue, svalue, checksum" : "key, type, ivalue, svalue, NULL";
    Statement forward;
    int rc = sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM settings ORDER BY key").c_str(), -1, &forward.handle, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(forward.handle)) == SQLITE_ROW) takeRow(forward.handle, checked, contents);
    if (rc == SQLITE_DONE) return SQLITE_OK;

    contents.partial = true;
    std::unordered_set<std::string> seen;
    for (const Row& row : contents.rows) seen.insert(row.key);
    for (const std::string& key : contents.unreadable) seen.insert(key);
    for (const std::string& key : contents.badChecksum) seen.insert(key);
    Statement backward;
    if (sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM settings ORDER BY key DESC").c_str(), -1, &backward.handle,
                           nullptr) != SQLITE_OK)
        return SQLITE_OK;
    while (sqlite3_step(backward.handle) == SQLITE_ROW) {
        if (seen.count(columnText(backward.handle, 0))) break;
        takeRow(backward.handle, checked, contents);
    }
    return SQLITE_OK;
}

// Percent-encodes a path for a "file:" address, so '?', '#' and '%' in it stay part of it.
std::string fileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "?" + query;
}

// One read-only look at the file: false with `failure` set when the table cannot be read.
bool readOnce(const std::string& path, const char* query, Contents& contents, OpenFailure& failure) {
    Connection db;
    int rc = sqlite3_open_v2(fileUri(path, query).c_str(), &db.handle,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db.handle, kBusyTimeoutMs);
        rc = sqlite3_exec(db.handle, "BEGIN", nullptr, nullptr, nullptr);
    }
    Schema schema;
    if (rc == SQLITE_OK) rc = readSchema(db.handle, schema);
    if (rc == SQLITE_OK && schema.hasTable) rc = scanRows(db.handle, schema.hasChecksum && schema.format >= kFormat, contents);
    if (rc == SQLITE_OK && !schema.hasTable) rc = SQLITE_EMPTY;
    if (rc != SQLITE_OK) {
        failure.code = rc;
        failure.message = db.handle ? describe(db.handle, rc) : "out of memory";
        if (rc == SQLITE_EMPTY) failure.message = "it holds no settings table";
        return false;
    }
    contents.storeId = schema.storeId;
    return true;
}

int waitBriefly(void*, int tries) {
    if (tries >= kRunningBusyTries) return 0;
    std::this_thread::sleep_for(kRunningBusyStep);
    return 1;
}

uint32_t newStoreId() {
    std::random_device random;
    std::uniform_int_distribution<uint32_t> pick(1, INT32_MAX);
    return pick(random);
}

std::string stampSql(uint32_t storeId) { return "PRAGMA application_id=" + std::to_string(storeId); }

}  // namespace

bool OpenFailure::blamesTheFile() const {
    int primary = code & 0xff;
    return primary != SQLITE_NOMEM && primary != SQLITE_FULL && systemErrno != ENOMEM && systemErrno != EMFILE &&
           systemErrno != ENFILE && systemErrno != ENOSPC;
}

bool readContents(const std::string& path, Contents& contents, OpenFailure& failure) {
    if (readOnce(path, "mode=ro", contents, failure)) return true;
    // A log cannot be read where its index can neither be found nor made (a read-only
    // folder); the database file on its own still can.
    Contents withoutLog;
    OpenFailure ignored;
    if (!readOnce(path, "immutable=1", withoutLog, ignored)) return false;
    contents = std::move(withoutLog);
    contents.logIgnored = logSize(path) > 0;
    return true;
}

uint32_t storeIdInFile(const std::string& path) {
    // Through SQLite's own file layer: closing a descriptor of our own would drop the locks
    // that other connections of this process hold on the file.
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    std::vector<char> storage(static_cast<size_t>(vfs->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(storage.data());
    int flags = 0;
    if (vfs->xOpen(vfs, path.c_str(), file, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_DB, &flags) != SQLITE_OK) {
        if (file->pMethods) file->pMethods->xClose(file);
        return 0;
    }
    unsigned char header[100] = {};
    int rc = file->pMethods->xRead(file, header, sizeof header, 0);
    file->pMethods->xClose(file);
    if (rc != SQLITE_OK || std::memcmp(header, "SQLite format 3", 16) != 0) return 0;
    return (uint32_t{header[68]} << 24) | (uint32_t{header[69]} << 16) | (uint32_t{header[70]} << 8) | uint32_t{header[71]};
}

Database::Database(sqlite3* db) : db_(db) {}

Database::~Database() {
    // The sync thread's connection closes first, so that the last one to close, this one,
    // checkpoints the log into the database file and removes it.
    syncer_.reset();
    sqlite3_finalize(upsert_);
    sqlite3_close(db_);
}

bool Database::fail(OpenFailure& failure, int code) const {
    failure.code = code;
    failure.systemErrno = sqlite3_system_errno(db_);
    failure.message = describe(db_, code);
    return false;
}

bool Database::run(const char* sql, OpenFailure& failure) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || fail(failure, rc);
}

std::unique_ptr<Database> Database::open(const std::string& path, uint32_t fileId, Contents& contents, OpenFailure& failure) {
    const bool logExisted = pathExists(path + "-wal");
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE, nullptr);
    if (!handle) {
        failure = {OpenFailure::Kind::Unusable, SQLITE_NOMEM, ENOMEM, "out of memory"};
        return nullptr;
    }
    std::unique_ptr<Database> database(new Database(handle));
    if (rc != SQLITE_OK) {
        database->fail(failure, rc);
        return nullptr;
    }
    // Until the file has proved usable, closing must not checkpoint or delete its
    // write-ahead log: a file that gets moved aside keeps its companions as they were.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(handle, kBusyTimeoutMs);
    // SQLite quietly opens a file it may not write read-only; every write would then fail.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        failure = {OpenFailure::Kind::ReadOnly, SQLITE_READONLY, EACCES, "the file is read-only"};
        return nullptr;
    }

    // Everything is read and checked before anything is written, so an unusable file is
    // moved aside unchanged.
    if (!database->run("BEGIN", failure)) return nullptr;
    std::string check;
    Schema schema;
    bool ok = (rc = readSchema(handle, schema)) == SQLITE_OK || database->fail(failure, rc);
    // Checked first: a log of another store may well make the whole file look damaged.
    if (ok && fileId != 0 && schema.storeId != fileId) {
        failure = {OpenFailure::Kind::ForeignLog, SQLITE_CORRUPT, 0, "its write-ahead log belongs to another store"};
        ok = false;
    }
    ok = ok && ((rc = queryText(handle, "PRAGMA quick_check", check)) == SQLITE_OK || database->fail(failure, rc));
    if (ok && check != "ok") {
        failure = {OpenFailure::Kind::Unusable, SQLITE_CORRUPT, 0, "integrity check failed: " + check};
        ok = false;
    }
    if (ok && schema.format > kFormat) {
        failure = {OpenFailure::Kind::Unusable, SQLITE_ERROR, 0,
                   "written in format " + std::to_string(schema.format) + " by a newer version"};
        ok = false;
    }
    if (ok && schema.hasTable) {
        rc = scanRows(handle, schema.hasChecksum && schema.format >= kFormat, contents);
        ok = rc == SQLITE_OK || database->fail(failure, rc);
        if (ok && contents.partial) {
            failure = {OpenFailure::Kind::Unusable, SQLITE_CORRUPT, 0, "rows cannot be read"};
            ok = false;
        }
    }
    sqlite3_exec(handle, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    if (!ok) return nullptr;

    std::string mode;
    if ((rc = queryText(handle, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) {
        database->fail(failure, rc);
        return nullptr;
    }
    if (mode != "wal") {
        failure = {OpenFailure::Kind::Unusable, SQLITE_ERROR, 0, "cannot switch to write-ahead logging (mode " + mode + ")"};
        return nullptr;
    }
    database->storeId_ = schema.storeId ? schema.storeId : newStoreId();
    if (!database->run("PRAGMA synchronous=NORMAL", failure) || !database->run(kLogSizeLimit, failure) ||
        !database->upgrade(static_cast<int>(schema.format), schema.hasTable, contents, failure) ||
        !database->prepareUpsert(failure))
        return nullptr;

    // Start from an empty log, so that the database file carries the store's identity and
    // the new log starts with it. A log is only left over from a new or upgraded file, or a
    // run that did not close the store.
    if (logSize(path) > 0) sqlite3_wal_checkpoint_v2(handle, "main", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    const std::string stamp = stampSql(database->storeId_);
    if (!database->startLog(logExisted, stamp, failure)) return nullptr;

    std::string error;
    database->syncer_ = LogSyncer::start(path, stamp, error);
    if (database->syncer_) {
        sqlite3_wal_hook(handle, &LogSyncer::onCommit, database->syncer_.get());
    } else {
        // A single-threaded build (the browser's) has no thread to give; elsewhere this is a
        // fault worth a warning.
        if (sqlite3_threadsafe())
            logWarning("settings: no background sync for ", path, " (", error, "); every write is synced as it is made");
        else logInfo("settings: every write to ", path, " is synced as it is made (", error, ")");
        if (!database->run("PRAGMA synchronous=FULL", failure)) return nullptr;
    }
    sqlite3_busy_handler(handle, &waitBriefly, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

// Writes the first commit of the log, the store's identity. SQLite syncs the header of a new
// log before its first frame, so that frames of an older log still on the disk cannot be
// replayed after a power cut. A log file that holds nothing on the disk has no such frames:
// one made by this open, or one emptied here and synced. Then the sync is left out, and
// opening the store does not wait for the disk.
bool Database::startLog(bool logExisted, const std::string& stamp, OpenFailure& failure) {
    const std::string path = sqlite3_db_filename(db_, "main");
    if (logSize(path) != 0) return run(stamp.c_str(), failure);
    if (logExisted) {
        sqlite3_file* log = nullptr;
        sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
        if (!log || !log->pMethods || log->pMethods->xSync(log, SQLITE_SYNC_NORMAL) != SQLITE_OK)
            return run(stamp.c_str(), failure);
    }
    return run("PRAGMA synchronous=OFF", failure) && run(stamp.c_str(), failure) && run("PRAGMA synchronous=NORMAL", failure);
}

// Creates the table in a new file, or adds the checksum column to a file of format 0 and
// fills it in; either way in one transaction.
bool Database::upgrade(int format, bool hasTable, const Contents& contents, OpenFailure& failure) {
    sqlite3_int64 id = 0;
    queryNumber(db_, "PRAGMA application_id", id);
    if (hasTable && format == kFormat && static_cast<uint32_t>(id) == storeId_) return true;
    if (!run("BEGIN IMMEDIATE", failure)) return false;
    bool ok = true;
    bool migrated = false;
    if (!hasTable) {
        ok =
            run("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                "ivalue INTEGER, svalue TEXT, checksum INTEGER) WITHOUT ROWID",
                failure);
    } else if (format < kFormat) {
        sqlite3_int64 hasChecksum = 0;
        queryNumber(db_, "SELECT count(*) FROM pragma_table_info('settings') WHERE name = 'checksum'", hasChecksum);
        ok = hasChecksum || run("ALTER TABLE settings ADD COLUMN checksum INTEGER", failure);
        Statement update;
        int rc = SQLITE_OK;
        if (ok) {
            rc = sqlite3_prepare_v2(db_, "UPDATE settings SET checksum = ?1 WHERE key = ?2", -1, &update.handle, nullptr);
            ok = rc == SQLITE_OK || fail(failure, rc);
        }
        for (size_t i = 0; ok && i < contents.rows.size(); ++i) {
            const Row& row = contents.rows[i];
            sqlite3_bind_int64(update.handle, 1, rowChecksum(row.key, row.value));
            sqlite3_bind_text64(update.handle, 2, row.key.data(), row.key.size(), SQLITE_STATIC, SQLITE_UTF8);
            rc = sqlite3_step(update.handle);
            sqlite3_reset(update.handle);
            ok = rc == SQLITE_DONE || fail(failure, rc);
        }
        migrated = true;
    }
    const std::string header = "PRAGMA user_version=" + std::to_string(kFormat) + "; " + stampSql(storeId_);
    ok = ok && run(header.c_str(), failure) && run("COMMIT", failure);
    if (!ok) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (migrated)
        logInfo("settings: added row checksums to ", sqlite3_db_filename(db_, "main"), " (", contents.rows.size(), " row(s))");
    return true;
}

// Preparing the upsert also proves the table has the columns and the key it needs.
bool Database::prepareUpsert(OpenFailure& failure) {
    int rc = sqlite3_prepare_v3(db_,
                                "INSERT INTO settings(key, type, ivalue, svalue, checksum) VALUES(?1, ?2, ?3, ?4, ?5) "
                                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                                "svalue = excluded.svalue, checksum = excluded.checksum",
                                -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    return rc == SQLITE_OK || fail(failure, rc);
}

bool Database::bind(const std::string& key, const Value& value) {
    sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert_, 2, kTypeInt);
        sqlite3_bind_int(upsert_, 3, *number);
        sqlite3_bind_null(upsert_, 4);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert_, 2, kTypeString);
        sqlite3_bind_null(upsert_, 3);
        sqlite3_bind_text64(upsert_, 4, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    sqlite3_bind_int64(upsert_, 5, rowChecksum(key, value));
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // The bound buffers belong to the caller; drop them before they go away.
    sqlite3_clear_bindings(upsert_);
    return rc == SQLITE_DONE;
}

bool Database::write(const std::string& key, const Value& value, std::string& error) {
    if (bind(key, value)) return true;
    error = describe(db_, sqlite3_errcode(db_));
    return false;
}

bool Database::writeAll(const std::vector<Row>& rows, std::string& error) {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) ok = bind(rows[i].key, rows[i].value);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok) return true;
    error = describe(db_, sqlite3_errcode(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

std::string Database::takeBackgroundError() { return syncer_ ? syncer_->takeError() : ""; }

}  // namespace engine::settings_file
