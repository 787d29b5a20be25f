#pragma once
// An engine with the render layer installed over a throw-away content folder.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_install.h"
#include "tests/support/temp_content.h"

namespace render_test {

struct RenderFixture : ::testing::Test {
    testing_support::TempContent content;
    std::unique_ptr<engine::Engine> engine;

    // Writes the scene as "scenes/Test.scene" and opens it.
    void openScene(const std::string& sceneText, bool headless = true) {
        content.write("scenes/Test.scene", sceneText);
        content.write("build.list", "Test = scenes/Test.scene\n");
        makeEngine(headless);
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
        ASSERT_TRUE(engine->scenes().openNow("Test"));
    }
    void makeEngine(bool headless = true) {
        engine::registerRenderComponents();
        engine::EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<engine::Engine>(config);
        auto& input = engine->addService(std::make_unique<engine::Input>());
        engine->addSubsystem(&input, 0);
        engine::installRender(*engine, headless);
    }
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine->frame(dt);
    }
    template <class T>
    T* component(const std::string& object) {
        engine::GameObject* o = engine->find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace render_test
