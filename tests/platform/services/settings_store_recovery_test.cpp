// What the settings store makes of files that are not quite right: damaged but readable,
// silently changed rows, files of the first format, logs of another store, read-only folders.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "tests/platform/services/settings_store_fixture.h"

namespace engine {
namespace {

constexpr int kRows = 300;

// A closed store of kRows keys "key0".."key299" whose values are "value<i>" padded so the
// rows fill many pages.
void makeStore(const std::string& dir) {
    // The destructor closes the store on return, so the tests damage a finished database file and
    // not one that is still in use.
    SettingsStore store(dir);
    for (int i = 0; i < kRows; ++i)
        store.SetString("key" + std::to_string(i), "value" + std::to_string(i) + std::string(200, '.'));
}

uint32_t pageSize(const std::string& path) { return std::stoul(rawQuery(path, "PRAGMA page_size")); }

void patchFile(const std::string& path, long offset, const std::string& bytes) {
    // "r+b" overwrites bytes in place and keeps the rest of the file, where "wb" would empty it.
    FILE* file = std::fopen(path.c_str(), "r+b");
    ASSERT_NE(file, nullptr);
    std::fseek(file, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// SQLite stores its header fields and integer values with the highest byte first: 7 becomes 00 00
// 00 07.
std::string bigEndian(uint32_t n) {
    return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

struct DamageCase {
    const char* name;
    void (*damage)(const std::string& path);
    int keptAtLeast;  // rows the fresh store must have got
    int keptAtMost;
};

// In the SQLite header, offset 28 holds the number of pages and offset 36 the number of free
// pages. The first two cases leave every row intact, so all 300 must survive; the last one must
// lose at least one row but not more than half.
const DamageCase kDamage[] = {
    // The header claims free pages that are not there.
    {"WrongFreePageCount", [](const std::string& path) { patchFile(path, 36, bigEndian(7)); }, kRows, kRows},
    // One more page than anything uses.
    {"PageNeverUsed",
     [](const std::string& path) {
         const uint32_t pages = static_cast<uint32_t>(fs::file_size(path) / pageSize(path));
         fs::resize_file(path, fs::file_size(path) + pageSize(path));
         // The header has to count the new page too, or SQLite would take it as lying outside the
         // database and find nothing wrong.
         patchFile(path, 28, bigEndian(pages + 1));
     },
     kRows, kRows},
    // A page of rows in the middle is wiped: the rows before and after it are still there.
    {"LeafPageWiped",
     [](const std::string& path) {
         const uint32_t size = pageSize(path);
         const uint32_t pages = static_cast<uint32_t>(fs::file_size(path) / size);
         // Whole pages are counted from 0 here: with 20 pages of 4096 bytes, the zeros cover bytes
         // 40960 to 45055.
         patchFile(path, static_cast<long>(size) * (pages / 2), std::string(size, '\0'));
     },
     kRows / 2, kRows - 1},
};

// GoogleTest finds this function by the argument type and shows the case name instead of the raw
// bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFileTest, ReadableRowsAreCarriedIntoAFreshStore) {
    const DamageCase& c = GetParam();
    makeStore(dir_);
    c.damage(dbPath());
    // If SQLite found no fault, the store would have nothing to recover and the checks below would
    // prove nothing.
    ASSERT_NE(rawQuery(dbPath(), "PRAGMA quick_check"), "ok") << "the damage went unnoticed";

    int kept = 0;
    {
        // Recovery happens in the store's constructor, so the capture must start before it.
        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_TRUE(store.persistent());
        for (int i = 0; i < kRows; ++i) {
            const std::string key = "key" + std::to_string(i);
            if (!store.HasKey(key)) continue;
            ++kept;
            // The compared length is "value" plus the digits of the key: "key42" has 5 characters,
            // so 5 + 5 - 3 = 7 gives "value42". The padding dots are left out.
            EXPECT_EQ(store.GetString(key, "").substr(0, 5 + key.size() - 3), "value" + std::to_string(i));
        }
        EXPECT_TRUE(log.contains("with the " + std::to_string(kept) + " readable row(s)", LogLevel::Warning));
    }
    EXPECT_GE(kept, c.keptAtLeast);
    EXPECT_LE(kept, c.keptAtMost);
    ASSERT_EQ(movedAside().size(), 1u) << "the damaged file is kept aside";

    // The rows are in the new file, not only in memory.
    SettingsStore reopened(dir_);
    int again = 0;
    for (int i = 0; i < kRows; ++i) again += reopened.HasKey("key" + std::to_string(i));
    EXPECT_EQ(again, kept);
    // integrity_check also compares indexes with their tables, which quick_check leaves out.
    EXPECT_EQ(rawQuery(dbPath(), "PRAGMA integrity_check"), "ok");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedFileTest, ::testing::ValuesIn(kDamage),
                         [](const auto& test) { return std::string(test.param.name); });

// Flips one bit of the first occurrence of `needle` in the file.
void flipBitIn(const std::string& path, const std::string& needle, size_t at) {
    const std::string bytes = readFile(path);
    const size_t offset = bytes.find(needle);
    ASSERT_NE(offset, std::string::npos) << "not in the file: " << needle;
    // With a second copy in the file, the flipped one might be a leftover the store never reads,
    // and the test would pass or fail by chance.
    ASSERT_EQ(bytes.find(needle, offset + 1), std::string::npos) << "twice in the file: " << needle;
    patchFile(path, static_cast<long>(offset + at), std::string(1, bytes[offset + at] ^ 0x01));
}

TEST_F(SettingsStoreTest, AFlippedBitDropsTheRowWithAWarningInsteadOfChangingIt) {
    struct Case {
        const char* what;
        const char* key;
        std::string needle;  // bytes of the row in the file
        size_t at;
        const char* named;  // as the warning names the row
    };
    // Flipping the lowest bit turns 'A' (0x41) into '@' (0x40), so the warning can only name the
    // row as "flipkey@". The integer becomes 0x5A5B5D5D; its four distinct bytes make it easy to
    // find in the file.
    const Case cases[] = {
        {"string value", "name", "Rosalind-Franklin", 3, "name"},
        {"key name", "flipkeyA", "flipkeyA", 7, "flipkey@"},
        {"integer value", "coins", bigEndian(0x5A5B5C5D), 2, "coins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        {
            SettingsStore store(dir_);
            store.SetString("name", "Rosalind-Franklin");
            store.SetInt("flipkeyA", 3);
            store.SetInt("coins", 0x5A5B5C5D);
            store.SetInt("untouched", 9);
        }
        flipBitIn(dbPath(), c.needle, c.at);
        // Unlike in the tests above, the file must still look sound to SQLite, so that only the
        // store's own check of each row can notice the change.
        ASSERT_EQ(rawQuery(dbPath(), "PRAGMA quick_check"), "ok");

        LogCapture log;
        SettingsStore store(dir_);
        EXPECT_FALSE(store.HasKey(c.key));
        EXPECT_EQ(store.GetInt("untouched", -1), 9);
        // The sum counts the present keys: exactly one of the three is lost, whichever case is
        // running.
        EXPECT_EQ(store.HasKey("name") + store.HasKey("flipkeyA") + store.HasKey("coins"), 2);
        EXPECT_TRUE(log.contains("dropped 1 row(s)", LogLevel::Warning));
        EXPECT_TRUE(log.contains(std::string("\"") + c.named + "\"", LogLevel::Warning));
        EXPECT_TRUE(movedAside().empty());
    }
}

// The table as the first version of the store made it: no checksum column, format 0.
void makeFirstFormatStore(const std::string& path, bool leaveLog) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // Without automatic checkpoints the rows stay in the write-ahead log until the connection
    // closes. The row 'odd' has a type other than the 1 and 2 used for the integer and the string,
    // and the store must not offer it as a key.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                 "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
                 "ivalue INTEGER, svalue TEXT) WITHOUT ROWID;"
                 "INSERT INTO settings VALUES ('TotalCoins', 1, 1200, NULL), "
                 "('skin_selected', 2, NULL, 'pipe_3'), ('odd', 9, 1, NULL);",
                 nullptr, nullptr, nullptr);
    if (leaveLog) {
        // As a game killed before it closed the store leaves it: the rows only in the log.
        const std::string dir = fs::path(path).parent_path();
        // The copies must be taken before sqlite3_close, which moves the log into the database and
        // deletes it. The renames then put the earlier state back. The shared-memory index is not
        // copied, as SQLite rebuilds it from the log.
        fs::copy_file(path, dir + "/copy.db");
        fs::copy_file(path + "-wal", dir + "/copy.db-wal");
        sqlite3_close(db);
        fs::rename(dir + "/copy.db", path);
        fs::rename(dir + "/copy.db-wal", path + "-wal");
        return;
    }
    sqlite3_close(db);
}

TEST_F(SettingsStoreTest, FilesOfTheFirstFormatAreMigratedOnOpen) {
    for (bool leaveLog : {false, true}) {
        SCOPED_TRACE(leaveLog ? "with its log" : "closed");
        fs::remove_all(dir_);
        fs::create_directory(dir_);
        makeFirstFormatStore(dbPath(), leaveLog);
        {
            SettingsStore store(dir_);
            EXPECT_EQ(store.GetInt("TotalCoins", 0), 1200);
            EXPECT_EQ(store.GetString("skin_selected", ""), "pipe_3");
            EXPECT_FALSE(store.HasKey("odd"));
        }
        EXPECT_TRUE(movedAside().empty());
        EXPECT_EQ(rawQuery(dbPath(), "PRAGMA user_version"), "1");
        // The row without a checksum is 'odd': migration leaves it in the file, and the reopened
        // store below must not warn about it again.
        EXPECT_EQ(rawQuery(dbPath(), "SELECT count(*) FROM settings WHERE checksum IS NULL"), "1");
        LogCapture log;
        SettingsStore reopened(dir_);
        EXPECT_EQ(reopened.GetInt("TotalCoins", 0), 1200);
        EXPECT_FALSE(log.contains("dropped", LogLevel::Warning));
    }
}

TEST_F(SettingsStoreTest, ALogOfAnotherStoreIsSetAsideAndTheDatabaseKept) {
    {
        // Closing this store first leaves no log of its own beside the database, so the one copied
        // in below takes that place.
        SettingsStore mine(dir_);
        mine.SetInt("TotalCoins", 500);
        mine.SetString("skin_selected", "pipe_2");
    }
    const std::string other = dir_ + "/other";
    {
        SettingsStore theirs(other);
        for (int i = 0; i < 50; ++i) theirs.SetInt("key" + std::to_string(i), i);
        theirs.SetInt("TotalCoins", 7);
        // Taken while their store is open, as a crash would leave it.
        fs::copy_file(other + "/settings.db-wal", dbPath() + "-wal");
    }

    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_TRUE(store.persistent());
    // If the other log had been applied, this would read 7 and "key1" would exist.
    EXPECT_EQ(store.GetInt("TotalCoins", -1), 500);
    EXPECT_EQ(store.GetString("skin_selected", ""), "pipe_2");
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_TRUE(log.contains(dbPath() + "-wal belongs to another store, not to " + dbPath(), LogLevel::Warning));
    std::vector<std::string> logs;
    for (const auto& entry : fs::directory_iterator(dir_)) {
        const std::string name = entry.path().filename();
        // An index file may have been moved along with the log; only the log itself is counted.
        if (name.rfind("settings.db-wal.foreign-", 0) == 0 && !name.ends_with("-shm")) logs.push_back(name);
    }
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(log.contains("moved it to " + dir_ + "/" + logs[0], LogLevel::Warning));
    EXPECT_TRUE(movedAside().empty()) << "the database is kept where it is";
    store.SetInt("TotalCoins", 600);
    // Opened while `store` is still open, so the write must already be visible to a second
    // connection.
    EXPECT_EQ(SettingsStore(dir_).GetInt("TotalCoins", -1), 600);
}

// Runs `body` in a child process as an unprivileged user, since file modes do not stop root;
// the child's stderr says what went wrong.
void expectAsUnprivileged(const std::string& dir, const std::function<bool()>& body) {
    // This style starts the test program again and runs the test up to the statement below, so the
    // code before it, SetUp included, also runs in the child, which gets a scratch folder of its
    // own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (geteuid() == 0) {
                for (const auto& entry : fs::recursive_directory_iterator(dir))
                    if (chown(entry.path().c_str(), 65534, 65534) != 0) std::exit(3);
                if (chown(dir.c_str(), 65534, 65534) != 0 || setgid(65534) != 0 || setuid(65534) != 0) std::exit(3);
            }
            std::exit(body() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Prints the failed condition for the parent to show.
bool check(bool condition, const char* what) {
    // The condition is handed back so that callers can join results with &=, which goes on
    // evaluating and prints every failed check, not just the first.
    if (!condition) std::fprintf(stderr, "failed: %s\n", what);
    return condition;
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsItsValuesForTheRun) {
    // mkdtemp makes the folder private to its owner. The execute bit lets the unprivileged user
    // pass through to the subfolders without listing this one.
    fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
    for (bool crashed : {false, true}) {
        SCOPED_TRACE(crashed ? "after a crash" : "after a clean exit");
        const std::string folder = dir_ + (crashed ? "/crashed" : "/clean");
        fs::create_directory(folder);
        expectAsUnprivileged(folder, [&] {
            if (crashed) {
                // The crash needs a process of its own: _exit skips the store's destructor there,
                // while this process goes on to open what is left.
                pid_t child = fork();
                if (child == 0) {
                    SettingsStore store(folder);
                    store.SetInt("TotalCoins", 300);
                    store.SetString("skin_selected", "pipe_4");
                    _exit(0);  // without closing: the log and its index stay
                }
                // The writes must be finished before the folder is closed to changes and opened
                // again.
                waitpid(child, nullptr, 0);
            } else {
                SettingsStore store(folder);
                store.SetInt("TotalCoins", 300);
                store.SetString("skin_selected", "pipe_4");
            }
            // Existing files can still be read, but none can be created or removed in the folder,
            // which the store must cope with when it opens.
            chmod(folder.c_str(), 0555);
            LogCapture log;
            SettingsStore store(folder);
            bool ok = check(store.GetInt("TotalCoins", 0) == 300, "TotalCoins loaded");
            ok &= check(store.GetString("skin_selected", "") == "pipe_4", "skin loaded");
            ok &= check(!store.persistent(), "runs in memory");
            store.SetInt("TotalCoins", 400);
            // A second write shows that the warning counted below comes once for the run and not
            // once per write.
            store.SetInt("TotalCoins", 500);
            ok &= check(store.GetInt("TotalCoins", 0) == 500, "writes stay visible");
            ok &= check(log.count("will not be saved") == 1, "says once it will not save");
            ok &= check(log.contains("loaded 2 key(s)", LogLevel::Warning), "says what it loaded");
            ok &= check(!log.contains("", LogLevel::Error), "no errors");
            // The captured lines go to stderr, which the parent shows if the child exits with the
            // wrong code.
            for (const LogLine& line : log.lines()) std::fprintf(stderr, "%s\n", line.text.c_str());
            return ok;
        });
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    }
}

}  // namespace
}  // namespace engine
