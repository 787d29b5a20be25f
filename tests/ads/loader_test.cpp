// The start-up loader and the promo manager: waits, once-per-run, channels, sequences.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "ads/ad_manager_soapcutting.h"
#include "ads/ad_service.h"
#include "ads/remote_ads_switch.h"
#include "platform/core/log.h"
#include "tests/ads/ads_world.h"
#include "tests/support/session_support.h"

namespace ads::test {
namespace {

// Opens small scenes under a named network state and counts frames until the loader moves on, then
// inspects the promo manager's own sequences. The loader and the manager are reached through
// static instances that outlive a scene change, so the tests load the first scene again and
// compare pointers and object counts. One test runs the shipped content in a full session instead
// of a hand-written scene.
const char* kMenuScene = "object \"Menu Camera\" { }\n";

// Frames of 1/60 s until the open scene is `name`; -1 when it never is within `limit` frames.
int framesUntil(AdsWorld& world, const std::string& name, int limit) {
    // The scene is looked at before the first frame and after each of the next `limit` frames, so
    // 0 means it was already open. A miss has run one further frame, which is not looked at.
    for (int n = 0; n <= limit; ++n) {
        if (world.activeScene() == name) return n;
        world.frames(1);
    }
    return -1;
}

TEST(Loader, OfflineOpensTheNextSceneInTheFirstFramesWhateverTheWait) {
    AdsWorld world;
    world.addScene("Boot", bootScene(3));
    world.addScene("Menu", kMenuScene);
    ASSERT_TRUE(world.open("offline"));
    int frames = framesUntil(world, "Menu", 10);
    // The wait of 3 s would take 180 frames, so arriving within 3 shows that it is skipped
    // offline. At least one frame must pass because the world opens in Boot.
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 3);
}

// Brackets the 3 s wait, which ends at frame 180: at frame 174 Boot must still be open, and at
// frame 186 the menu must be. Both online networks are held to the same wait.
TEST(Loader, OnlineOpensTheNextSceneAfterItsWait) {
    for (const char* network : {"lan", "carrier"}) {
        SCOPED_TRACE(network);
        AdsWorld world;
        world.addScene("Boot", bootScene(3));
        world.addScene("Menu", kMenuScene);
        ASSERT_TRUE(world.open(network));
        world.frames(174);  // 2.9 s
        EXPECT_EQ(world.activeScene(), "Boot");
        world.frames(12);  // 3.1 s
        EXPECT_EQ(world.activeScene(), "Menu");
    }
}

TEST(Loader, TheFirstSceneOpenedAgainDuplicatesNothingAndGoesOnToTheMenu) {
    AdsWorld world;
    world.addScene("Boot", bootScene(1));
    world.addScene("Menu", kMenuScene);
    world.addScene("BootWithoutContinue",
                   "object \"Loader\" { AdManagersoapcutting { NextSceneToload = \"Menu\"  timetoload = 1 } }\n");
    ASSERT_TRUE(world.open("lan"));
    ASSERT_GE(framesUntil(world, "Menu", 120), 0);
    // Taken before the first scene is loaded again, to prove later that the same objects are still
    // the instances.
    AdManagersoapcutting* loader = AdManagersoapcutting::instance.get();
    AdManager* manager = AdManager::instance.get();

    // Scenes are numbered in the order they were added, so 0 is Boot.
    world.engine().scenes().load(0);
    world.frames(1);
    EXPECT_EQ(world.activeScene(), "Boot");
    // The 1 s wait would take 60 frames; a limit of 3 shows that it is not served a second time.
    EXPECT_GE(framesUntil(world, "Menu", 3), 0);
    EXPECT_EQ(AdManagersoapcutting::instance.get(), loader);
    EXPECT_EQ(AdManager::instance.get(), manager);
    auto& e = world.engine();
    // The argument also finds inactive objects, so a duplicate that was only switched off would be
    // counted.
    EXPECT_EQ(e.findObjectsOfType<AdManagersoapcutting>(true).size(), 1u);
    EXPECT_EQ(e.findObjectsOfType<AdManager>(true).size(), 1u);
    EXPECT_EQ(e.findObjectsOfType<AdService>(true).size(), 1u);
    EXPECT_EQ(e.findObjectsOfType<RemoteAdsSwitch>(true).size(), 1u);

    // The loader's copy alone does not move on: the loader acts once per run.
    world.engine().scenes().load("BootWithoutContinue");
    world.frames(1);
    EXPECT_EQ(world.activeScene(), "BootWithoutContinue");
    // Five times the loader's 1 s wait, so staying here is not just a slow start.
    EXPECT_EQ(framesUntil(world, "Menu", 5 * 60), -1);
    EXPECT_EQ(e.findObjectsOfType<AdManagersoapcutting>(true).size(), 1u);
}

TEST(Loader, TheShippedBootStartsTheAdvertsOnceAndAlwaysLeadsToTheMainMenu) {
    for (const char* network : {"offline", "lan"}) {
        SCOPED_TRACE(network);
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Error);
        options.network = network;
        app::GameSession session(options);
        ASSERT_TRUE(session.open());
        ASSERT_TRUE(session.runUntilScene("MainMenu", 30));
        for (int visit = 0; visit < 2; ++visit) {
            session.engine().scenes().load(0);
            session.step();
            // Proves that the boot scene really opened. Without it the wait below could be
            // satisfied by the main menu of the previous visit.
            EXPECT_EQ(session.engine().scenes().activeIndex(), 0);
            ASSERT_TRUE(session.runUntilScene("MainMenu", 5));
        }
        auto& e = session.engine();
        EXPECT_EQ(e.findObjectsOfType<AdService>(true).size(), 1u);
        EXPECT_EQ(e.findObjectsOfType<RemoteAdsSwitch>(true).size(), 1u);
        EXPECT_EQ(e.findObjectsOfType<AdManager>(true).size(), 1u);
        EXPECT_EQ(e.findObjectsOfType<AdManagersoapcutting>(true).size(), 1u);
        // Being persistent is what carries the service across the scene changes above.
        EXPECT_TRUE(AdService::instance && AdService::instance->gameObject().persistent());
    }
}

// A named channel gets an address built from the server base and its name, which replaces the
// scene's own. Channel 9 has none, so the address written in the scene stays.
TEST(Loader, BothManagersTakeTheSameFeedAddressForAChannelAndNameTheirObjects) {
    AdsWorld world;
    world.addScene(
        "Boot",
        "object \"Promo\" { AdManager { channelName = Varrow } }\n"
        "object \"Loader\" { AdManagersoapcutting { channelName = Varrow  NextSceneToload = \"Boot\"  timetoload = 60 } }\n");
    world.addScene("OutOfRange",
                   "object \"Promo\" { AdManager { channelName = 9  AllCommonUrl = \"http://scene.example/feed.xml\" } }\n");
    ASSERT_TRUE(world.open("lan"));
    world.frames(1);
    AdManager* manager = AdManager::instance.get();
    AdManagersoapcutting* loader = AdManagersoapcutting::instance.get();
    ASSERT_TRUE(manager && loader);
    EXPECT_EQ(manager->AllCommonUrl, WorldSettings{}.serverBase + "/feeds/Varrow.xml");
    EXPECT_EQ(loader->AllCommonUrl, manager->AllCommonUrl);
    // The scene calls these objects Promo and Loader; both components rename the object they sit
    // on.
    EXPECT_EQ(manager->gameObject().name(), "AdManager");
    EXPECT_EQ(loader->gameObject().name(), "AdManagersoapcutting");
    EXPECT_EQ(manager->AdsGameID, "40517");

    // The pointers above belong to the first run and are not used past this point; the instance is
    // read afresh after opening.
    world.close();
    ASSERT_TRUE(world.open("lan", "", "OutOfRange"));
    EXPECT_EQ(AdManager::instance->AllCommonUrl, "http://scene.example/feed.xml");
}

TEST(Loader, ManagerSequences) {
    AdsWorld world;
    world.addScene("Boot", "object \"Promo\" { AdManager { } }\n");
    ASSERT_TRUE(world.open("offline"));
    world.frames(1);
    AdManager* manager = AdManager::instance.get();

    engine::LogCapture log;
    // Both sequences are due within the 2 s that follow, at 0.5 s and 1 s. The first opens the
    // menu and sets IsMenuLoaded, and the later one must then do nothing, so a single line is
    // logged and it says True.
    manager->startSequence(manager->OpenMenuScene(0.5f, true));
    manager->startSequence(manager->OpenMenuScene(1.0f, false));
    world.frames(2 * 60);
    EXPECT_TRUE(manager->IsMenuLoaded);
    EXPECT_EQ(log.count("-------- CallToOpenMenuScene IsFromXml="), 1);
    EXPECT_TRUE(log.contains("-------- CallToOpenMenuScene IsFromXml=True"));

    double before = world.engine().time().time;
    manager->startSequence("WaitForAd");
    // The time scale is already 0 before any frame runs, so the sequence's first step is executed
    // by startSequence itself.
    EXPECT_EQ(world.engine().time().timeScale, 0.0f);
    world.frames(1);
    // Exact equality is right here: a frame at time scale 0 adds nothing to the clock. The scale
    // is back at 1 by the end of that frame, so only the next one moves time on.
    EXPECT_EQ(world.engine().time().time, before);  // the frozen frame
    EXPECT_EQ(world.engine().time().timeScale, 1.0f);
    world.frames(1);
    EXPECT_GT(world.engine().time().time, before);
}

}  // namespace
}  // namespace ads::test
