#pragma once
// What the simulated advertising SDK puts on the desktop's screen, drawn with the interface
// library on a canvas of its own above everything (kept across scene changes), each piece
// labelled "TEST AD": a banner strip in the space reserved at the bottom of the screen while a
// banner shows; a card while an interstitial or a rewarded video shows, with the rewarded
// video's countdown and, once the SDK offers it, a close button that the player presses.
//
// A card covers the game (the engine runs only covered frames), so the card reads the pointer
// and keys itself: a click on its close button, or Escape once that button shows, closes it.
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
    explicit TestAdOverlay(engine::SimulatedAdSdk& sdk) : sdk_(sdk) {}

    void beginFrame(engine::Engine& engine) override;
    void coveredFrame(engine::Engine& engine, float realDelta) override;

private:
    void build(engine::Engine& engine);
    void refresh(engine::Engine& engine);
    // The card's own input: the close button and Escape.
    void handleCardInput(engine::Engine& engine);

    engine::SimulatedAdSdk& sdk_;
    engine::Handle<engine::GameObject> root_;
    engine::Handle<engine::GameObject> banner_;
    engine::Handle<engine::GameObject> card_;
    engine::Handle<engine::GameObject> closeButton_;
    engine::Handle<engine::Text> cardTitle_;
    engine::Handle<engine::Text> countdown_;
    bool closeArmed_ = false;  // the pointer went down on the close button
};

}  // namespace ads
