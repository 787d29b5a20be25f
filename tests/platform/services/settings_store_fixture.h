/*
 * Gives each test a new folder for a store and ways to look at its files from outside the store.
 * The free functions read, write and query a file directly, so tests can damage it or check what
 * was really saved. The fixture creates the folder, lists the databases that were moved aside in
 * it, and removes it at the end.
 */
#pragma once
// Shared by the settings store tests: a scratch folder per test and raw access to the file.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out when
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string garbage(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Runs SQL on a file with a connection of its own, the way another program would see it.
inline std::string rawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    std::string result;
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "NULL";
            return 0;
        },
        &result, nullptr);
    sqlite3_close(db);
    return result;
}

inline bool isRoot() { return geteuid() == 0; }

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the string must be writable and holds the
        // real folder name afterwards.
        std::string pattern = fs::path(::testing::TempDir()) / "settings_store_test.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Permission cases leave unreadable entries behind; make everything removable again.
        std::error_code ec;
        for (const auto& entry : fs::recursive_directory_iterator(dir_, ec))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        // The iterator above does not visit dir_ itself, and entries can only be deleted from a
        // folder that is writable.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    std::string dbPath() const { return dir_ + "/settings.db"; }

    std::vector<std::string> movedAside() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename();
            // Searching backwards from position 0 can only match at the start, so this is a prefix
            // test.
            if (name.rfind("settings.db.corrupt-", 0) == 0) names.push_back(name);
        }
        // Directory entries come in no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string dir_;
};

}  // namespace engine
