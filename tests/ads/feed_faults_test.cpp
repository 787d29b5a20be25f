// Faults of the network and of the served documents: each is logged, nothing is shown, nothing
// crashes, no frame waits on the network, and nothing but http and https is ever opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "platform/core/log.h"
#include "tests/ads/feed_world.h"

namespace ads::test {
namespace {

const std::string kStore = "https://store.example/app/";

WorldSettings shortTimeouts() {
    WorldSettings settings;
    settings.feedTimeout = 1;
    settings.pictureTimeout = 1;
    return settings;
}

// Runs the menu until nothing more can happen: the faulty step has failed and a page would
// have had its 3 s to show.
void settle(FeedWorld& f, engine::LogCapture& log, const std::string& expected) {
    EXPECT_TRUE(f.world.runUntil([&] { return log.contains(expected); }, 10)) << expected;
    f.world.frames(4 * 60);
}

TEST(FeedFaults, AFeedThatCannotBeHadIsLoggedAndShowsNothing) {
    struct Case {
        const char* what;
        std::string path;  // where the feed address points; empty: a closed port
        int status;
        std::string body;
        std::string logged;
    };
    const std::string error = "---------- error DoSomething";
    const std::string loading = "----------------Error loading :\n";
    const std::vector<Case> cases = {
        {"server down", "", 200, "", error},
        {"not found", "/feed", 404, "", error},
        {"server error", "/feed", 500, "", error},
        {"never ends", "/hang", 200, "", error},
        {"huge body", "/feed", 200, "<GameData>" + std::string(2 * 1024 * 1024, ' ') + "</GameData>", error},
        {"truncated document", "/feed", 200, "<GameData>\n  <moregames mgImgLink1=\"http://127.0.0.1:9/a.png\"", loading},
        {"not a promotion feed", "/feed", 200, "<html><body>moved</body></html>",
         loading + "the document has no GameData element"},
        {"empty body", "/feed", 200, "", loading},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorldSettings settings = shortTimeouts();
        FeedWorld f(settings);
        std::string feedUrl =
            c.path.empty() ? "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/feed" : f.server.url(c.path);
        f.server.put("/feed", c.body, c.status);
        // The Harlow channel's address is the scene's one; channel 9 keeps it.
        f.world.addScene("Menu", "object \"AdManager\" { AdManager { channelName = 9  AllCommonUrl = \"" + feedUrl +
                                     "\" } }\n"
                                     "object \"Feed\" { XMLReader { } }\n"
                                     "object \"PromoPage\" { MenuAdPage { } }\n");
        engine::LogCapture log;
        ASSERT_TRUE(f.world.open("lan"));
        settle(f, log, c.logged);
        EXPECT_TRUE(log.contains(c.logged, engine::LogLevel::Error));
        EXPECT_FALSE(f.pageShown());
        EXPECT_TRUE(f.manager().MgImgLinkList.empty());
    }
}

TEST(FeedFaults, APictureThatCannotBeHadLeavesNothingToShow) {
    struct Case {
        const char* what;
        std::string path;  // the picture's address on the server; empty: a closed port
        int status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"server down", "", 200, ""},
        {"not found", "/pic", 404, ""},
        {"server error", "/pic", 500, ""},
        {"never ends", "/hang", 200, ""},
        {"not a picture", "/pic", 200, "<html>a page, not a picture</html>"},
        {"truncated picture", "/pic", 200, testing_support::TestPng::solid(64, 64, 0xff0000ff).substr(0, 300)},
        {"declares 100,000 x 100,000", "/pic", 200, testing_support::TestPng::declaredOnly(100000, 100000)},
        {"bigger than 8 MiB", "/pic", 200, std::string(9 * 1024 * 1024, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FeedWorld f(shortTimeouts());
        f.server.put("/pic", c.body, c.status);
        std::string pictureUrl =
            c.path.empty() ? "http://127.0.0.1:" + std::to_string(closedLoopbackPort()) + "/pic" : f.server.url(c.path);
        engine::LogCapture log;
        ASSERT_TRUE(f.open(gameData(section("moregames", {{"mgImgLink1", pictureUrl}, {"mgLinkto1", kStore + "1"}}) +
                                    section("iconpromo", {{"iconimg1", pictureUrl}, {"iconLinkto1", kStore + "i1"}}))));
        settle(f, log, "promotion picture " + pictureUrl + " not used");
        EXPECT_TRUE(f.world.runUntil([&] { return f.manager().IconLoaded; }));
        EXPECT_EQ(f.manager().MgImgList, std::vector<PromoSprite>{nullptr});
        EXPECT_FALSE(f.pageShown());
        f.icon().gameObject().setActive(true);
        EXPECT_FALSE(f.icon().gameObject().activeSelf());
    }
}

TEST(FeedFaults, NoFrameWaitsOnAHangingDownload) {
    FeedWorld f(shortTimeouts());
    ASSERT_TRUE(f.open(gameData(section("moregames", {{"mgImgLink1", f.server.url("/hang")}, {"mgLinkto1", kStore + "1"}}) +
                                section("iconpromo", {{"iconimg1", f.server.url("/hang")}, {"iconLinkto1", kStore + "1"}}))));
    ASSERT_TRUE(f.world.runUntil([&] { return f.server.hits("/hang") == 2; }));
    std::vector<double> frameMs;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        auto start = std::chrono::steady_clock::now();
        f.world.frames(1);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // A frame that waited on the network would wait for the whole 1 s timeout. The 99th
    // percentile leaves room for the odd frame a busy machine preempts.
    ASSERT_GT(frameMs.size(), 100u);
    std::sort(frameMs.begin(), frameMs.end());
    EXPECT_LT(frameMs[frameMs.size() * 99 / 100], 5.0);
    EXPECT_EQ(f.manager().MgImgList, std::vector<PromoSprite>{nullptr});  // still waiting
}

TEST(FeedFaults, OnlyWebAddressesAreEverOpened) {
    // A feed address that is not http or https makes no connection at all.
    for (const std::string& address : {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/feed.xml"),
                                       std::string("javascript:alert(1)"), std::string("")}) {
        SCOPED_TRACE(address);
        FeedWorld f;
        f.world.addScene("Menu", "object \"AdManager\" { AdManager { channelName = 9  AllCommonUrl = \"" + address +
                                     "\" } }\nobject \"Feed\" { XMLReader { } }\n");
        engine::LogCapture log;
        ASSERT_TRUE(f.world.open("lan"));
        f.world.frames(3);
        EXPECT_TRUE(log.contains("---------- error DoSomething", engine::LogLevel::Error));
    }

    // A picture address that is not a web address is never fetched; its entry gets no picture.
    FeedWorld f;
    const std::string good = f.picture("/p/good.png");
    ASSERT_TRUE(f.open(gameData(section("moregames", {{"mgImgLink1", "file:///etc/hostname"},
                                                      {"mgImgLink2", good},
                                                      {"mgLinkto1", kStore + "1"},
                                                      {"mgLinkto2", kStore + "2"}}))));
    ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown(); }));
    EXPECT_EQ(f.manager().MgImgList[0], nullptr);
    EXPECT_EQ(f.page().url, kStore + "2");
}

TEST(FeedFaults, EntriesWhoseStorePageCanNotOpenAreDroppedWhenTheFeedIsRead) {
    // As attribute values in the document; character references put control characters in.
    const std::vector<std::string> refused = {
        "javascript:alert(1)",
        "file:///etc/passwd",
        "JavaScript:void(0)",
        "data:text/html,hi",
        "ftp://store.example/a",
        "https://store.example/a&#10;[error] forged line",
        "https://store.example/a&#9;b",
        "https://store.example/a&#13;",
        "https://store.example/a b",
        "-https://store.example/a",
        "https:///no-host",
    };
    for (const std::string& link : refused) {
        SCOPED_TRACE(link);
        FeedWorld f;
        const std::string a = f.picture("/p/a.png"), b = f.picture("/p/b.png"), c = f.picture("/p/c.png");
        engine::LogCapture log;
        ASSERT_TRUE(f.open(gameData(
            section("moregames", {{"mgImgLink1", a},
                                  {"mgImgLink2", b},
                                  {"mgImgLink3", c},
                                  {"mgLinkto1", kStore + "1"},
                                  {"mgLinkto2", link},
                                  {"mgLinkto3", kStore + "3"}}) +
            section("iconpromo", {{"iconimg1", a}, {"iconimg2", b}, {"iconLinkto1", link}, {"iconLinkto2", kStore + "i2"}}))));
        ASSERT_TRUE(f.world.runUntil([&] { return f.pageShown() && f.manager().IconLoaded; }));
        // The pairs after the dropped entry stay together.
        EXPECT_EQ(f.manager().MgImgLinkList, (std::vector<std::string>{a, c}));
        EXPECT_EQ(f.manager().MgLinkToList, (std::vector<std::string>{kStore + "1", kStore + "3"}));
        EXPECT_EQ(f.manager().IconToList, std::vector<std::string>{kStore + "i2"});
        EXPECT_EQ(log.count("entry 2 of 'moregames' dropped"), 1);
        EXPECT_EQ(log.count("entry 1 of 'iconpromo' dropped"), 1);
        // Feed text in the log is escaped: no line break from the feed starts a line of its own.
        for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("\n[error] forged"), std::string::npos) << line.text;
        EXPECT_EQ(f.server.hits("/p/b.png"), 1);  // the icon's entry 2 still uses it

        f.page().Openad();
        f.icon().gameObject().setActive(true);
        f.icon().OnButtonClick();
        for (const std::string& opened : f.world.browser().requested()) EXPECT_EQ(opened.rfind(kStore, 0), 0u) << opened;
        EXPECT_EQ(f.world.browser().requested().size(), 2u);
        EXPECT_FALSE(log.contains("not opening address"));
    }
}

TEST(FeedFaults, FeedAddressesInTheLogAreEscaped) {
    FeedWorld f;
    const std::string forged = f.server.url("/missing.png") + "&#10;[error] forged line";
    engine::LogCapture log;
    ASSERT_TRUE(f.open(gameData(section("moregames", {{"mgImgLink1", forged}, {"mgLinkto1", kStore + "1"}}))));
    ASSERT_TRUE(f.world.runUntil([&] { return log.contains("not used"); }));
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("\n[error]"), std::string::npos) << line.text;
    EXPECT_TRUE(log.contains("/missing.png\\x0a[error] forged line"));
}

}  // namespace
}  // namespace ads::test
