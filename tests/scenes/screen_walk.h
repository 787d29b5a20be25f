#pragma once
// Walks every scene of the shipped build list at the phone and tablet sizes the game must fit,
// with a banner shown and without: for each, the scene is opened, given time to settle, and
// handed to a check.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/services/simulated_ad_sdk.h"
#include "tests/support/session_support.h"

namespace screen_test {

struct ScreenSize {
    int width, height;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// 9:16, 9:19.5 (most current phones), 3:4 (tablets) and a full-HD phone.
inline const std::vector<ScreenSize> kScreenSizes = {{540, 960}, {540, 1170}, {720, 960}, {1080, 1920}};

// The scenes of the build list that stay open once opened (the boot scene moves on by itself).
inline std::vector<std::string> shippedSceneNames() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR);
    app::GameSession session(options);
    std::vector<std::string> names;
    if (session.engine().scenes().loadBuildList("build.list").empty())
        for (const auto& e : session.engine().scenes().buildList())
            if (e.name != "Boot") names.push_back(e.name);
    return names;
}

// A session of one scene at one size, headless or drawing offscreen, 1.5 s after it opened.
inline std::unique_ptr<app::GameSession> openScene(const std::string& scene, ScreenSize size, bool headless) {
    app::RunOptions options = headless ? testing_support::headlessOptions(FB_CONTENT_DIR, scene)
                                       : testing_support::drawnOptions(FB_CONTENT_DIR, scene);
    options.network = "offline";
    options.width = size.width;
    options.height = size.height;
    auto session = std::make_unique<app::GameSession>(options);
    if (!session->open()) return nullptr;
    if (headless)
        for (int i = 0; i < 90; ++i) session->step();
    return session;
}

inline engine::SimulatedAdSdk& adSdk(engine::Engine& engine) {
    return dynamic_cast<engine::SimulatedAdSdk&>(*engine.service<engine::AdSdk>());
}

// Shows the banner through the SDK (as a level's first frame asks for it) and lets it come up.
inline void showBanner(app::GameSession& session) {
    engine::SimulatedAdSdk& sdk = adSdk(session.engine());
    if (!sdk.initialised()) {
        sdk.initialise("layout-check");
        session.step();
    }
    sdk.showBanner();
    session.step();
    session.step();
}

}  // namespace screen_test
