#pragma once
// The persistent key-value store that keeps every bit of the player's progress.
//
// Each key holds either a signed 32-bit integer or a string, whichever it was last written with.
// Reads come from an in-memory copy loaded at open. Every write goes to an SQLite file in WAL
// mode before the call returns, so a killed process keeps every write that returned; a
// background thread syncs the log to the disk within about 20 ms (at most 100 ms), so a power
// cut loses at most the last moment of play, and no write waits for the disk. Every row
// carries a checksum; the store expects to be the file's only writer.
//
// The game never stops for the store: a damaged file is moved aside and the rows that can
// still be read are carried into a fresh one, a log that belongs to another store is set
// aside, a folder it cannot write makes it carry on in memory with the values it could read,
// and a write that fails at run time is logged and kept in memory. No call throws.
//
// Not thread-safe: the game calls it from its one thread (the sync thread has a connection
// of its own).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

namespace settings_file {
class Database;
}

class SettingsStore {
public:
    // Opens (or creates, with any missing directories) `directory`/settings.db.
    explicit SettingsStore(std::string directory);
    // A store that never touches the disk.
    static SettingsStore inMemory();

    ~SettingsStore();
    SettingsStore(SettingsStore&&) noexcept;
    SettingsStore& operator=(SettingsStore&&) noexcept;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // $FIDGETBOX_DATA when set; otherwise $XDG_DATA_HOME/fidgetbox, or ~/.local/share/fidgetbox
    // when XDG_DATA_HOME is unset, empty or relative (relative values are invalid for XDG).
    static std::string defaultDirectory();
    static constexpr const char* kFileName = "settings.db";

    // A missing key, or a key last written with the other type, gives `defaultValue`.
    int GetInt(const std::string& key, int defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);

    // The database file this store was opened for ("" for inMemory()), even when it fell back
    // to memory; persistent() tells whether writes reach it.
    std::string filePath() const { return filePath_; }
    bool persistent() const { return database_ != nullptr; }

private:
    struct InMemoryTag {};
    explicit SettingsStore(InMemoryTag);

    using Value = std::variant<int, std::string>;
    struct Entry {
        Value value;
        bool stored = false;  // the file holds this value (false after a failed write)
    };
    // Hashing through string_view lets lookups take any string-like key without a copy.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
    };
    using Entries = std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>>;
    void set(const std::string& key, Value value);

    std::string filePath_;
    Entries entries_;
    std::unique_ptr<settings_file::Database> database_;  // null: in memory only
};

}  // namespace engine
