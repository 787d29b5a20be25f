#pragma once
// An engine with the render layer installed over a throw-away content folder.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/render/render_install.h"
#include "platform/render/texture.h"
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
    // A size x size picture of solid red, without mipmaps.
    static std::shared_ptr<engine::Texture> redPicture(int size) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
        for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i] = rgba[i + 3] = 255;
        auto texture = std::make_shared<engine::Texture>(size, size, std::move(rgba));
        texture->mipmaps = false;
        return texture;
    }
    // Draws `texture` every frame on a 200 x 200 quad whose lower left corner is at (100, 100);
    // `beforeDraw` runs first in each frame's overlay pass.
    void drawQuadEachFrame(std::shared_ptr<engine::Texture> texture, std::function<void()> beforeDraw = {}) {
        engine->service<engine::Overlay2D>()->add(0, [texture, beforeDraw](engine::Draw2D& d) {
            if (beforeDraw) beforeDraw();
            engine::Quad2D q;
            q.position = {100, 100};
            q.size = {200, 200};
            q.pivot = {0, 0};
            q.texture = texture.get();
            d.quad(q);
        });
    }
    template <class T>
    T* component(const std::string& object) {
        engine::GameObject* o = engine->find(object);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace render_test
