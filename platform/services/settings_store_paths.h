#pragma once
// File-system chores of the settings store: its directory, the companion files SQLite keeps
// beside the database, and moving files it cannot use out of the way without losing them.

#include <filesystem>
#include <string>
#include <vector>

namespace engine::settings_file {

inline constexpr const char* kJournalSuffixes[] = {"-wal", "-shm"};

bool pathExists(const std::string& path);

// A new directory entry survives a power cut only once its parent directory is synced.
void syncDirectory(const std::filesystem::path& directory);

// Creates `directory` and any missing parents; false with `error` set when it cannot.
bool ensureDirectory(const std::string& directory, std::string& error);

// Whether files can be created and renamed in `directory`.
bool directoryWritable(const std::string& directory);

// Renames `file` and its -wal/-shm companions to "<file>.corrupt-<UTC stamp>[-n]...", keeping
// them together so the old store can still be opened for a look. Returns the new path of the
// database file, or "" (with `error` set) when something could not be moved; the caller must
// then not start a fresh store there, as it would replay a stale write-ahead log.
std::string moveAside(const std::string& file, std::string& error);

// Renames the write-ahead log of `file` (and its index) to "<file>-wal.<reason>-<UTC stamp>",
// leaving the database where it is. Returns the new path of the log, or "" with `error` set.
std::string moveLogAside(const std::string& file, const std::string& reason, std::string& error);

std::vector<std::string> existingJournals(const std::string& file);

// A failed open may leave behind -wal and -shm files of its own making. It wrote nothing into
// them (an index and an empty log), so they go rather than join the old file's belongings.
void removeJournalsMadeSince(const std::string& file, const std::vector<std::string>& before);

// Size of the write-ahead log of `file`; 0 when there is none.
uintmax_t logSize(const std::string& file);

std::string homeDirectory();

}  // namespace engine::settings_file
