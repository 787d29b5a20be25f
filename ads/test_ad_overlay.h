#pragma once
// What the simulated advertising SDK puts on the desktop's screen, drawn with the interface
// library on a canvas of its own above everything (kept across scene changes), each piece
// labelled "TEST AD": a banner strip in the space reserved at the bottom of the screen while a
// banner shows; a card while an interstitial or a rewarded video shows, with the rewarded
// video's countdown and, once the SDK offers it, a close button that the player presses.
//
// Installed by the runner for desktop runs; headless runs have nobody to look at it.

#include "platform/core/engine.h"
#include "platform/services/simulated_ad_sdk.h"

namespace engine {
class Text;
}

namespace ads {

class TestAdOverlay final : public engine::Subsystem {
public:
    // After the SDK's own poll, so each frame shows the state that frame's callbacks saw.
    static constexpr int kOrder = 520;
    // Canvas units (540 x 960 reference) of the strip at the bottom that a banner takes.
    static constexpr float kBannerHeight = 84;

    explicit TestAdOverlay(engine::SimulatedAdSdk& sdk) : sdk_(sdk) {}

    void beginFrame(engine::Engine& engine) override;

private:
    void build(engine::Engine& engine);

    engine::SimulatedAdSdk& sdk_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> card_;
    engine::Handle<engine::GameObject> closeButton_;
    engine::Handle<engine::Text> cardTitle_;
    engine::Handle<engine::Text> countdown_;
};

}  // namespace ads
