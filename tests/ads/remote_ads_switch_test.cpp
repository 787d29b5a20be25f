// The remote ads switch against a loopback configuration server.
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "ads/remote_ads_switch.h"
#include "tests/ads/ads_world.h"
#include "tests/ads/feed_server.h"

namespace ads::test {
namespace {

// Boots small scenes holding the ads facade and its remote switch, and follows the answer of a
// loopback configuration server into the stored "RemoveAds" value, where 1 means adverts off. One
// test replays sequences of fetches over a shared data folder, another changes the answer while
// the game runs, and the last lets the object that asked disappear before its answer is used. The
// served documents use the key given as AndroidString. Since fetches finish in their own time, the
// tests step the world until a condition holds instead of counting frames.
const char* kSwitchScene =
    "object \"AdService\" {\n"
    "    AdService { }\n"
    "    RemoteAdsSwitch { AndroidString = \"remove_ads\"  iOSString = \"remove_ads_ios\" }\n"
    "}\n";

struct Fetch {
    int status;
    std::string body;
};

// Runs the game once per fetch against one data folder (so the cached document carries over)
// and returns "RemoveAds" after the last one.
int removeAdsAfter(FeedServer& server, const std::vector<Fetch>& fetches, int storedBefore) {
    testing_support::TempContent data;
    // The earlier value is written in the first run only; later runs must start from what the data
    // folder holds.
    bool first = true;
    int result = -1;
    for (const Fetch& f : fetches) {
        server.put("/config", f.body, f.status);
        AdsWorld world;
        WorldSettings settings;
        settings.serverBase = server.url("");
        world.setSettings(settings);
        world.addScene("Boot", kSwitchScene);
        // The server outlives the single run, so its hits add up; comparing with the count from
        // before the opening tells this run's request from older ones. It has to be read first
        // because opening the world already sends the request.
        int hitsBefore = server.hits("/config");
        EXPECT_TRUE(world.open("lan", data.root()));  // the switch asks as soon as it is created
        if (first) world.store().SetInt("RemoveAds", storedBefore);
        first = false;
        auto* remoteSwitch = world.engine().findObjectOfType<RemoteAdsSwitch>();
        // Both halves are needed: "not fetching" is also true before the request has started, and
        // a counted hit does not mean that the answer has been taken in.
        EXPECT_TRUE(world.runUntil([&] {
            return server.hits("/config") > hitsBefore && !world.engine().service<engine::RemoteConfigClient>()->fetching();
        }));
        // Gives the switch a frame in which to act on the finished fetch.
        world.frames(1);
        // The default of -1 tells a value that was never written from a stored 0.
        result = world.store().GetInt("RemoveAds", -1);
        EXPECT_EQ(remoteSwitch->Adbool, result == 1);
    }
    return result;
}

TEST(RemoteAdsSwitch, StoresTheRemoteBooleanAfterEveryCompletedFetch) {
    FeedServer server;
    struct Case {
        const char* what;
        std::vector<Fetch> fetches;
        int storedBefore;
        int removeAds;
    };
    // In each case the value stored before is the opposite of the one expected, so a switch that
    // writes nothing fails. With a cached document, the second fetch fails or is cut short and the
    // first one's true must still count: stored 0, result 1.
    const std::vector<Case> cases = {
        {"true turns adverts off", {{200, R"({"remove_ads": true})"}}, 0, 1},
        {"false turns them on", {{200, R"({"remove_ads": false})"}}, 1, 0},
        {"missing turns them on", {{200, R"({"other": true})"}}, 1, 0},
        {"not a boolean turns them on", {{200, R"({"remove_ads": "yes"})"}}, 1, 0},
        {"failed fetch, nothing cached", {{500, "{}"}}, 1, 0},
        {"failed fetch, cached true", {{200, R"({"remove_ads": true})"}, {500, "{}"}}, 0, 1},
        {"unreadable document, cached true", {{200, R"({"remove_ads": true})"}, {200, "{\"remove_ads\": tr"}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(removeAdsAfter(server, c.fetches, c.storedBefore), c.removeAds);
    }
}

TEST(RemoteAdsSwitch, TheSwitchAppliesFromTheNextOperationOn) {
    FeedServer server;
    server.put("/config", R"({"remove_ads": false})");
    AdsWorld world;
    WorldSettings settings;
    settings.serverBase = server.url("");
    world.setSettings(settings);
    world.addScene("Boot", kSwitchScene);
    ASSERT_TRUE(world.open());
    // Wait for the first answer (adverts on) so that the order below does not race the network.
    ASSERT_TRUE(world.runUntil([&] { return world.store().HasKey("RemoveAds"); }));
    ASSERT_EQ(world.store().GetInt("RemoveAds", -1), 0);
    // Adverts are on here, so this call reaches the SDK and is the one counted at the end.
    AdService::instance->ShowBanner();

    server.put("/config", R"({"remove_ads": true})");
    world.engine().findObjectOfType<RemoteAdsSwitch>()->UpdateFunction();
    // The default is the opposite of the value waited for, so a missing key cannot end the wait.
    ASSERT_TRUE(world.runUntil([&] { return world.store().GetInt("RemoveAds", 0) == 1; }));
    AdService::instance->HideBanner();
    AdService::instance->ShowBanner();
    int banners = 0;
    // Each comparison adds 0 or 1. The first show gives 1; the hide and the second show would make
    // it 3 if they got through.
    for (const auto& call : world.sdk().callTexts()) banners += call == "showBanner" || call == "hideBanner";
    EXPECT_EQ(banners, 1) << "once adverts are off, neither the hide nor the show reaches the SDK";

    // UpdateFunction asks again: the answer now turns adverts back on.
    server.put("/config", R"({"remove_ads": false})");
    world.engine().findObjectOfType<RemoteAdsSwitch>()->UpdateFunction();
    ASSERT_TRUE(world.runUntil([&] { return world.store().GetInt("RemoveAds", 1) == 0; }));
}

TEST(RemoteAdsSwitch, AnAnswerThatArrivesAfterACopyHasGoneStillLands) {
    FeedServer server;
    server.put("/config", R"({"remove_ads": false})");
    AdsWorld world;
    WorldSettings settings;
    settings.serverBase = server.url("");
    world.setSettings(settings);
    world.addScene("Boot", kSwitchScene);
    // The same content under a second name, so that loading it creates another switch while the
    // first is still alive.
    world.addScene("BootAgain", kSwitchScene);
    ASSERT_TRUE(world.open());
    ASSERT_TRUE(world.runUntil([&] { return world.store().HasKey("RemoveAds"); }));

    // The copy in the scene opened again asks as it is created, then goes with its facade.
    server.put("/config", R"({"remove_ads": true})");
    world.engine().scenes().load("BootAgain");
    // Time for the scene to load and for the extra copy to be removed; the search below also
    // covers inactive objects, so a copy that was merely hidden would be counted.
    world.frames(3);
    ASSERT_EQ(world.engine().findObjectsOfType<RemoteAdsSwitch>(true).size(), 1u);
    ASSERT_TRUE(world.runUntil([&] { return world.store().GetInt("RemoveAds", 0) == 1; }));
    // The switch that remains must report the new answer too, not only the store.
    EXPECT_TRUE(world.engine().findObjectOfType<RemoteAdsSwitch>()->Adbool);
}

}  // namespace
}  // namespace ads::test
