/*
 * Gives the animation tests a bare engine that they step by hand. SetUp registers the animation
 * components and installs the library, open() writes a scene and makes it the active one, and
 * frames() advances time by a fixed step, so that poses can be worked out exactly.
 */
#pragma once
// An engine with the animation library installed, stepping frames of 1/60 s.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/anim_components.h"
#include "platform/core/engine.h"
#include "tests/support/temp_content.h"

namespace anim_test {

struct AnimFixture : ::testing::Test {
    // Declared before the engine so that it is destroyed after it.
    testing_support::TempContent content;
    std::unique_ptr<engine::Engine> engine;

    void SetUp() override {
        engine::registerAnimComponents();
        engine::EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<engine::Engine>(config);
        engine::installAnim(*engine);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
    bool open(const std::string& sceneText) {
        content.write("a.scene", sceneText);
        content.write("build.list", "A = a.scene\n");
        // An empty result means the list loaded without errors; otherwise the scene is not opened.
        return engine->scenes().loadBuildList("build.list").empty() && engine->scenes().openNow("A");
    }
};

inline void expectNear(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

}  // namespace anim_test
