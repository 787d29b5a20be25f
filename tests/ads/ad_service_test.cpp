// The advertising facade: start-up order, the "RemoveAds" gate, the second facade, the
// callbacks' log lines, the rewarded video's payout, interstitial pacing and ShowAdWhenEnabled.
#include <gtest/gtest.h>

#include "ads/ad_service.h"
#include "platform/core/log.h"
#include "platform/services/remote_config.h"
#include "tests/ads/ads_world.h"
#include "tests/ads/feed_server.h"

namespace ads::test {
namespace {

// The object's name matters as well as its component, because the start-up test finds the facade
// by it.
const char* kFacadeScene = "object \"AdService\" { AdService { } }\n";

// Compares the whole recorded text, so a call listed with arguments has to be given with them:
// "setConsent(true)", but plain "showBanner".
int countCalls(engine::SimulatedAdSdk& sdk, const std::string& what) {
    int n = 0;
    for (const auto& c : sdk.calls()) n += c.what == what;
    return n;
}

// Everything the facade asks of the SDK happens in its first frame, while the SDK's answer arrives
// a frame later.
TEST(AdService, StartUpOrderOnTheFirstFrameAndCallbacksLater) {
    AdsWorld world;
    world.addScene("Boot", kFacadeScene);
    ASSERT_TRUE(world.open());
    engine::LogCapture log;
    world.frames(1);

    // The comparison covers the full list, so an extra, missing or moved call fails it. Consent
    // settings and the init callback come before initialise, the three event callbacks after it.
    const std::vector<std::string> expected = {"setConsent(true)",
                                               "setUnderAgeOfConsent(false)",
                                               "setDoNotSell(false)",
                                               "setInitCallback",
                                               "initialise(test-key)",
                                               "setEventCallback(banner)",
                                               "setEventCallback(interstitial)",
                                               "setEventCallback(rewarded video)"};
    EXPECT_EQ(world.sdk().callTexts(), expected);
    for (const auto& call : world.sdk().calls()) EXPECT_EQ(call.frame, 1) << call.what;
    EXPECT_EQ(AdService::instance.get(), world.engine().find("AdService")->getComponent<AdService>());
    EXPECT_TRUE(world.engine().find("AdService")->persistent());
    // Checked before the second frame is stepped, which shows that the answer does not come from
    // within the initialise call.
    EXPECT_FALSE(log.contains("Ad SDK initialised"));

    world.frames(1);
    EXPECT_TRUE(log.contains("Ad SDK initialised: True", engine::LogLevel::Info));
}

// Runs each of the four operations against each of the four stored states in one session, sixteen
// combinations in all. An absent value and 0 leave adverts on; 1 and 7 both turn them off, so the
// gate is not a test for exactly 1.
TEST(AdService, RemoveAdsGatesAllFourOperations) {
    struct Op {
        const char* operation;
        const char* sdkCall;
    };
    const Op ops[] = {{"ShowBanner", "showBanner"},
                      {"HideBanner", "hideBanner"},
                      {"ShowInterstitial", "showInterstitial"},
                      {"ShowRewarded", "showRewardedVideo"}};
    struct Stored {
        const char* what;
        bool set;
        int value;
        bool adsOn;
    };
    // "absent" has to stay first: the store is never cleared between rows, so once a later row has
    // written the key it remains set.
    const Stored stored[] = {{"absent", false, 0, true}, {"0", true, 0, true}, {"1", true, 1, false}, {"7", true, 7, false}};

    AdsWorld world;
    world.addScene("Boot", kFacadeScene);
    ASSERT_TRUE(world.open());
    world.frames(2);
    AdService* facade = AdService::instance.get();
    ASSERT_NE(facade, nullptr);
    for (const Stored& s : stored) {
        if (s.set) world.store().SetInt("RemoveAds", s.value);
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(op.operation) + " with RemoveAds " + s.what);
            engine::LogCapture log;
            // The SDK's call list keeps growing through the loops, so each step compares against
            // the count just before it.
            int before = countCalls(world.sdk(), op.sdkCall);
            // Calling by name also checks that the operation is bound under that name.
            ASSERT_TRUE(engine::callOperation(*facade, op.operation));
            EXPECT_EQ(countCalls(world.sdk(), op.sdkCall) - before, s.adsOn ? 1 : 0);
            bool interstitial = std::string(op.operation) == "ShowInterstitial";
            // This Info line is expected from ShowInterstitial alone, and only when the gate lets
            // it through.
            EXPECT_EQ(log.contains("bbbbbb", engine::LogLevel::Info), interstitial && s.adsOn);
            world.frames(1);
        }
    }
}

TEST(AdService, ASecondFacadeDestroysItsOwnObjectAndTheFirstStays) {
    AdsWorld world;
    world.addScene("Boot", kFacadeScene);
    world.addScene("Later", kFacadeScene);
    ASSERT_TRUE(world.open());
    world.frames(1);
    AdService* first = AdService::instance.get();
    ASSERT_NE(first, nullptr);

    // The first facade outlives this load because it is persistent, so the facade in "Later" finds
    // an instance already there.
    world.engine().scenes().load("Later");
    world.frames(3);
    EXPECT_EQ(world.activeScene(), "Later");
    EXPECT_EQ(AdService::instance.get(), first);
    EXPECT_EQ(world.engine().findObjectsOfType<AdService>(true).size(), 1u);
    // The copy still ran the rest of its start-up in its one frame.
    EXPECT_EQ(countCalls(world.sdk(), "setConsent(true)"), 2);
    // This is the last call of the start-up list and setConsent the first, so two of each show
    // that the copy went through from beginning to end.
    EXPECT_EQ(countCalls(world.sdk(), "setEventCallback(rewarded video)"), 2);
}

// Each case looks for the given lines at the given level; it checks neither their order nor that
// other lines are absent.
TEST(AdService, CallbacksOnlyLog) {
    struct Case {
        const char* what;
        bool noFill;
        const char* operation;
        std::vector<std::pair<engine::LogLevel, std::string>> lines;
    };
    const std::vector<Case> cases = {
        {"banner shown",
         false,
         "ShowBanner",
         {{engine::LogLevel::Info, "Ad event: banner opened"}, {engine::LogLevel::Info, "banner advert has been shown"}}},
        {"interstitial closed",
         false,
         "ShowInterstitial",
         {{engine::LogLevel::Info, "interstitial advert has been shown"},
          {engine::LogLevel::Info, "interstitial advert has been closed"}}},
        {"rewarded video to its end",
         false,
         "ShowRewarded",
         {{engine::LogLevel::Info, "Rewards should be given to the player"},
          {engine::LogLevel::Info, "rewarded video advert has been closed"}}},
        {"no fill",
         true,
         "ShowInterstitial",
         {{engine::LogLevel::Info, "Ad event: interstitial failed, error: 'no fill'"},
          {engine::LogLevel::Error, "interstitial advert failed: no fill"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new session per case, because `noFill` is written into the settings file, which has to
        // be in place before the session opens.
        AdsWorld world;
        WorldSettings settings;
        settings.noFill = c.noFill;
        world.setSettings(settings);
        world.addScene("Boot", kFacadeScene);
        ASSERT_TRUE(world.open());
        world.frames(2);
        // Capturing starts after the two start-up frames, so only lines from the operation onwards
        // count.
        engine::LogCapture log;
        ASSERT_TRUE(engine::callOperation(*AdService::instance.get(), c.operation));
        world.frames(6 * 60);  // past the rewarded countdown and the close button
        for (const auto& [level, text] : c.lines) EXPECT_TRUE(log.contains(text, level)) << text;
    }
}

TEST(AdService, ShowAdWhenEnabledAsksForAnInterstitialEachTime) {
    AdsWorld world;
    // The panel starts inactive, so loading the scene asks for no advert and the count begins at
    // zero.
    world.addScene("Boot", std::string(kFacadeScene) + "object \"Panel\" { active = false  ShowAdWhenEnabled { } }\n");
    world.addScene("NoFacade", "object \"Panel\" { active = false  ShowAdWhenEnabled { } }\n");
    ASSERT_TRUE(world.open());
    world.frames(2);
    // The panel is the last root of the scene; the name check guards against another object ending
    // up there.
    engine::GameObject* panel = world.engine().roots().back().get();
    ASSERT_EQ(panel->name(), "Panel");
    panel->setActive(true);
    panel->setActive(false);
    panel->setActive(true);
    // Two switches to active give two requests. No frame is stepped in between, so each request is
    // made during setActive itself.
    EXPECT_EQ(countCalls(world.sdk(), "showInterstitial"), 2);

    // Without a facade nothing is asked and nothing breaks.
    world.close();
    // Opening again builds a new session with its own SDK, so the two requests counted above are
    // not carried over.
    ASSERT_TRUE(world.open("lan", "", "NoFacade"));
    world.frames(1);
    world.engine().roots().back()->setActive(true);
    world.frames(1);
    EXPECT_EQ(countCalls(world.sdk(), "showInterstitial"), 0);
}

// A double-reward button's advert pays the level's reward again once it has been watched to the
// end, and only then.
TEST(AdService, ARewardedVideoWatchedToTheEndPaysWhatItsButtonPromisedOnce) {
    struct Case {
        const char* what;
        bool noFill;
        int removeAds;
        int requests;  // ShowRewardedPaying(100), one after the other
        bool plain;    // ShowRewarded instead (a Skip button)
        int paid;
    };
    const std::vector<Case> cases = {
        {"watched to the end", false, 0, 1, false, 100},
        {"asked twice while it shows", false, 0, 2, false, 100},
        {"not filled", true, 0, 1, false, 0},
        {"adverts off", false, 1, 1, false, 0},
        {"a Skip's rewarded video", false, 0, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsWorld world;
        WorldSettings settings;
        settings.noFill = c.noFill;
        world.setSettings(settings);
        world.addScene("Boot", kFacadeScene);
        ASSERT_TRUE(world.open());
        world.frames(2);
        // Set once the session is open, since the store belongs to the session and is kept in
        // memory here.
        world.store().SetInt("TotalCoins", 250);
        world.store().SetInt("RemoveAds", c.removeAds);
        for (int i = 0; i < c.requests; ++i) {
            // The plain call goes through the same kind of video but names no amount, so its case
            // expects 0 coins.
            if (c.plain) AdService::instance->ShowRewarded();
            else AdService::instance->ShowRewardedPaying(100);
            // With two requests, the second is made one frame after the first, while the first
            // video is still up. The player is paid once: 250 + 100 = 350, not 450.
            world.frames(1);
        }
        world.frames(2);
        // Only a filled advert with adverts switched on covers the game; the other cases have
        // nothing to wait for.
        if (!c.noFill && c.removeAds == 0) {
            EXPECT_TRUE(world.engine().covered()) << "the video plays";
        }
        EXPECT_EQ(world.store().GetInt("TotalCoins", 0), 250) << "nothing before the end";
        // 360 frames are enough for the video to reach its end and close, after which the game
        // must be uncovered again.
        world.frames(6 * 60);
        EXPECT_FALSE(world.engine().covered());
        EXPECT_EQ(world.store().GetInt("TotalCoins", 0), 250 + c.paid);
    }
}

// The settings file paces interstitials; the remote configuration, once fetched, wins.
TEST(AdService, InterstitialsFollowThePacingOfTheFileUntilTheRemoteConfigurationChangesIt) {
    // Declared before the world, so it is destroyed after it and outlives the session that fetches
    // from it.
    FeedServer server;
    // The path matches the default `configPath`, which is appended to the server's base address.
    // Both pacing values are 0 here, against 1000 seconds before the first interstitial in the
    // settings file.
    server.put("/config", R"({"remove_ads": false, "firstInterstitialSeconds": 0, "interstitialIntervalSeconds": 0})");
    AdsWorld world;
    WorldSettings settings;
    settings.serverBase = server.url("");
    settings.firstInterstitial = 1000;
    world.setSettings(settings);
    world.addScene("Boot",
                   std::string(kFacadeScene) + "object \"Switch\" { RemoteAdsSwitch { AndroidString = \"remove_ads\" } }\n");
    // Without a network the remote values cannot arrive, so the file's 1000 seconds stay in force.
    ASSERT_TRUE(world.open("offline"));
    engine::LogCapture log;
    world.frames(2);
    AdService::instance->ShowInterstitial();
    world.frames(2);
    // A request refused by pacing is reported in the same words as an advert that could not be
    // filled.
    EXPECT_TRUE(log.contains("interstitial advert failed: no fill", engine::LogLevel::Error)) << "the run is too young";
    EXPECT_FALSE(world.engine().covered());
    world.close();

    // The new session is just as young as the first, so under the file's 1000 seconds it would be
    // refused too. Only the fetched 0 can let the advert show.
    ASSERT_TRUE(world.open("lan"));
    auto* remote = world.engine().service<engine::RemoteConfigClient>();
    // Waits for both conditions, since the request below must not be made before the fetched
    // values are in use. The wait gives up after 15 seconds of real time.
    ASSERT_TRUE(world.runUntil([&] { return remote->source() == "remote" && !remote->fetching(); }));
    AdService::instance->ShowInterstitial();
    world.frames(2);
    EXPECT_TRUE(world.engine().covered()) << "the remote pacing lets it fill";
}

}  // namespace
}  // namespace ads::test
