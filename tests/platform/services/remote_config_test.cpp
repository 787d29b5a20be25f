/*
 * Runs RemoteConfigClient against a loopback HTTP server and checks where its values come from:
 * the defaults, the cache file or the last answer. A client reads the cache when it is
 * constructed, fetch() starts a download, and poll() delivers the result to the completion. The
 * fixture gives each test its own cache path, and fetchAndWait walks through that sequence once.
 * The tests then look at the values, the reported source and the bytes left in the cache file.
 */
#include "platform/services/remote_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/services/remote_config_document.h"
#include "tests/platform/services/loopback_server.h"

namespace engine {
namespace {

class RemoteConfig : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time apart; clearing the
        // folder first removes what an earlier process with the same id may have left.
        dir_ = std::filesystem::temp_directory_path() / ("fb_remote_config_" + std::to_string(getpid()) + "_" +
                                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The "config" folder is not created here, so a client that saves its first answer has to
        // create it.
        cache_ = dir_ / "config" / "remote.json";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void writeCache(const std::string& text) {
        std::filesystem::create_directories(cache_.parent_path());
        std::ofstream(cache_) << text;
    }
    std::string readCache() {
        std::ifstream in(cache_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Fetches once and polls until the completion fired; returns the completions seen.
    std::vector<bool> fetchAndWait(RemoteConfigClient& client, Downloader& downloader) {
        std::vector<bool> reports;
        // The callback refers to the local vector, so it must not fire after this function
        // returns. Later fetches on the same client have to install a new completion first, as
        // another call of this function does.
        client.setCompletion([&](bool ok) { reports.push_back(ok); });
        client.fetch({}, {});
        EXPECT_TRUE(client.fetching());
        EXPECT_TRUE(downloader.waitAll(10));
        client.poll();
        // The second poll must add nothing: callers compare the result with a vector of exactly
        // one report.
        client.poll();
        EXPECT_FALSE(client.fetching());
        return reports;
    }

    test::LoopbackServer server_;
    std::filesystem::path dir_;
    std::filesystem::path cache_;
};

// {"music": true, "ads": false, "deep": [[...]]} nested `depth` levels in all.
std::string nestedDocument(int depth) {
    // The outer object counts as the first level, so depth 3 yields "deep": [[]]. The depth must
    // be at least 1, since a negative count would turn into a huge string length.
    return R"({"music": true, "ads": false, "deep": )" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST_F(RemoteConfig, OutcomeOfOneFetch) {
    // Most remote bodies below set "ads" to false or leave it out, so a true "ads" points to the
    // cache.
    const std::string goodCache = R"({"music": true, "ads": true})";
    struct Case {
        const char* what;
        std::string cacheBefore;  // empty: no cache file
        int status;
        std::string body;
        bool succeeded;
        std::string source;
        bool music, ads, missing;  // getBool("music", false), getBool("ads", false), getBool("missing", true)
    };
    // A fetch replaces the cached document as a whole: after {"ads": false} the cached "music" is
    // gone and reads as its fallback. Values of another type also give the fallback, without
    // failing the fetch. A refused document leaves the cached values in use, or the defaults if
    // there are none.
    const std::vector<Case> cases = {
        {"remote values", "", 200, R"({"music": true, "ads": false})", true, "remote", true, false, true},
        {"remote replaces cache", goodCache, 200, R"({"ads": false})", true, "remote", false, false, true},
        {"non-boolean value", "", 200, R"({"music": "yes", "ads": 1})", true, "remote", false, false, true},
        {"server error, no cache", "", 500, "{}", false, "defaults", false, false, true},
        {"server error, cache", goodCache, 500, "{}", false, "cache", true, true, true},
        {"array document, cache", goodCache, 200, "[true]", false, "cache", true, true, true},
        {"cut-off document, no cache", "", 200, R"({"music": tr)", false, "defaults", false, false, true},
        {"empty body, cache", goodCache, 200, "", false, "cache", true, true, true},
        {"corrupt cache, server error", "{not json", 500, "", false, "defaults", false, false, true},
        {"kept as received", "", 200, "{ \"music\" :true,\n\"ads\":false,\"n\":1.50 }", true, "remote", true, false, true},
        {"nested as deep as allowed", "", 200, nestedDocument(kMaxRemoteConfigDepth), true, "remote", true, false, true},
        {"nested one level deeper", goodCache, 200, nestedDocument(kMaxRemoteConfigDepth + 1), false, "cache", true, true, true},
        // 240 KB, under the size limit: it must be refused without a stack deep enough to hold it.
        {"120,000 nested arrays", goodCache, 200, nestedDocument(120000), false, "cache", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the cache of the case before must go. It has to be in
        // place before the client is constructed, because that is when it is read.
        std::filesystem::remove_all(cache_.parent_path());
        if (!c.cacheBefore.empty()) writeCache(c.cacheBefore);
        server_.setConfig(c.status, c.body);
        LogCapture log;
        Downloader downloader;
        RemoteConfigClient client(downloader, server_.url("/config"), cache_);
        EXPECT_EQ(fetchAndWait(client, downloader), std::vector<bool>{c.succeeded});
        EXPECT_EQ(client.lastFetchSucceeded(), c.succeeded);
        EXPECT_EQ(client.source(), c.source);
        EXPECT_EQ(client.getBool("music", false), c.music);
        EXPECT_EQ(client.getBool("ads", false), c.ads);
        EXPECT_EQ(client.getBool("missing", true), c.missing);
        if (c.succeeded) {
            // The row with odd spacing and 1.50 would fail here if the document were parsed and
            // written out again.
            EXPECT_EQ(readCache(), c.body) << "the cache keeps the answer byte for byte";
            // The next start reads what this fetch brought, even without a network.
            RemoteConfigClient restarted(downloader, server_.url("/config"), cache_);
            EXPECT_EQ(restarted.source(), "cache");
            EXPECT_EQ(restarted.getBool("music", false), c.music);
            EXPECT_EQ(restarted.getBool("ads", false), c.ads);
        } else if (!c.cacheBefore.empty()) {
            EXPECT_EQ(readCache(), c.cacheBefore) << "a failed fetch leaves the cache alone";
        }
        // Neither a saved nor a refused answer may leave a temporary file next to the cache.
        EXPECT_FALSE(std::filesystem::exists(cache_.string() + ".tmp"));
    }
}

TEST_F(RemoteConfig, KeepsTheLastGoodValuesWhenTheServerGoesAway) {
    Downloader downloader;
    int port = test::closedLoopbackPort();
    server_.setConfig(200, R"({"music": true})");
    RemoteConfigClient client(downloader, server_.url("/config"), cache_);
    EXPECT_EQ(client.source(), "defaults");
    EXPECT_EQ(fetchAndWait(client, downloader), std::vector<bool>{true});

    LogCapture log;
    // This client never gets an answer of its own; it shares the cache file that the first client
    // has just written.
    RemoteConfigClient offline(downloader, "http://127.0.0.1:" + std::to_string(port) + "/config", cache_);
    EXPECT_EQ(fetchAndWait(offline, downloader), std::vector<bool>{false});
    EXPECT_EQ(offline.source(), "cache");
    EXPECT_TRUE(offline.getBool("music", false));

    server_.setConfig(500, "");
    EXPECT_EQ(fetchAndWait(client, downloader), std::vector<bool>{false});
    // The same client moves from its remote answer to the cache after a failed fetch, and the
    // value stays the same.
    EXPECT_EQ(client.source(), "cache");
    EXPECT_TRUE(client.getBool("music", false));
}

TEST_F(RemoteConfig, SendsAttributesAsEncodedQueryParameters) {
    Downloader downloader;
    RemoteConfigClient client(downloader, server_.url("/config?platform=linux"), cache_);
    // The URL already has a query, so the attributes must be appended to it. Unencoded, the & and
    // = in "a b&c=d" would split it into two parameters.
    client.fetch({{"id", "a b&c=d"}, {"lang", "de-CH"}}, {{"version", "1.2/3"}});
    ASSERT_TRUE(downloader.waitAll(10));
    std::map<std::string, std::string> expected = {
        {"platform", "linux"}, {"user.id", "a b&c=d"}, {"user.lang", "de-CH"}, {"app.version", "1.2/3"}};
    EXPECT_EQ(server_.lastConfigQuery(), expected);
}

TEST_F(RemoteConfig, ReportsEveryFetchOnceInOrder) {
    std::vector<std::string> reports;
    // Held by pointer so that the test can destroy the downloader while the clients live on.
    auto downloader = std::make_unique<Downloader>();
    RemoteConfigClient client(*downloader, server_.url("/config"), cache_);
    client.setCompletion([&](bool ok) { reports.push_back(ok ? "ok" : "failed"); });
    server_.setConfig(200, R"({"a": true})");
    client.fetch({}, {});
    // Started before the first result is polled, so two fetches are open at once and each needs
    // its own report.
    client.fetch({}, {});
    ASSERT_TRUE(downloader->waitAll(10));
    client.poll();
    client.poll();
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok"}));

    // A fetch the downloader never finishes is still reported, as failed.
    RemoteConfigClient hanging(*downloader, server_.url("/trickle"), cache_);
    hanging.setCompletion([&](bool ok) { reports.push_back(ok ? "ok" : "cancelled"); });
    hanging.fetch({}, {});
    // Destroying the downloader ends the transfer, but the report is still collected through
    // poll(). From here on neither client may depend on the downloader, not even in its
    // destructor.
    downloader.reset();
    hanging.poll();
    hanging.poll();
    EXPECT_EQ(reports, (std::vector<std::string>{"ok", "ok", "cancelled"}));
}

TEST_F(RemoteConfig, AppliesValuesEvenWhenTheCacheCanNotBeWritten) {
    // A plain file where the folder should be blocks the cache for root too, which folder
    // permissions would not.
    std::filesystem::path blocked = dir_ / "file";
    std::ofstream(blocked) << "not a folder";
    server_.setConfig(200, R"({"music": true})");
    LogCapture log;
    Downloader downloader;
    RemoteConfigClient client(downloader, server_.url("/config"), blocked / "remote.json");
    // Failing to save is only worth a warning: the fetch still counts as a success and its values
    // are used.
    EXPECT_EQ(fetchAndWait(client, downloader), std::vector<bool>{true});
    EXPECT_TRUE(client.getBool("music", false));
    EXPECT_TRUE(log.contains("remote config cache not saved", LogLevel::Warning));
}

}  // namespace
}  // namespace engine
