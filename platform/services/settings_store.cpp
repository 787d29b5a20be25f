/*
 * Serves typed reads from an in-memory map and writes changed values through to a database when
 * there is one. The constructor fills the map from the rows openStore() returns; both setters then
 * go through set(), which tries the file first and updates the map second. Each entry's stored
 * flag decides whether writing an equal value can be skipped.
 */
#include "platform/services/settings_store.h"

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "platform/core/log.h"
#include "platform/services/settings_store_file.h"
#include "platform/services/settings_store_open.h"
#include "platform/services/settings_store_paths.h"

namespace engine {
namespace fs = std::filesystem;

SettingsStore::SettingsStore(std::string directory) {
    // An empty directory, which defaultDirectory() gives when no home is found, leaves the path
    // empty.
    if (!directory.empty()) filePath_ = (fs::path(directory) / kFileName).string();
    settings_file::OpenedStore opened = settings_file::openStore(directory, filePath_);
    database_ = std::move(opened.database);
    // When rowsStored is false, the next set() of a key tries the file even if the value is
    // unchanged.
    for (settings_file::Row& row : opened.rows)
        entries_.insert_or_assign(std::move(row.key), Entry{std::move(row.value), opened.rowsStored});
}

SettingsStore::SettingsStore(InMemoryTag) {}

SettingsStore SettingsStore::inMemory() { return SettingsStore(InMemoryTag{}); }

SettingsStore::~SettingsStore() = default;
SettingsStore::SettingsStore(SettingsStore&&) noexcept = default;
SettingsStore& SettingsStore::operator=(SettingsStore&&) noexcept = default;

std::string SettingsStore::defaultDirectory() {
    // Taken as given, relative or not; set but empty counts as unset.
    if (const char* data = std::getenv("FIDGETBOX_DATA"); data && *data) return data;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return (fs::path(xdg) / "fidgetbox").string();
    std::string home = settings_file::homeDirectory();
    if (home.empty()) return "";
    return (fs::path(home) / ".local/share/fidgetbox").string();
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // Null when the key holds a string: the text "5" is not converted.
    const int* number = std::get_if<int>(&it->second.value);
    return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    const std::string* text = std::get_if<std::string>(&it->second.value);
    return text ? *text : defaultValue;
}

bool SettingsStore::HasKey(const std::string& key) const { return entries_.find(key) != entries_.end(); }

void SettingsStore::SetInt(const std::string& key, int value) { set(key, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) { set(key, value); }

void SettingsStore::set(const std::string& key, Value value) {
    auto it = entries_.find(key);
    // Games write the same value over and over (a score on every frame); skip the commit when
    // the file already holds it.
    if (it != entries_.end() && it->second.stored && it->second.value == value) return;
    // Stays false after a failed write, so setting the same value again retries the file.
    bool stored = false;
    if (database_) {
        std::string error;
        stored = database_->write(key, value, error);
        if (!stored)
            logError("settings: could not save \"", key, "\" to ", filePath_, " (", error,
                     "); the value is kept for this run only");
        // Asked after successful writes too, because a background sync can fail after the write it
        // covers has returned.
        if (std::string failure = database_->takeBackgroundError(); !failure.empty())
            logError("settings: ", failure, "; saved values may not survive a power cut");
    }
    // The map takes the value even when the write failed, so later reads see it. The iterator is
    // still valid, as nothing has changed entries_ since the find().
    if (it == entries_.end()) entries_.emplace(key, Entry{std::move(value), stored});
    else it->second = Entry{std::move(value), stored};
}

}  // namespace engine
