/*
 * Does the file-system work around the settings database: creating its directory, finding and
 * clearing journals, and renaming files out of the way. Both move functions pick an unused
 * time-stamped name and hand their renames to renameAll(). existingJournals() has to be called
 * before an attempt to open, and its list passed to removeJournalsMadeSince() afterwards. The
 * std::filesystem calls take an error_code, so their failures come back as return values, not
 * exceptions.
 */
#include "platform/services/settings_store_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace engine::settings_file {
namespace fs = std::filesystem;

namespace {

// The stamp has a resolution of one second, so callers add a counter when a name is taken.
std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Renames each pair in turn; on the first failure returns false with `error` set.
bool renameAll(const std::vector<std::pair<std::string, std::string>>& moves, std::string& error) {
    for (const auto& [from, to] : moves) {
        if (!pathExists(from)) continue;
        std::error_code ec;
        fs::rename(from, to, ec);
        if (ec) {
            error = "cannot rename " + from + ": " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace

bool pathExists(const std::string& path) {
    std::error_code ec;
    // symlink_status() does not follow links, so a dangling link counts as present; a path whose
    // status cannot be read counts as missing.
    return fs::exists(fs::symlink_status(path, ec));
}

void syncDirectory(const fs::path& directory) {
    int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool ensureDirectory(const std::string& directory, std::string& error) {
    std::error_code ec;
    fs::path path = fs::path(directory).lexically_normal();
    if (fs::is_directory(path, ec)) return true;
    std::vector<fs::path> missing;
    // Collected before creation, while new levels can still be told from old ones. With /data
    // present and /data/a/b wanted, the list is /data/a/b, /data/a, and later /data/a and /data
    // are synced. The root is its own parent, hence the break.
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

bool directoryWritable(const std::string& directory) { return ::access(directory.c_str(), W_OK | X_OK) == 0; }

std::string moveAside(const std::string& file, std::string& error) {
    const std::string base = file + ".corrupt-" + utcStamp();
    std::string target = base;
    // A rename replaces an existing target, so a name is free only if none of the three files has
    // it. If the base is taken, base-1 is tried next, then base-2.
    auto taken = [](const std::string& t) { return pathExists(t) || pathExists(t + "-wal") || pathExists(t + "-shm"); };
    for (int n = 1; taken(target); ++n) target = base + "-" + std::to_string(n);

    std::vector<std::pair<std::string, std::string>> moves;
    moves.emplace_back(file, target);
    for (const char* suffix : kJournalSuffixes) moves.emplace_back(file + suffix, target + suffix);
    return renameAll(moves, error) ? target : "";
}

std::string moveLogAside(const std::string& file, const std::string& reason, std::string& error) {
    const std::string base = file + "-wal." + reason + "-" + utcStamp();
    std::string target = base;
    for (int n = 1; pathExists(target) || pathExists(target + "-shm"); ++n) target = base + "-" + std::to_string(n);
    // The index describes the log; it goes with it (SQLite rebuilds a fresh one).
    if (!renameAll({{file + "-wal", target}, {file + "-shm", target + "-shm"}}, error)) return "";
    syncDirectory(fs::path(file).parent_path());
    return target;
}

std::vector<std::string> existingJournals(const std::string& file) {
    std::vector<std::string> journals;
    for (const char* suffix : kJournalSuffixes)
        if (pathExists(file + suffix)) journals.push_back(file + suffix);
    return journals;
}

void removeJournalsMadeSince(const std::string& file, const std::vector<std::string>& before) {
    for (const std::string& journal : existingJournals(file)) {
        if (std::find(before.begin(), before.end(), journal) != before.end()) continue;
        std::error_code ec;
        // SQLite can rebuild an index from the log, so its size does not matter; a log goes only
        // when it is empty. If its size cannot be read, `ec` is set and the log stays.
        bool emptyOrIndex = journal.ends_with("-shm") || fs::file_size(journal, ec) == 0;
        if (!ec && emptyOrIndex) fs::remove(journal, ec);
    }
}

uintmax_t logSize(const std::string& file) {
    std::error_code ec;
    uintmax_t size = fs::file_size(file + "-wal", ec);
    return ec ? 0 : size;
}

std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Reached when HOME is unset or empty. `pw_dir` points into `buffer`, and the returned string
    // copies it before the buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) return found->pw_dir;
    return "";
}

}  // namespace engine::settings_file
