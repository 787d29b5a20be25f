// The desktop's picture of the simulated SDK: a banner strip, cards labelled "TEST AD", the
// rewarded countdown and a close button the player presses (or Escape, once it shows), read by
// the card itself while it covers the game.
#include "ads/test_ad_overlay.h"

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_components.h"

namespace ads::test {
namespace {

// Drives a simulated ad SDK and the overlay that draws it inside a bare engine with input and UI,
// without a game. The overlay follows the SDK's state as frames run, so each SDK call or key press
// is followed by at least one frame before anything is checked. Parts of the overlay are found by
// their path below its root object, and clicks are aimed at their place on the screen.
struct OverlayRig {
    OverlayRig() : sdk(config()), overlay(sdk) {
        auto& input = engine.addService(std::make_unique<engine::Input>());
        engine.addSubsystem(&input, 0);
        engine::installUi(engine);
        engine.addSubsystem(&sdk, 510);
        engine.addSubsystem(&overlay, TestAdOverlay::kOrder);
        sdk.initialise("key");
        frames(2);
    }
    static engine::SimulatedAdConfig config() {
        engine::SimulatedAdConfig c;
        c.closeAutomatically = false;  // a player on the desktop presses the button
        return c;
    }
    void frames(int n) {
        // Each frame is a tenth of a second of game time, so 20 frames are 2 s. The waits in the
        // test rely on this step.
        for (int i = 0; i < n; ++i) engine.frame(0.1f);
    }
    engine::GameObject* part(const std::string& path) {
        // Looked up afresh on each call, and null when the root or the part is absent; shown()
        // treats that as not shown.
        engine::GameObject* root = engine.find("TestAdOverlay");
        return root ? root->findChild(path) : nullptr;
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = part(path);
        return o && o->activeInHierarchy();
    }
    // Includes inactive children, so a label can be read while it is hidden. The path must exist,
    // since the result of part() is used unchecked.
    std::string text(const std::string& path) { return part(path)->getComponentInChildren<engine::Text>(true)->text(); }
    void click(engine::Vec2 at) {
        engine::Input& input = engine::Input::of(engine);
        // The press and the release fall in different frames, so the UI can see the button go down
        // before it comes up.
        input.pointerDown(at);
        frames(1);
        input.pointerUp(at);
        frames(1);
    }
    engine::Vec2 closeButtonCentre() {
        return part("Card/Face/Close")->getComponent<engine::RectTransform>()->screenRect().center();
    }

    engine::Engine engine;
    // Must stay above the overlay: members are built in the order they are declared, and the
    // overlay's constructor takes the SDK.
    engine::SimulatedAdSdk sdk;
    TestAdOverlay overlay;
};

TEST(TestAdOverlay, ShowsWhatTheSdkShowsAndItsCloseButtonClosesTheCard) {
    OverlayRig rig;
    ASSERT_NE(rig.engine.find("TestAdOverlay"), nullptr);
    EXPECT_TRUE(rig.engine.find("TestAdOverlay")->persistent());
    // The overlay's objects exist from the start; nothing may be visible until the SDK shows an
    // advert.
    EXPECT_FALSE(rig.shown("Banner"));
    EXPECT_FALSE(rig.shown("Card"));

    rig.sdk.showBanner();
    rig.frames(1);
    EXPECT_TRUE(rig.shown("Banner"));
    EXPECT_EQ(rig.text("Banner"), "TEST AD  -  banner");
    EXPECT_EQ(rig.part("Banner")->getComponent<engine::RectTransform>()->screenRect(), (engine::UiRect{0, 0, 540, 84}))
        << "the strip is the screen's bottom inset";
    EXPECT_FLOAT_EQ(rig.engine.screen().insets().bottom, 84);
    rig.sdk.hideBanner();
    rig.frames(1);
    EXPECT_FALSE(rig.shown("Banner"));

    rig.sdk.showInterstitial();
    rig.frames(1);
    EXPECT_TRUE(rig.shown("Card"));
    EXPECT_EQ(rig.text("Card/Face/Title"), "TEST AD\ninterstitial");
    EXPECT_FALSE(rig.shown("Card/Face/Close"));
    EXPECT_TRUE(rig.engine.covered());
    // Taken while the button is still hidden, so that a click can be tried at the very spot where
    // it will appear.
    const engine::Vec2 close = rig.closeButtonCentre();
    rig.click(close);
    engine::Input::of(rig.engine).tapKey("Escape");
    rig.frames(1);
    EXPECT_TRUE(rig.shown("Card")) << "no close button yet: neither the click nor Escape closes it";
    // Two more seconds of game time, after which the interstitial offers its close button.
    rig.frames(20);
    ASSERT_TRUE(rig.shown("Card/Face/Close"));
    rig.click(close);
    EXPECT_FALSE(rig.shown("Card"));
    EXPECT_FALSE(rig.engine.covered());

    rig.sdk.showRewardedVideo();
    rig.frames(1);
    EXPECT_EQ(rig.text("Card/Face/Title"), "TEST AD\nrewarded video");
    EXPECT_EQ(rig.text("Card/Face/Countdown"), "reward in 5");
    // 47 frames, or 4.7 s, have run since the video began. The 0.3 s left of the five are rounded
    // up, so the countdown reads 1 and not 0.
    rig.frames(46);
    EXPECT_EQ(rig.text("Card/Face/Countdown"), "reward in 1");
    EXPECT_FALSE(rig.shown("Card/Face/Close"));
    // Now 5.1 s have run: the countdown is over, its text is empty and the button may show.
    rig.frames(4);
    EXPECT_EQ(rig.text("Card/Face/Countdown"), "");
    EXPECT_TRUE(rig.shown("Card/Face/Close"));
    engine::Input::of(rig.engine).tapKey("Escape");
    rig.frames(1);
    EXPECT_FALSE(rig.shown("Card")) << "Escape closes it once its close button shows";
    // The card uses up the key press that closes it. Otherwise the same Escape could also act on
    // the game underneath, in this frame or, as checked below, in the next.
    EXPECT_FALSE(engine::Input::of(rig.engine).keyPressed("Escape")) << "and is not seen again by the game";
    rig.frames(1);
    EXPECT_FALSE(engine::Input::of(rig.engine).keyPressed("Escape"));
}

}  // namespace
}  // namespace ads::test
