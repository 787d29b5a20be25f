// The simulated advertising SDK: outcomes on later frames only, the cards' clocks, no fill.
#include "platform/services/simulated_ad_sdk.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// An engine with nothing but the SDK in its loop, and every callback written down with the
// pass of the loop it came in (game frames stop while a card covers the game; passes do not).
struct SdkRig {
    explicit SdkRig(SimulatedAdConfig config = {}) : sdk(config) {
        engine.addSubsystem(&sdk, 510);
        sdk.setInitCallback([this](bool ok, const std::string& error) {
            events.push_back(std::to_string(pass) + " init " + (ok ? "ok" : "failed " + error));
        });
        for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo})
            sdk.setEventCallback(f, [this](AdFormat format, const AdEvent& e) {
                events.push_back(std::to_string(pass) + " " + adFormatName(format) + " " + adEventName(e.kind) +
                                 (e.error.empty() ? "" : " " + e.error));
            });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            ++pass;
            engine.frame(0.1f);
        }
    }
    int pass = 0;
    Engine engine;
    SimulatedAdSdk sdk;
    std::vector<std::string> events;
};

TEST(SimulatedAdSdk, OutcomesArriveOnLaterFramesAndCallsAreRecordedWithTheirFrame) {
    SdkRig rig;
    rig.frames(1);
    rig.sdk.initialise("key");
    rig.sdk.showBanner();  // before initialisation has finished
    EXPECT_TRUE(rig.events.empty());
    rig.frames(1);
    rig.sdk.showBanner();
    rig.sdk.hideBanner();  // hidden before it appeared: it never does
    rig.sdk.showBanner();
    rig.frames(2);
    EXPECT_EQ(rig.events, (std::vector<std::string>{"2 init ok", "2 banner failed not initialised", "3 banner opened"}));
    EXPECT_TRUE(rig.sdk.bannerShown());
    rig.sdk.hideBanner();
    EXPECT_FALSE(rig.sdk.bannerShown());
    rig.frames(1);
    EXPECT_EQ(rig.events.back(), "5 banner closed");
    // The rig set its callbacks before the first frame.
    EXPECT_EQ(rig.sdk.calls().front().frame, 0);
    EXPECT_EQ(rig.sdk.calls()[4].what, "initialise(key)");
    EXPECT_EQ(rig.sdk.calls()[4].frame, 1);

    SdkRig keyless;
    keyless.sdk.initialise("");
    keyless.frames(1);
    EXPECT_EQ(keyless.events, (std::vector<std::string>{"1 init failed no application key"}));
}

TEST(SimulatedAdSdk, CardsShowTheirCloseButtonAfterTheirTime) {
    SimulatedAdConfig config;
    config.closeAutomatically = false;
    SdkRig rig(config);
    rig.sdk.initialise("key");
    rig.frames(1);

    rig.sdk.showInterstitial();
    rig.sdk.showRewardedVideo();  // one card at a time
    rig.frames(1);
    EXPECT_EQ(rig.sdk.cardShown(), AdFormat::Interstitial);
    EXPECT_FALSE(rig.sdk.pressClose());
    rig.frames(19);  // 1.9 s shown
    EXPECT_FALSE(rig.sdk.closeButtonShown());
    rig.frames(1);
    EXPECT_TRUE(rig.sdk.pressClose());
    rig.frames(1);

    rig.sdk.showRewardedVideo();
    rig.frames(1);
    rig.frames(30);
    EXPECT_NEAR(rig.sdk.countdownLeft(), 2.0, 1e-3);
    rig.frames(20);
    EXPECT_TRUE(rig.sdk.pressClose());
    rig.frames(1);
    EXPECT_EQ(rig.events,
              (std::vector<std::string>{"1 init ok", "2 interstitial opened", "2 rewarded video failed another advert is showing",
                                        "23 interstitial closed", "24 rewarded video opened", "74 rewarded video reward",
                                        "75 rewarded video closed"}));
}

TEST(SimulatedAdSdk, NoFillFailsEveryRequestAndHeadlessCardsCloseThemselves) {
    SimulatedAdConfig noFill;
    noFill.noFill = true;
    SdkRig empty(noFill);
    empty.sdk.initialise("key");
    empty.frames(1);
    empty.sdk.showBanner();
    empty.sdk.showInterstitial();
    empty.sdk.showRewardedVideo();
    empty.frames(1);
    EXPECT_EQ(empty.events, (std::vector<std::string>{"1 init ok", "2 banner failed no fill", "2 interstitial failed no fill",
                                                      "2 rewarded video failed no fill"}));
    EXPECT_FALSE(empty.sdk.bannerShown());

    SdkRig headless;
    headless.sdk.initialise("key");
    headless.frames(1);
    headless.sdk.showRewardedVideo();
    headless.frames(60);
    EXPECT_EQ(headless.events, (std::vector<std::string>{"1 init ok", "2 rewarded video opened", "52 rewarded video reward",
                                                         "53 rewarded video closed"}));
}

TEST(SimulatedAdSdk, ACardCoversTheGameWhileItShowsAndABannerReservesItsStrip) {
    SimulatedAdConfig config;
    config.closeAutomatically = false;
    SdkRig rig(config);
    rig.engine.screen() = {1080, 1920};
    rig.sdk.initialise("key");
    rig.frames(1);
    rig.sdk.showBanner();
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.engine.screen().insets().bottom, 168) << "84 units of a 540 wide screen";
    rig.sdk.showInterstitial();
    rig.frames(1);
    EXPECT_TRUE(rig.engine.covered());
    const int gameFrames = rig.engine.time().frameCount;
    const double gameTime = rig.engine.time().unscaledTime;
    rig.frames(25);
    EXPECT_EQ(rig.engine.time().frameCount, gameFrames) << "no game frames under the card";
    EXPECT_EQ(rig.engine.time().unscaledTime, gameTime);
    ASSERT_TRUE(rig.sdk.pressClose());
    EXPECT_FALSE(rig.engine.covered());
    rig.frames(1);
    EXPECT_EQ(rig.engine.time().frameCount, gameFrames + 1);
    EXPECT_NEAR(rig.engine.time().unscaledTime - gameTime, 0.1, 1e-6) << "one ordinary frame, no jump";
    rig.sdk.hideBanner();
    rig.frames(1);
    EXPECT_FLOAT_EQ(rig.engine.screen().insets().bottom, 0);
}

// Interstitials fill once the run is old enough and the last full-screen advert closed long
// enough ago; what is held back fails as a no-fill does. Rewarded videos always fill.
TEST(SimulatedAdSdk, PacingHoldsInterstitialsBackButNeverRewardedVideos) {
    SimulatedAdConfig config;
    InterstitialPacing pacing{60, 30};
    config.pacing = [&pacing] { return pacing; };
    SdkRig rig(config);
    rig.sdk.initialise("key");
    rig.frames(1);
    auto request = [&](bool rewarded) {
        rig.events.clear();
        if (rewarded) rig.sdk.showRewardedVideo();
        else rig.sdk.showInterstitial();
        rig.frames(1);
        const std::string first = rig.events.empty() ? "" : rig.events.front();
        rig.frames(60);  // past any card's close button (closed at once: headless)
        return first.substr(first.find(' ') + 1);
    };
    EXPECT_EQ(request(false), "interstitial failed no fill") << "the run is 0.2 s old";
    EXPECT_EQ(request(true), "rewarded video opened");  // closed at 11.3 s
    rig.frames(200);
    EXPECT_EQ(request(false), "interstitial failed no fill") << "32 s old, 21 s after the rewarded one closed";
    rig.frames(400);
    EXPECT_EQ(request(false), "interstitial opened") << "67 s after it";
    EXPECT_EQ(request(true), "rewarded video opened") << "never held back";
    pacing.minSecondsBetween = 5;  // the remote configuration changed it
    rig.frames(50);
    EXPECT_EQ(request(false), "interstitial opened");
}

}  // namespace
}  // namespace engine
