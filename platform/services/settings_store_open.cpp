/*
 * Turns whatever lies on disk at start-up into an OpenedStore. openStore() checks the directory,
 * then stray journals, then opens the file; a foreign log is moved aside and the open tried once
 * more, and an existing file that is itself to blame goes to salvage(). The order matters because
 * SQLite replays a log it finds beside a database. A read-only folder or a failed salvage still
 * yields the rows that could be read, with a null database.
 */
#include "platform/services/settings_store_open.h"

#include <utility>

#include "platform/core/log.h"
#include "platform/services/settings_store_paths.h"

namespace engine::settings_file {
namespace {

const char* const kNotSaved = "; progress of this run is kept in memory and will not be saved";

// Rows that were left out, so the player's missing values can be explained.
void reportSkipped(const std::string& file, const Contents& contents) {
    if (!contents.unreadable.empty())
        // The rows stay in the file untouched; the next write of such a key replaces its row.
        logWarning("settings: ignored ", contents.unreadable.size(), " row(s) of ", file,
                   " with an unknown type or an out-of-range value (", someKeys(contents.unreadable),
                   "); they read as defaults until written again");
    if (!contents.badChecksum.empty())
        logWarning("settings: dropped ", contents.badChecksum.size(), " row(s) of ", file, " whose checksum does not match (",
                   someKeys(contents.badChecksum), "); they read as defaults until written again");
}

// Lists the journals before opening, so that after a failure only those that appeared during the
// attempt can be removed. If a -wal was there before and the attempt added a -shm, the -shm goes
// and the -wal stays, as it may hold changes not yet in the database.
std::unique_ptr<Database> tryOpen(const std::string& file, uint32_t fileId, Contents& contents, OpenFailure& failure) {
    const std::vector<std::string> journals = existingJournals(file);
    std::unique_ptr<Database> database = Database::open(file, fileId, contents, failure);
    if (!database) removeJournalsMadeSince(file, journals);
    return database;
}

// A folder the store may not write to: its values are still the player's.
OpenedStore openReadOnly(const std::string& directory, const std::string& file) {
    OpenedStore opened;
    if (!pathExists(file)) {
        logWarning("settings: cannot write to directory ", directory, kNotSaved);
        return opened;
    }
    Contents contents;
    OpenFailure failure;
    // Database::open() may create or migrate the file, so this path uses the reader that leaves
    // the disk alone; `database` stays null and `rowsStored` false.
    if (!readContents(file, contents, failure)) {
        logWarning("settings: cannot write to directory ", directory, " nor read ", file, " (", failure.message, ")", kNotSaved);
        return opened;
    }
    logWarning("settings: cannot write to directory ", directory, "; loaded ", contents.rows.size(), " key(s) from ", file,
               contents.logIgnored ? " without its write-ahead log, which cannot be read there" : "", kNotSaved);
    reportSkipped(file, contents);
    opened.rows = std::move(contents.rows);
    return opened;
}

// A log left without its database belongs to some earlier file; SQLite would replay it into
// the new one.
bool moveStrayJournals(const std::string& file) {
    if (pathExists(file) || existingJournals(file).empty()) return true;
    std::string error;
    // moveAside() skips the missing database and renames just the journals, so `aside` names no
    // real file; the message below adds the suffixes for that reason.
    std::string aside = moveAside(file, error);
    if (aside.empty()) {
        logWarning("settings: cannot move aside the journal files of missing ", file, " (", error, ")", kNotSaved);
        return false;
    }
    logWarning("settings: found journal files of missing ", file, "; moved them to ", aside, "-wal/-shm");
    return true;
}

// The file cannot be used as it is: whatever can still be read goes into a fresh store, and
// the old file is kept aside untouched.
OpenedStore salvage(const std::string& file, const OpenFailure& failure) {
    OpenedStore opened;
    Contents old;
    OpenFailure unreadable;
    const std::vector<std::string> journals = existingJournals(file);
    // The result is not checked, because an empty `old` passes through the steps below as well.
    // Journals this read leaves behind are cleared before the move, so they do not travel with the
    // old file.
    readContents(file, old, unreadable);
    removeJournalsMadeSince(file, journals);

    std::string error;
    std::string aside = moveAside(file, error);
    if (aside.empty()) {
        logWarning("settings: cannot use ", file, " (", failure.message, ") nor move it aside (", error, "); its ",
                   old.rows.size(), " readable value(s) are used", kNotSaved);
        opened.rows = std::move(old.rows);
        return opened;
    }
    Contents fresh;
    OpenFailure freshFailure;
    opened.database = tryOpen(file, 0, fresh, freshFailure);
    if (!opened.database) {
        logWarning("settings: cannot use ", file, " (", failure.message, "); moved it to ", aside,
                   ", but cannot start a fresh store (", freshFailure.message, "); its ", old.rows.size(),
                   " readable value(s) are used", kNotSaved);
        opened.rows = std::move(old.rows);
        return opened;
    }
    // With nothing to copy, the rows count as stored. writeAll() uses one transaction, so a
    // failure leaves none of them in the file; the database is returned even then, and later
    // writes can still go to it.
    opened.rowsStored = old.rows.empty() || opened.database->writeAll(old.rows, error);
    if (!opened.rowsStored)
        logError("settings: could not copy the readable rows into ", file, " (", error, "); they are kept for this run only");
    logWarning("settings: cannot use ", file, " (", failure.message, "); moved it to ", aside,
               " and started a fresh store with the ", old.rows.size(), " readable row(s) it held",
               old.partial ? " (a damaged part of it could not be read)" : "");
    reportSkipped(aside, old);
    opened.rows = std::move(old.rows);
    return opened;
}

}  // namespace

OpenedStore openStore(const std::string& directory, const std::string& file) {
    OpenedStore opened;
    if (directory.empty()) {
        logWarning("settings: no data directory", kNotSaved);
        return opened;
    }
    std::string error;
    if (!ensureDirectory(directory, error)) {
        logWarning("settings: cannot create directory ", directory, " (", error, ")", kNotSaved);
        return opened;
    }
    if (!directoryWritable(directory)) return openReadOnly(directory, file);
    if (!moveStrayJournals(file)) return opened;

    // Taken before the open, which creates a missing file; afterwards a failed creation could not
    // be told from a damaged file.
    const bool existed = pathExists(file);
    // Read before SQLite looks at the log, which could replace the header.
    const uint32_t fileId = existed ? storeIdInFile(file) : 0;
    Contents contents;
    OpenFailure failure;
    opened.database = tryOpen(file, fileId, contents, failure);
    if (!opened.database && failure.kind == OpenFailure::Kind::ForeignLog) {
        const std::string log = file + "-wal";
        std::string aside = moveLogAside(file, "foreign", error);
        if (aside.empty()) {
            logWarning("settings: ", log, " belongs to another store, not to ", file, ", and cannot be moved aside (", error, ")",
                       kNotSaved);
            return opened;
        }
        logWarning("settings: ", log, " belongs to another store, not to ", file, "; moved it to ", aside,
                   " and kept the database");
        // The first attempt may have read rows through the foreign log, so they are dropped.
        // `fileId` still holds, since just the log was moved.
        contents = Contents{};
        opened.database = tryOpen(file, fileId, contents, failure);
    }
    if (opened.database) {
        reportSkipped(file, contents);
        logInfo("settings: ", file, " holds ", contents.rows.size(), " key(s)");
        opened.rows = std::move(contents.rows);
        opened.rowsStored = true;
        return opened;
    }
    // A full disk or too many open files can stop a good file from opening, so it stays where it
    // is and this run starts with no rows. Salvage is kept for a file that was there before and is
    // itself at fault.
    if (!existed || !failure.blamesTheFile()) {
        logWarning("settings: cannot use ", file, " (", failure.message, ")", kNotSaved);
        return opened;
    }
    return salvage(file, failure);
}

}  // namespace engine::settings_file
