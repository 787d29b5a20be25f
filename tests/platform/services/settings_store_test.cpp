/*
 * Drives settings stores against real files and checks what survives a reopen, another process,
 * SIGKILL, a failing disk, damaged or locked files and unwritable places. Many tests write through
 * one store, then read through a second store on the same directory or through raw SQL, so a value
 * held only in memory does not pass. Tests with broken input prepare the file first, start a
 * LogCapture and only then construct the store, because opening is when files are moved aside and
 * warnings logged. Two parameterised suites each run one test body over a table of preparation
 * functions. The last test covers only how the default directory is chosen.
 */
#include "platform/services/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "tests/platform/services/settings_store_fixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// One table of expectations is checked against three stores: the one that wrote the values, one
// reopened from the file, and one with no file at all. The same keys must read the same way in
// each.
TEST_F(SettingsStoreTest, ReadersGetTheirValueOrTheirOwnDefault) {
    auto write = [](SettingsStore& store) {
        store.SetInt("n", 7);
        store.SetInt("min", INT_MIN);
        store.SetInt("max", INT_MAX);
        store.SetInt("zero", 0);
        store.SetString("s", "text");
        store.SetString("empty", "");
        store.SetInt("Score", 1);
        store.SetInt("score", 2);
    };
    // Every key is read through both getters, so a row also states what the getter of the wrong
    // type returns. For "n", holding 7, GetInt gives 7 and GetString gives the caller's "default".
    struct Case {
        const char* key;
        int asInt;             // the reader passes -1
        const char* asString;  // the reader passes "default"
        bool has;
    };
    // "zero" and "empty" show that a stored 0 or "" is not mistaken for a missing key. "Score" and
    // "score" hold 1 and 2 while "SCORE" is absent, so keys are case-sensitive.
    const Case cases[] = {
        {"n", 7, "default", true},         {"min", INT_MIN, "default", true}, {"max", INT_MAX, "default", true},
        {"zero", 0, "default", true},      {"s", -1, "text", true},           {"empty", -1, "", true},
        {"Score", 1, "default", true},     {"score", 2, "default", true},     {"SCORE", -1, "default", false},
        {"missing", -1, "default", false}, {"", -1, "default", false},
    };
    auto check = [&](const SettingsStore& store, const char* which) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(which) + " store, key \"" + c.key + "\"");
            EXPECT_EQ(store.GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(store.GetString(c.key, "default"), c.asString);
            EXPECT_EQ(store.HasKey(c.key), c.has);
        }
    };

    {
        SettingsStore store(dir_);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.filePath(), dbPath());
        write(store);
        check(store, "written");
    }
    check(SettingsStore(dir_), "reopened");
    SettingsStore memory = SettingsStore::inMemory();
    EXPECT_FALSE(memory.persistent());
    write(memory);
    check(memory, "in-memory");
    // SQLite records write-ahead logging in the database file itself, so the mode can still be
    // asked for after the stores on this file have closed.
    EXPECT_EQ(rawQuery(dbPath(), "PRAGMA journal_mode"), "wal");
}

// A key holds one type at a time and the latest write decides it. The text "1" is chosen because
// it looks like a number: GetInt must still return its default instead of converting it.
TEST_F(SettingsStoreTest, RewriteWithTheOtherTypeSwitchesTheKey) {
    {
        SettingsStore store(dir_);
        store.SetInt("k", 1);
        store.SetString("k", "1");
        EXPECT_EQ(store.GetInt("k", -1), -1);
        EXPECT_EQ(store.GetString("k", "default"), "1");
    }
    {
        // Reopening shows that the row in the file changed type too, not just the value in memory.
        // The switch is then made in the other direction and checked by a third store.
        SettingsStore store(dir_);
        EXPECT_EQ(store.GetInt("k", -1), -1);
        EXPECT_EQ(store.GetString("k", "default"), "1");
        store.SetInt("k", 1);
    }
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("k", -1), 1);
    EXPECT_EQ(store.GetString("k", "default"), "default");
}

TEST_F(SettingsStoreTest, KeysAndValuesAreStoredVerbatim) {
    // Each text serves as a key and, with "!" added, as its value. The string with the NUL passes
    // its length, 10, explicitly (3 + 1 + 6 bytes); built from the bare literal it would end at
    // "nul".
    const std::string texts[] = {
        "it's",
        "\"double\"",
        "'); DROP TABLE settings; --",
        "' OR '1'='1",
        "?1 :name @x $y",
        "100% _like_ \\escaped\\",
        std::string("nul\0inside", 10),
        "line\nbreak\ttab",
        "ünïcödé ✓ 🎈",
        std::string(100000, 'x'),
    };
    {
        SettingsStore store(dir_);
        for (const std::string& text : texts) store.SetString(text, text + "!");
    }
    SettingsStore store(dir_);
    for (const std::string& text : texts) {
        // Cut to 40 bytes so that a failure on the 100000-character key does not flood the output.
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_EQ(store.GetString(text, "default"), text + "!");
    }
    // One row per text proves that no two keys were merged and that the SQL inside the keys was
    // not executed.
    EXPECT_EQ(rawQuery(dbPath(), "SELECT count(*) FROM settings"), std::to_string(std::size(texts)));
    EXPECT_EQ(rawQuery(dbPath(), "SELECT svalue FROM settings WHERE key = 'it''s'"), "it's!");
}

TEST_F(SettingsStoreTest, ValuesCrossProcessBoundaries) {
    // The temporary store is destroyed at the end of this statement, before the fork. SQLite
    // connections must not be carried across a fork, so the child opens its own.
    SettingsStore(dir_).SetInt("parent", 1);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaves without closing the store: every returned write must already be in the file.
        SettingsStore store(dir_);
        // A gtest failure recorded in the child would be lost to the parent, so the result travels
        // in the exit status: 2 when the parent's write is missing, 0 when both writes have
        // returned.
        if (store.GetInt("parent", -1) != 1) _exit(2);
        store.SetInt("child", 42);
        store.SetString("text", "from the child");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the child did not see the parent's write";
    SettingsStore store(dir_);
    EXPECT_EQ(store.GetInt("child", -1), 42);
    EXPECT_EQ(store.GetString("text", ""), "from the child");
}

// A child counts up in one key and acknowledges each returned write through a pipe; it is
// killed at a random moment, several times over the same file.
TEST_F(SettingsStoreTest, KillAtAnyMomentKeepsEveryAcknowledgedWrite) {
    // The seed is put in the failure trace so that the kill delays of a failed run can be drawn
    // again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 5; ++round) {
        // Counting continues from the previous round: the first starts at 1, and after a round
        // that left 37 the next starts at 38. The temporary store is closed before the fork.
        int start = SettingsStore(dir_).GetInt("k", 0) + 1;
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            setLogLevel(LogLevel::Error);
            SettingsStore store(dir_);
            for (int i = start;; ++i) {
                // The number is sent only after SetInt has returned, so whatever the parent reads
                // was acknowledged. An int is far below PIPE_BUF, so the pipe carries it whole and
                // a kill cannot leave half a number.
                store.SetInt("k", i);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(1);
            }
        }
        // The parent must drop its copy of the write end. Otherwise the pipe would never report
        // end of file after the child dies, and the draining loop below would block forever.
        close(fds[1]);
        auto deadline =
            std::chrono::steady_clock::now() + std::chrono::microseconds(std::uniform_int_distribution<>(0, 150000)(random));
        // Covers a kill before the first acknowledgement. With start at 38 this is 37, and the
        // file may then hold 37, or 38 if the write landed without being reported.
        int acknowledged = start - 1;
        int i = 0;
        while (std::chrono::steady_clock::now() < deadline && read(fds[0], &i, sizeof i) == sizeof i) acknowledged = i;
        // SIGKILL cannot be caught, so the child runs no destructor and gets no chance to flush.
        kill(child, SIGKILL);
        // Acknowledgements still in the pipe were sent before the kill.
        while (read(fds[0], &i, sizeof i) == sizeof i) acknowledged = i;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own";

        SettingsStore store(dir_);
        ASSERT_TRUE(store.persistent());
        EXPECT_TRUE(movedAside().empty()) << "a kill left the file unusable";
        EXPECT_EQ(rawQuery(dbPath(), "PRAGMA integrity_check"), "ok");
        int stored = store.GetInt("k", 0);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_GE(stored, acknowledged);
        // At most the one write in flight when the signal came.
        EXPECT_LE(stored, acknowledged + 1);
    }
}

TEST_F(SettingsStoreTest, UnreadableRowsReadAsDefaultsAndStayInTheFile) {
    SettingsStore(dir_).SetInt("good", 5);
    // Each row is unusable in its own way: an unknown type 9, an integer of 2^32 that does not fit
    // an int, text where the integer belongs, and a string row whose text is NULL. They go in
    // through raw SQL because the store's setters cannot produce them.
    rawQuery(dbPath(),
             "INSERT INTO settings(key, type, ivalue, svalue) VALUES ('odd type', 9, 1, 'x'), "
             "('too big', 1, 4294967296, NULL), ('int as text', 1, 'abc', NULL), "
             "('string without text', 2, 3, NULL)");
    LogCapture log;
    {
        SettingsStore store(dir_);
        EXPECT_TRUE(log.contains("ignored 4 row(s)", LogLevel::Warning));
        EXPECT_TRUE(log.contains("\"too big\"", LogLevel::Warning));
        EXPECT_EQ(store.GetInt("good", -1), 5);
        for (const char* key : {"odd type", "too big", "int as text", "string without text"}) {
            EXPECT_FALSE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, -1), -1) << key;
        }
        // Writing to a key whose row was ignored replaces that row. The count below therefore
        // stays at 5, the good row plus the four inserted ones, and the new value is readable
        // after a reopen.
        store.SetInt("too big", 6);
    }
    EXPECT_TRUE(movedAside().empty());
    EXPECT_EQ(rawQuery(dbPath(), "SELECT count(*) FROM settings"), "5");
    EXPECT_EQ(SettingsStore(dir_).GetInt("too big", -1), 6);
}

// Makes writes that grow a file fail with EFBIG, as a full disk would, until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process. With the signal ignored, the write returns EFBIG
        // instead, so this has to come before the limit is lowered.
        oldHandler_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit changes. An unprivileged process may raise that again up to the hard
        // limit, which is what lets the destructor restore it.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes back before the handler, so there is no moment when a write could meet
        // the low limit with the signal's default action in force.
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit saved_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(SettingsStoreTest, FailedWriteIsLoggedKeptInMemoryAndRetriedOnTheNextWrite) {
    SettingsStore store(dir_);
    store.SetInt("k", 1);
    LogCapture log;
    {
        // The limit equals the log's present size, so a write that has to append to the log fails
        // while existing content stays readable. It applies to the whole process until the scope
        // ends.
        FileSizeLimit limit(fs::file_size(dbPath() + "-wal"));
        store.SetInt("k", 2);
        store.SetString("s", "new");
    }
    EXPECT_TRUE(log.contains("could not save \"k\" to " + dbPath(), LogLevel::Error));
    EXPECT_TRUE(log.contains("could not save \"s\"", LogLevel::Error));
    EXPECT_EQ(store.GetInt("k", -1), 2);
    EXPECT_EQ(store.GetString("s", ""), "new");
    // A second store sees only the file, which still holds 1, while the first store answers 2 from
    // memory.
    EXPECT_EQ(SettingsStore(dir_).GetInt("k", -1), 1) << "the failed write reached the file";

    // The same values again: they are not in the file yet, so they must be written now.
    store.SetInt("k", 2);
    store.SetString("s", "new");
    // Opened while the first store is still alive, so the values must have reached the file
    // through the repeated calls and not through a save on closing.
    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("k", -1), 2);
    EXPECT_EQ(reopened.GetString("s", ""), "new");
}

struct BadFileCase {
    const char* name;
    void (*make)(const std::string& dbPath);
    bool needsNonRoot = false;  // root reads and writes files whatever their mode
    bool rowsReadable = false;  // the fresh store starts with the file's rows
};

// Fills the file with about 300 KB of values, so that cutting it in half loses real content. The
// store is closed on return, before the callers alter the file. "key1" is among the keys, which
// the tests use to tell whether old rows were carried over.
void makeRealStore(const std::string& path) {
    SettingsStore store(fs::path(path).parent_path());
    for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(i), std::string(1000, 'v'));
}

// Each entry spoils the database path before the store under test opens it. ReadOnly is the only
// one whose rows can still be read, so it alone expects them in the fresh store.
const BadFileCase kBadFiles[] = {
    {"Garbage", [](const std::string& path) { writeFile(path, garbage(8192)); }},
    {"GarbageWithJournals",
     [](const std::string& path) {
         writeFile(path, garbage(8192));
         writeFile(path + "-wal", garbage(5000));
         writeFile(path + "-shm", garbage(32768));
     }},
    {"TruncatedToHalf",
     [](const std::string& path) {
         makeRealStore(path);
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"TruncatedInsideHeader",
     [](const std::string& path) {
         makeRealStore(path);
         // An SQLite header takes 100 bytes, so 50 leaves even that incomplete.
         fs::resize_file(path, 50);
     }},
    {"ForeignSchema", [](const std::string& path) { rawQuery(path, "CREATE TABLE settings(name TEXT, value TEXT)"); }},
    {"DirectoryInItsPlace", [](const std::string& path) { fs::create_directory(path); }},
    {"Unreadable",
     [](const std::string& path) {
         makeRealStore(path);
         fs::permissions(path, fs::perms::none);
     },
     true},
    {"ReadOnly",
     [](const std::string& path) {
         makeRealStore(path);
         fs::permissions(path, fs::perms::owner_read);
     },
     true, true},
};

// gtest finds this function by argument-dependent lookup and prints the case's name in place of
// the struct's raw bytes.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class BadFileTest : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFileTest, IsMovedAsideWithItsJournalsAndAFreshStoreStarts) {
    const BadFileCase& c = GetParam();
    if (c.needsNonRoot && isRoot()) GTEST_SKIP() << "file modes do not stop root";
    c.make(dbPath());
    // The database and its log must reach their new names unchanged (the -shm index is
    // scratch that SQLite rebuilds).
    std::vector<std::pair<std::string, std::string>> contents;
    for (const char* suffix : {"", "-wal"})
        if (fs::is_regular_file(dbPath() + suffix) && access((dbPath() + suffix).c_str(), R_OK) == 0)
            contents.emplace_back(suffix, readFile(dbPath() + suffix));
    // Noted before the store opens, because opening moves these files. Their number gives the
    // expected count: a database with both journals must leave three entries aside.
    std::vector<std::string> journals;
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(dbPath() + suffix)) journals.push_back(suffix);

    LogCapture log;
    {
        SettingsStore store(dir_);
        EXPECT_TRUE(store.persistent());
        EXPECT_EQ(store.HasKey("key1"), c.rowsReadable);
        store.SetInt("after", 1);
    }
    const std::vector<std::string> aside = movedAside();
    ASSERT_EQ(aside.size(), 1 + journals.size());
    // Takes the first entry as the database's new name and derives the journals' names from it, so
    // movedAside() has to list the database ahead of its journals.
    const std::string moved = dir_ + "/" + aside.front();
    EXPECT_TRUE(log.contains(dbPath() + " (", LogLevel::Warning));
    EXPECT_TRUE(log.contains("moved it to " + moved, LogLevel::Warning));
    for (const std::string& suffix : journals) EXPECT_TRUE(fs::exists(moved + suffix)) << suffix;
    for (const auto& [suffix, bytes] : contents) {
        fs::permissions(moved + suffix, fs::perms::owner_read, fs::perm_options::add);
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two
        // whole binary files.
        EXPECT_TRUE(readFile(moved + suffix) == bytes) << "settings.db" << suffix << " changed";
    }

    log.clear();
    // The fresh file must be a healthy one: opening it again keeps the value, moves nothing more
    // aside and logs no warning. The log was cleared so that only this opening counts.
    SettingsStore reopened(dir_);
    EXPECT_EQ(reopened.GetInt("after", -1), 1);
    EXPECT_EQ(movedAside().size(), aside.size());
    EXPECT_FALSE(log.contains("", LogLevel::Warning));
}

// The case name becomes the end of the test's name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& test) { return std::string(test.param.name); });

// Two pipes set the order. The child reports on the first once it holds the lock, then waits on
// the second until the parent closes it, so the store is certain to open while the file is locked.
TEST_F(SettingsStoreTest, FileLockedByAnotherProcessIsMovedAside) {
    int locked[2], release[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(locked[0]);
        // The child has to close its own copy of this end, or its read would never see end of file
        // when the parent closes the other copy.
        close(release[1]);
        sqlite3* db = nullptr;
        sqlite3_open(dbPath().c_str(), &db);
        int rc = sqlite3_exec(db, "CREATE TABLE t(x); BEGIN EXCLUSIVE; INSERT INTO t VALUES(1);", nullptr, nullptr, nullptr);
        char ok = rc == SQLITE_OK ? 1 : 0;
        (void)!write(locked[1], &ok, 1);
        (void)!read(release[0], &ok, 1);  // holds the lock until the parent closes the pipe
        _exit(0);
    }
    // With this copy closed, a child that dies early makes the read below return 0 and fail the
    // assertion instead of hanging.
    close(locked[1]);
    close(release[0]);
    char ok = 0;
    ASSERT_EQ(read(locked[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1) << "the child could not take the lock";

    LogCapture log;
    SettingsStore store(dir_);
    // Must come before waitpid: the child exits only once this end is closed, so the reverse order
    // would deadlock.
    close(release[1]);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(store.persistent());
    EXPECT_TRUE(log.contains("database is locked", LogLevel::Warning));
    EXPECT_EQ(movedAside().size(), 1u);
    store.SetInt("k", 3);
    EXPECT_EQ(SettingsStore(dir_).GetInt("k", -1), 3);
}

TEST_F(SettingsStoreTest, MissingDirectoriesAreCreated) {
    SettingsStore(dir_ + "/a/b/c/").SetInt("k", 1);
    EXPECT_TRUE(fs::is_regular_file(dir_ + "/a/b/c/settings.db"));
    EXPECT_EQ(SettingsStore(dir_ + "/a/b/c").GetInt("k", -1), 1);
}

TEST_F(SettingsStoreTest, StrayJournalWithoutItsDatabaseIsMovedAside) {
    makeRealStore(dbPath());
    {
        // Leave a write-ahead log holding committed pages behind, then lose the database.
        sqlite3* db = nullptr;
        sqlite3_open(dbPath().c_str(), &db);
        // With automatic checkpoints off, the updated pages stay in the log. It is copied while
        // the connection is open, because closing the last connection normally checkpoints the log
        // and deletes it.
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0; UPDATE settings SET svalue='w'", nullptr, nullptr, nullptr);
        fs::copy_file(dbPath() + "-wal", dir_ + "/kept-wal");
        sqlite3_close(db);
        fs::remove(dbPath());
        fs::rename(dir_ + "/kept-wal", dbPath() + "-wal");
    }
    LogCapture log;
    SettingsStore store(dir_);
    EXPECT_TRUE(log.contains("journal files of missing " + dbPath(), LogLevel::Warning));
    EXPECT_TRUE(store.persistent());
    // The committed pages in the stray log must not leak into the new database. Only the log was
    // there to move, hence a single entry aside.
    EXPECT_FALSE(store.HasKey("key1"));
    EXPECT_EQ(movedAside().size(), 1u);
}

struct UnwritableCase {
    const char* name;
    std::string (*directory)(const std::string& testDir);  // prepares and returns the location
    bool needsNonRoot = false;
};

// The first case fails because a path cannot continue below a regular file. The second leaves the
// directory open to listing and entry but not to new files, which root could create anyway.
const UnwritableCase kUnwritable[] = {
    {"UnderARegularFile",
     [](const std::string& testDir) {
         writeFile(testDir + "/file", "x");
         return testDir + "/file/sub";
     }},
    {"ReadOnlyDirectory",
     [](const std::string& testDir) {
         fs::create_directory(testDir + "/ro");
         fs::permissions(testDir + "/ro", fs::perms::owner_read | fs::perms::owner_exec);
         return testDir + "/ro";
     },
     true},
    {"NoDirectoryAtAll", [](const std::string&) { return std::string(); }},
};

void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class UnwritableTest : public SettingsStoreTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableTest, StoreCarriesOnInMemory) {
    const UnwritableCase& c = GetParam();
    if (c.needsNonRoot && isRoot()) GTEST_SKIP() << "file modes do not stop root";
    const std::string directory = c.directory(dir_);
    LogCapture log;
    SettingsStore store(directory);
    EXPECT_FALSE(store.persistent());
    EXPECT_TRUE(log.contains("kept in memory", LogLevel::Warning));
    if (!directory.empty()) {
        EXPECT_TRUE(log.contains(directory, LogLevel::Warning));
    }
    store.SetInt("k", 4);
    store.SetString("s", "t");
    EXPECT_EQ(store.GetInt("k", -1), 4);
    EXPECT_EQ(store.GetString("s", ""), "t");
    // Writes to a store that lives in memory are not failed saves, so after the one warning at
    // opening they log no errors.
    EXPECT_FALSE(log.contains("", LogLevel::Error));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritableTest, ::testing::ValuesIn(kUnwritable),
                         [](const auto& test) { return std::string(test.param.name); });

// Sets (or, for nullopt, unsets) an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string at once, since the pointer from getenv may not
        // outlive the setenv that follows.
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty optional means the variable was unset, which the destructor restores by unsetting it;
    // a variable set to "" comes back as "".
    std::optional<std::string> saved_;
};

TEST(SettingsStoreLocation, DefaultDirectoryFollowsTheEnvironment) {
    using V = std::optional<std::string>;
    struct Case {
        V data, xdg, home;
        std::string expected;
    };
    // The first variable is used as it stands, the second gets a folder name added, and the third
    // falls back to .local/share below it. An empty value counts as unset, and a relative second
    // one is skipped, so "relative" with "/h" ends up under /h.
    const Case cases[] = {
        {"/d", "/x", "/h", "/d"},
        {"", "/x", "/h", "/x/fidgetbox"},
        {std::nullopt, "/x/", "/h", "/x/fidgetbox"},
        {std::nullopt, "", "/h", "/h/.local/share/fidgetbox"},
        {std::nullopt, "relative", "/h", "/h/.local/share/fidgetbox"},
        {std::nullopt, std::nullopt, "/h/", "/h/.local/share/fidgetbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv data("FIDGETBOX_DATA", c.data), xdg("XDG_DATA_HOME", c.xdg), home("HOME", c.home);
        // Normalising both sides makes doubled slashes irrelevant, as when "/h/" is joined to the
        // rest.
        EXPECT_EQ(fs::path(SettingsStore::defaultDirectory()).lexically_normal(), fs::path(c.expected).lexically_normal());
    }
}

}  // namespace
}  // namespace engine
