// Every bad answer a server can give, to each of the three things the game fetches (the
// promotion feed, its pictures, the remote configuration), in a running game: per answer the
// game must not crash, must show nothing of it, must log it, and its longest frame is recorded
// (printed as a table row, not asserted: timings belong to the benchmarks).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

#include "platform/core/log.h"
#include "platform/services/remote_config.h"
#include "shell/keys.h"
#include "tests/ads/feed_world.h"
#include "tests/support/test_jpeg.h"

namespace ads::test {
namespace {

using testing_support::TestJpeg;
using testing_support::TestPng;

// Runs the game once for each row of a table of faulty server answers, against a loopback server.
// answers() builds the rows; the test points the feed, the pictures or the remote configuration at
// the faulty address and serves good data for the other two. It steps frames until the expected
// message is logged, steps on long enough for a page to appear, then checks what the promotion
// manager, the page, the icon, the store and the browser hold. Each row gets a world of its own,
// so nothing cached or stored by one answer can hide the effect of the next.
const std::string kStore = "https://store.example/app/";

enum class Target { Feed, Picture, Config };
const char* targetName(Target t) { return t == Target::Feed ? "feed" : t == Target::Picture ? "picture" : "remote config"; }

struct Answer {
    Target target;
    const char* what;
    // A route of the server with an answer of its own ("/silent", "/hang", "/loop", "/to-file"),
    // or empty to serve `body` with `status`.
    std::string route;
    // Status and body count only while the route is empty; rows with a route pass 200 and "" as
    // fillers.
    int status = 200;
    std::string body;
    // A part of the warning or error that must be logged.
    std::string logged;
};

std::string garbage(std::size_t size) {
    std::string out(size, '\0');
    unsigned state = 12345;
    // A linear congruential generator with a fixed seed, so the garbage is the same bytes in every
    // run and a failure can be repeated. Bits 16 to 23 of the state are used, because the lowest
    // bits of such a generator repeat after very few steps.
    for (char& c : out) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
    return out;
}

// {"remove_ads": true, "deep": [[[...]]]}: accepted, it would turn adverts off.
std::string deepConfig(int depth) {
    // With a depth of 120,000 the brackets take 240,000 bytes. That stays under the 262,144 byte
    // limit for this document, so the nesting check has to refuse it and not the size check.
    return R"({"remove_ads": true, "deep": )" + std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']') + "}";
}

std::vector<Answer> answers() {
    const std::string png = TestPng::solid(64, 64, 0x3366ccff);
    std::string badCrc = png;
    // A PNG has 8 bytes of signature, 4 of length, 4 of type and 13 of IHDR data, so the header's
    // checksum fills bytes 29 to 32. Changing byte 30 breaks the checksum alone: the signature and
    // the declared size stay valid. XOR with a value other than zero is sure to change the byte.
    badCrc[30] = static_cast<char>(badCrc[30] ^ 0x55);
    const std::string jpeg = TestJpeg::solid(64, 64, 0x3366cc);
    // Used only cut in half, so its picture address is never meant to be fetched.
    const std::string feed = gameData(section("moregames", {{"mgImgLink1", "http://127.0.0.1:9/a.png"}, {"mgLinkto1", kStore}}));
    std::vector<Answer> list;
    // Transport failures come first and expect the same message for each target; the faults in the
    // content itself follow, per target, because every document has its own checks and limits.
    for (Target t : {Target::Feed, Target::Picture, Target::Config}) {
        const bool config = t == Target::Config;
        // The remote configuration waits 30 s for an answer; the other fetches 1 s here.
        if (!config) {
            // Left out for the configuration because its 30 s wait is longer than the 10 s the
            // test allows for a message to be logged.
            list.push_back({t, "hang (no answer at all)", "/silent", 200, "", "timeout after 1 s"});
            list.push_back({t, "trickle (a byte every 50 ms)", "/hang", 200, "", "timeout after 1 s"});
        }
        list.push_back({t, "404", "", 404, "not here", "HTTP 404"});
        list.push_back({t, "500", "", 500, "broken", "HTTP 500"});
        list.push_back({t, "redirect loop", "/loop", 200, "", "more than 5 redirects"});
        list.push_back({t, "redirect to file:", "/to-file", 200, "", "redirected to an unsupported address scheme"});
    }
    const std::string loading = "----------------Error loading :\n";
    list.push_back({Target::Feed, "garbage", "", 200, garbage(4096), loading});
    list.push_back({Target::Feed, "truncated", "", 200, feed.substr(0, feed.size() / 2), loading});
    // The two tags and the newline take 22 bytes, and 1,048,576 - 21 + 22 = 1,048,577, one byte
    // over the limit. The document is otherwise well formed, so only its size can get it refused.
    list.push_back({Target::Feed, "oversized (1 MiB + 1)", "", 200,
                    "<GameData>" + std::string(1024 * 1024 - 21, ' ') + "</GameData>\n", "response larger than 1048576 bytes"});
    // Well-formed markup on purpose: it gets past the parser and is refused for its missing root
    // element.
    list.push_back({Target::Feed, "not a feed (a web page)", "", 200, "<html><body>moved</body></html>", "no GameData element"});
    list.push_back({Target::Picture, "garbage", "", 200, garbage(4096), "not a PNG or JPEG picture"});
    // Half a file still begins with the PNG signature, so it must be reported as damaged, not as
    // an unknown kind of picture. The JPEG cut to 120 bytes below works the same way.
    list.push_back({Target::Picture, "truncated PNG", "", 200, png.substr(0, png.size() / 2), "damaged PNG picture"});
    list.push_back({Target::Picture, "truncated JPEG", "", 200, jpeg.substr(0, 120), "damaged JPEG picture"});
    list.push_back({Target::Picture, "oversized (8 MiB + 1)", "", 200, std::string(8 * 1024 * 1024 + 1, 'x'),
                    "response larger than 8388608 bytes"});
    list.push_back({Target::Picture, "not a picture (a web page)", "", 200, "<html>a page</html>", "not a PNG or JPEG picture"});
    list.push_back(
        {Target::Picture, "not a picture (GIF)", "", 200, "GIF89a\x01\x00\x01\x00\x80\x00\x00", "not a PNG or JPEG picture"});
    // Only the header declares this size; the file itself is tiny. The size must be refused from
    // the header, before memory for the pixels is asked for.
    list.push_back({Target::Picture, "giant PNG (declares 100,000 x 100,000)", "", 200, TestPng::declaredOnly(100000, 100000),
                    "larger than 2048 on a side"});
    list.push_back({Target::Picture, "giant JPEG (4096 x 4096)", "", 200, TestJpeg::grey(4096, 4096, 128, 50),
                    "4096 x 4096, larger than 2048 on a side"});
    // 2048 is still allowed on a side, so this passes the side limit, but 2048 x 2048 = 4,194,304
    // pixels is over the limit of 4,000,000.
    list.push_back({Target::Picture, "crafted PNG (2048 x 2048 declared)", "", 200, TestPng::declaredOnly(2048, 2048),
                    "more than 4000000 pixels"});
    list.push_back({Target::Picture, "crafted PNG (broken header checksum)", "", 200, badCrc, "damaged PNG picture"});
    list.push_back({Target::Config, "garbage", "", 200, garbage(4096), "not a usable JSON object"});
    // Cut inside the word true: a reader that kept what it had understood so far could switch
    // adverts off.
    list.push_back({Target::Config, "truncated", "", 200, R"({"remove_ads": tr)", "not a usable JSON object"});
    list.push_back({Target::Config, "oversized (256 KiB + 1)", "", 200, std::string(256 * 1024 + 1, ' '),
                    "response larger than 262144 bytes"});
    list.push_back(
        {Target::Config, "deep nesting (120,000 arrays, 240 KB)", "", 200, deepConfig(120000), "nested deeper than 16 levels"});
    // Valid JSON, but an array at the top, so it gets a message of its own instead of the one for
    // unusable text.
    list.push_back({Target::Config, "not an object", "", 200, "[true]", "not a JSON object"});
    return list;
}

// The menu with the promotion and the remote ads switch.
std::string scene(const std::string& feedUrl) {
    // The page and the icon are separate objects, so that the test can switch the icon on by
    // itself. The switch reads "remove_ads", the key used in the configuration bodies above.
    return "object \"AdService\" { RemoteAdsSwitch { AndroidString = \"remove_ads\" } }\n"
           "object \"AdManager\" { AdManager { channelName = 9  IsPortrait = true  AllCommonUrl = \"" +
           feedUrl +
           "\" } }\n"
           "object \"Feed\" { XMLReader { } }\n"
           "object \"PromoPage\" {\n"
           "    MenuAdPage { MenuAdImg = @PromoPage/Picture }\n"
           "    object \"Picture\" { Image { } }\n"
           "}\n"
           "object \"Icon\" { Image { }  ShowInGameIcon { } }\n";
}

// Starts afresh for each answer, so a slow frame counts against the answer that was being handled.
struct FrameRecord {
    double longestFrameMs = 0;
    int frames = 0;
};

TEST(NetworkFaultMatrix, EveryBadAnswerIsLoggedAndShowsNothing) {
    std::printf("| fetched | answer | logged | longest frame (ms) |\n|---|---|---|---|\n");
    for (const Answer& a : answers()) {
        SCOPED_TRACE(std::string(targetName(a.target)) + ": " + a.what);
        WorldSettings settings;
        // One second keeps the rows that never answer short, and it is the figure their expected
        // message quotes.
        settings.feedTimeout = 1;
        settings.pictureTimeout = 1;
        const std::string answerPath = a.route.empty() ? "/answer" : a.route;
        settings.configPath = a.target == Target::Config ? answerPath : "/config";
        FeedWorld f(settings);
        // Keeps adverts on while the feed or a picture is at fault; otherwise an empty page could
        // be due to the switch. When the configuration is the target, configPath leads to the
        // faulty answer instead.
        f.server.put("/config", R"({"remove_ads": false})");
        if (a.route.empty()) f.server.put("/answer", a.body, a.status);
        const std::string faulty = f.server.url(answerPath);
        const std::string picture = a.target == Target::Picture ? faulty : f.picture("/good.png");
        // The page and the icon share one picture address, so a single bad picture has to be kept
        // out of both.
        f.server.put("/feed.xml", gameData(section("moregames", {{"mgImgLink1", picture}, {"mgLinkto1", kStore + "1"}}) +
                                           section("iconpromo", {{"iconimg1", picture}, {"iconLinkto1", kStore + "i1"}})));
        f.world.addScene("Menu", scene(a.target == Target::Feed ? faulty : f.server.url("/feed.xml")));

        // Capturing starts before the world opens, so messages logged during the opening count
        // too.
        engine::LogCapture log;
        ASSERT_TRUE(f.world.open("lan"));
        FrameRecord run;
        // Times the frame alone; the pause between frames in runUntil stays out of the figure.
        auto frame = [&] {
            auto start = std::chrono::steady_clock::now();
            f.world.frames(1);
            run.longestFrameMs = std::max(
                run.longestFrameMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            ++run.frames;
        };
        // Until the answer is logged (a few seconds of real time at most), then 4 s of game time
        // in which a page would have shown.
        auto runUntil = [&](const std::function<bool()>& done) {
            // A limit in real time, since the network timeouts do not follow game time. It stops a
            // row whose message never comes from hanging the whole test.
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!done() && std::chrono::steady_clock::now() < end) {
                frame();
                std::this_thread::sleep_for(std::chrono::microseconds(300));
            }
            return done();
        };
        EXPECT_TRUE(runUntil([&] { return log.contains(a.logged); })) << a.logged;
        for (int i = 0; i < 4 * 60; ++i) frame();

        AdManager& manager = f.manager();
        switch (a.target) {
            case Target::Feed:
                // Either message will do, because a feed that could not be fetched and one that
                // could not be read are reported differently.
                EXPECT_TRUE(log.contains("---------- error DoSomething", engine::LogLevel::Error) ||
                            log.contains("----------------Error loading", engine::LogLevel::Error));
                EXPECT_TRUE(manager.MgImgLinkList.empty());
                EXPECT_FALSE(manager.IconLoaded);
                break;
            case Target::Picture:
                EXPECT_TRUE(log.contains("promotion picture " + faulty + " not used", engine::LogLevel::Warning));
                // The refused picture leaves a null in its place instead of dropping the entry, so
                // the picture list keeps one place for each entry of the feed.
                EXPECT_EQ(manager.MgImgList, std::vector<PromoSprite>{nullptr});
                EXPECT_EQ(manager.Iconlist, std::vector<PromoSprite>{nullptr});
                break;
            case Target::Config:
                EXPECT_TRUE(log.contains("download failed: " + faulty, engine::LogLevel::Warning));
                // The refused document must not become the source of the values. The deeply nested
                // body sets remove_ads to true, so a stored 1 below would show that part of it had
                // been used.
                EXPECT_NE(f.world.engine().service<engine::RemoteConfigClient>()->source(), "remote");
                EXPECT_EQ(f.world.store().GetInt(shell::keys::RemoveAds, 0), 0);
                // The feed and its picture are good in these rows, so a bad configuration must not
                // keep the page from appearing.
                EXPECT_TRUE(runUntil([&] { return f.pageShown(); })) << "the promotion goes on";
                break;
        }
        if (a.target != Target::Config) {
            EXPECT_FALSE(f.pageShown());
            // Switching the icon on makes it look for a picture; with none to show it must be off
            // again at once, without a frame in between.
            f.icon().gameObject().setActive(true);
            EXPECT_FALSE(f.icon().gameObject().activeSelf());
        }
        EXPECT_TRUE(f.world.browser().requested().empty());
        // The expected feed message contains a line break, which would split the table row, so
        // only its first line is printed.
        std::printf("| %s | %s | \"%s\" | %.2f |\n", targetName(a.target), a.what,
                    a.logged.substr(0, a.logged.find('\n')).c_str(), run.longestFrameMs);
    }
}

}  // namespace
}  // namespace ads::test
