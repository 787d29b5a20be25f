#pragma once
// The shipped game from a fresh store, played the way a player does: launched at build index 0,
// buttons tapped over their middle, toys pressed where the camera shows them. Shared by the
// squeeze and the toys scene tests.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "tests/support/session_support.h"
#include "app/runner/runner.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/rect_transform.h"
#include "shell/scene_names.h"

namespace toy_test {

struct ShippedPlay : ::testing::Test {
    std::unique_ptr<app::GameSession> session;

    // Launches and waits for the main menu.
    void launch() {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
        options.network = "offline";  // the promotion feed and the remote switch stay quiet
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->open());
        ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));
        steps(2);
    }
    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string active() { return engine().scenes().activeName(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) session->step();
    }
    void seconds(float s) { steps(static_cast<int>(s * 60 + 0.5f)); }
    bool until(const std::function<bool()>& done, float maxSeconds) {
        for (int i = 0; i < static_cast<int>(maxSeconds * 60) && !done(); ++i) session->step();
        return done();
    }
    void waitWhileCovered() { testing_support::waitWhileCovered(*session); }
    void pressAt(engine::Vec2 at) {
        waitWhileCovered();
        session->input().pointerDown(at);
        session->step();
        session->input().pointerUp(at);
        session->step();
    }
    // Taps an interface button over its middle.
    void tap(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        ASSERT_NE(o, nullptr) << path << " is not shown in " << active();
        pressAt(o->getComponent<engine::RectTransform>()->screenRect().center());
    }
    // Taps where the camera shows a world point.
    void tapWorld(const engine::Vec3& world) {
        engine::Vec3 p = engine::Camera::main(engine())->worldToScreenPoint(world);
        pressAt({p.x, p.y});
    }
    // Taps a toy object at a point of its own space, a little in front of it (the cameras of
    // the toy scenes look along +z).
    void tapObject(const engine::GameObject& o, engine::Vec3 local = {}, float towardsCamera = 0.15f) {
        tapWorld(o.transform().transformPoint(local) + engine::Vec3{0, 0, -towardsCamera});
    }
    int adverts(const std::string& what) {
        int n = 0;
        for (const auto& call : dynamic_cast<engine::SimulatedAdSdk&>(*engine().service<engine::AdSdk>()).calls())
            n += call.what == what;
        return n;
    }
};

}  // namespace toy_test
