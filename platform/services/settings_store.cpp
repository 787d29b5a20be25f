#include "platform/services/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Long enough to ride out another connection's commit, short enough that a store held by a
// stuck process does not freeze start-up.
constexpr int kBusyTimeoutMs = 250;

// Values of the `type` column.
constexpr int kTypeInt = 1;
constexpr int kTypeString = 2;

constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

// Finalizes on scope exit; the connection outlives every statement made from it.
struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

bool pathExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A new directory entry survives a power cut only once its parent directory is synced.
void syncDirectory(const fs::path& directory) {
    int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ensureDirectory(const std::string& directory, std::string& error) {
    std::error_code ec;
    fs::path path = fs::path(directory).lexically_normal();
    if (fs::is_directory(path, ec)) return true;
    std::vector<fs::path> missing;
    for (fs::path p = path; !p.empty() && !pathExists(p.string()); p = p.parent_path()) {
        missing.push_back(p);
        if (p == p.parent_path()) break;
    }
    fs::create_directories(path, ec);
    if (ec || !fs::is_directory(path, ec)) {
        error = ec ? ec.message() : "not a directory";
        return false;
    }
    for (const fs::path& created : missing) syncDirectory(created.parent_path());
    return true;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames `file` and its -wal/-shm companions to "<file>.corrupt-<UTC stamp>[-n]...", keeping
// them together so the old store can still be opened for a look. Returns the new path of the
// database file, or "" (with `error` set) when something could not be moved; the caller must
// then not start a fresh store there, as it would replay a stale write-ahead log.
std::string moveAside(const std::string& file, std::string& error) {
    const std::string base = file + ".corrupt-" + utcStamp();
    std::string target = base;
    auto taken = [](const std::string& t) {
        return pathExists(t) || pathExists(t + "-wal") || pathExists(t + "-shm");
    };
    for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::vector<std::pair<std::string, std::string>> moves;
    moves.emplace_back(file, target);
    for (const char* suffix : kJournalSuffixes) moves.emplace_back(file + suffix, target + suffix);
    for (const auto& [from, to] : moves) {
        if (!pathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return "";
        }
    }
    return target;
}

std::vector<std::string> existingJournals(const std::string& file) {
    std::vector<std::string> journals;
    for (const char* suffix : kJournalSuffixes)
        if (pathExists(file + suffix)) journals.push_back(file + suffix);
    return journals;
}

// A failed open may leave behind -wal and -shm files of its own making. It wrote nothing into
// them (an index and an empty log), so they go rather than join the old file's belongings.
void removeJournalsMadeSince(const std::string& file, const std::vector<std::string>& before) {
    for (const std::string& journal : existingJournals(file)) {
        if (std::find(before.begin(), before.end(), journal) != before.end()) continue;
        std::error_code ec;
        bool emptyOrIndex = journal.ends_with("-shm") || fs::file_size(journal, ec) == 0;
        if (!ec && emptyOrIndex) fs::remove(journal, ec);
    }
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    return "";
}

std::string columnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)))
                : std::string();
}

}  // namespace

// Why a database file could not be opened.
struct SettingsStore::OpenFailure {
    int code = SQLITE_OK;
    int systemErrno = 0;
    std::string message;

    // Running out of memory, file handles or disk space says nothing about the file.
    bool blamesTheFile() const {
        int primary = code & 0xff;
        return primary != SQLITE_NOMEM && primary != SQLITE_FULL && systemErrno != ENOMEM &&
               systemErrno != EMFILE && systemErrno != ENFILE && systemErrno != ENOSPC;
    }
};

// One open connection with its prepared write statement. Every call is autocommit, so each
// write is its own synced transaction.
class SettingsStore::Database {
public:
    // Opens `path`, checks it and loads every row into `loaded`; null with `failure` set when
    // the file cannot be used.
    static std::unique_ptr<Database> open(const std::string& path, Entries& loaded,
                                          OpenFailure& failure);

    ~Database() {
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // False, with `error` set, when the value did not reach the file.
    bool write(const std::string& key, const Value& value, std::string& error);

private:
    explicit Database(sqlite3* db) : db_(db) {}

    bool fail(OpenFailure& failure, int code) const;
    bool run(const char* sql, OpenFailure& failure);
    bool queryText(const char* sql, std::string& out, OpenFailure& failure);
    bool load(const std::string& path, Entries& loaded, bool& hasTable, OpenFailure& failure);
    bool prepareUpsert(OpenFailure& failure);

    sqlite3* db_;
    sqlite3_stmt* upsert_ = nullptr;
};

bool SettingsStore::Database::fail(OpenFailure& failure, int code) const {
    failure.code = code;
    failure.systemErrno = sqlite3_system_errno(db_);
    failure.message = std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(code) + ")";
    return false;
}

bool SettingsStore::Database::run(const char* sql, OpenFailure& failure) {
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK || fail(failure, rc);
}

// Runs a statement that yields one text value (PRAGMA results).
bool SettingsStore::Database::queryText(const char* sql, std::string& out, OpenFailure& failure) {
    Statement statement;
    int rc = sqlite3_prepare_v2(db_, sql, -1, &statement.handle, nullptr);
    if (rc != SQLITE_OK) return fail(failure, rc);
    rc = sqlite3_step(statement.handle);
    if (rc != SQLITE_ROW) return fail(failure, rc == SQLITE_DONE ? SQLITE_ERROR : rc);
    out = columnText(statement.handle, 0);
    return true;
}

std::unique_ptr<SettingsStore::Database> SettingsStore::Database::open(const std::string& path,
                                                                       Entries& loaded,
                                                                       OpenFailure& failure) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(
        path.c_str(), &handle,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
        nullptr);
    if (!handle) {
        failure = {SQLITE_NOMEM, ENOMEM, "out of memory"};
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
        failure = {SQLITE_READONLY, EACCES, "the file is read-only"};
        return nullptr;
    }

    // Everything is read and checked before anything is written, so an unusable file is
    // moved aside unchanged.
    bool hasTable = false;
    if (!database->load(path, loaded, hasTable, failure)) return nullptr;

    std::string mode;
    if (!database->queryText("PRAGMA journal_mode=WAL", mode, failure)) return nullptr;
    if (mode != "wal") {
        failure = {SQLITE_ERROR, 0, "cannot switch to write-ahead logging (mode " + mode + ")"};
        return nullptr;
    }
    if (!database->run("PRAGMA synchronous=FULL", failure)) return nullptr;
    if (!hasTable) {
        if (!database->run("CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, "
                           "type INTEGER NOT NULL, ivalue INTEGER, svalue TEXT) WITHOUT ROWID",
                           failure) ||
            !database->prepareUpsert(failure))
            return nullptr;
    }
    sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return database;
}

// Preparing the upsert also proves the table has the columns and the key it needs.
bool SettingsStore::Database::prepareUpsert(OpenFailure& failure) {
    int rc =
        sqlite3_prepare_v3(db_,
                           "INSERT INTO settings(key, type, ivalue, svalue) VALUES(?1, ?2, ?3, ?4) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, "
                           "ivalue = excluded.ivalue, svalue = excluded.svalue",
                           -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    return rc == SQLITE_OK || fail(failure, rc);
}

// Inside one read transaction: checks the file's structure, then reads the whole table (when
// there is one yet) and makes sure it can be written to.
bool SettingsStore::Database::load(const std::string& path, Entries& loaded, bool& hasTable,
                                   OpenFailure& failure) {
    if (!run("BEGIN", failure)) return false;
    std::string text;
    bool ok = queryText("PRAGMA quick_check", text, failure);
    if (ok && text != "ok") {
        failure = {SQLITE_CORRUPT, 0, "integrity check failed: " + text};
        ok = false;
    }
    ok = ok && queryText(
                   "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND "
                   "name = 'settings'",
                   text, failure);
    hasTable = ok && text != "0";
    Statement select;
    int rc = SQLITE_OK;
    if (hasTable) {
        rc = sqlite3_prepare_v2(db_, "SELECT key, type, ivalue, svalue FROM settings", -1,
                                &select.handle, nullptr);
        ok = (rc == SQLITE_OK || fail(failure, rc)) && prepareUpsert(failure);
    }
    std::vector<std::string> skipped;
    while (ok && hasTable && (rc = sqlite3_step(select.handle)) == SQLITE_ROW) {
        sqlite3_stmt* row = select.handle;
        std::string key = columnText(row, 0);
        int type = sqlite3_column_int(row, 1);
        sqlite3_int64 number = sqlite3_column_int64(row, 2);
        if (type == kTypeInt && sqlite3_column_type(row, 2) == SQLITE_INTEGER &&
            number >= INT_MIN && number <= INT_MAX) {
            loaded[std::move(key)] = Entry{static_cast<int>(number), true};
        } else if (type == kTypeString && sqlite3_column_type(row, 3) != SQLITE_NULL) {
            loaded[std::move(key)] = Entry{columnText(row, 3), true};
        } else {
            skipped.push_back(std::move(key));
        }
    }
    if (ok && hasTable && rc != SQLITE_DONE) ok = fail(failure, rc);
    sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
    if (!ok) return false;

    if (!skipped.empty()) {
        std::string names;
        for (size_t i = 0; i < skipped.size() && i < 5; ++i)
            names += (i ? ", \"" : "\"") + skipped[i] + "\"";
        if (skipped.size() > 5) names += ", ...";
        // The rows stay in the file untouched; the next write of such a key replaces its row.
        logWarning("settings: ignored ", skipped.size(), " row(s) of ", path,
                   " with an unknown type or an out-of-range value (", names,
                   "); they read as defaults until written again");
    }
    return true;
}

bool SettingsStore::Database::write(const std::string& key, const Value& value,
                                    std::string& error) {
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
    int rc = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    // The bound buffers belong to the caller; drop them before they go away.
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) return true;
    error = std::string(sqlite3_errmsg(db_)) + " (code " + std::to_string(rc) + ")";
    return false;
}

SettingsStore::SettingsStore(std::string directory) { open(directory); }

SettingsStore::SettingsStore(InMemoryTag) {}

SettingsStore SettingsStore::inMemory() { return SettingsStore(InMemoryTag{}); }

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

namespace {
const char* const kInMemoryNote = "; progress is kept in memory for this run only";
}

void SettingsStore::open(const std::string& directory) {
    if (directory.empty()) {
        logWarning("settings: no data directory", kInMemoryNote);
        return;
    }
    filePath_ = (fs::path(directory) / kFileName).string();
    std::string error;
    if (!ensureDirectory(directory, error)) {
        logWarning("settings: cannot create directory ", directory, " (", error, ")",
                   kInMemoryNote);
        return;
    }
    if (!moveStrayJournals()) return;

    OpenFailure failure;
    const bool existed = pathExists(filePath_);
    if (!openDatabase(failure) && existed && failure.blamesTheFile()) {
        std::string aside = moveAside(filePath_, error);
        if (aside.empty()) {
            logWarning("settings: cannot use ", filePath_, " (", failure.message,
                       ") nor move it aside (", error, ")", kInMemoryNote);
            return;
        }
        logWarning("settings: cannot use ", filePath_, " (", failure.message, "); moved it to ",
                   aside, " and started a fresh store");
        openDatabase(failure);
    }
    if (!database_) {
        logWarning("settings: cannot use ", filePath_, " (", failure.message, ")", kInMemoryNote);
        return;
    }
    logInfo("settings: ", filePath_, " holds ", entries_.size(), " key(s)");
}

// A log left without its database belongs to some earlier file; SQLite would replay it into
// the new one.
bool SettingsStore::moveStrayJournals() {
    if (pathExists(filePath_) || existingJournals(filePath_).empty()) return true;
    std::string error;
    std::string aside = moveAside(filePath_, error);
    if (aside.empty()) {
        logWarning("settings: cannot move aside the journal files of missing ", filePath_, " (",
                   error, ")", kInMemoryNote);
        return false;
    }
    logWarning("settings: found journal files of missing ", filePath_, "; moved them to ", aside,
               "-wal/-shm");
    return true;
}

bool SettingsStore::openDatabase(OpenFailure& failure) {
    const std::vector<std::string> journals = existingJournals(filePath_);
    Entries loaded;
    database_ = Database::open(filePath_, loaded, failure);
    if (!database_) {
        removeJournalsMadeSince(filePath_, journals);
        return false;
    }
    entries_ = std::move(loaded);
    return true;
}

std::string SettingsStore::defaultDirectory() {
    if (const char* data = std::getenv("FIDGETBOX_DATA"); data && *data) return data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return (fs::path(xdg) / "fidgetbox").string();
    std::string home = homeDirectory();
    if (home.empty()) return "";
    return (fs::path(home) / ".local/share/fidgetbox").string();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const int* number = std::get_if<int>(&it->second.value);
    return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second.value);
    return text ? *text : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const {
    return entries_.find(key) != entries_.end();
}

void SettingsStore::SetInt(const std::string& key, int value) { set(key, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::set(const std::string& key, Value value) {
    auto it = entries_.find(key);
    // Games write the same value over and over (a score on every frame); skip the synced
    // commit when the file already holds it.
    if (it != entries_.end() && it->second.stored && it->second.value == value) return;
    bool stored = false;
    if (database_) {
        std::string error;
        stored = database_->write(key, value, error);
        if (!stored)
            logError("settings: could not save \"", key, "\" to ", filePath_, " (", error,
                     "); the value is kept for this run only");
    }
    if (it == entries_.end())
        entries_.emplace(key, Entry{std::move(value), stored});
    else
        it->second = Entry{std::move(value), stored};
}

}  // namespace engine
