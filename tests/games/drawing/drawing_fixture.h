#pragma once
// A game session over a throw-away content folder: the scenes a test writes, every component
// class and service of the game, an in-memory settings store, and helpers to press the pointer
// on screen points or on world points seen by the main camera.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace drawing_testing {

class DrawingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Writes one file per scene ("Name" -> text) and the build list in that order, then makes
    // the session (no scene is open yet, so keys can be stored first).
    void build(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string list;
        for (size_t i = 0; i < scenes.size(); ++i) {
            std::string file = "scenes/s" + std::to_string(i) + ".scene";
            content.write(file, scenes[i].second.empty() ? "# empty\n" : scenes[i].second);
            list += scenes[i].first + " = " + file + "\n";
        }
        content.write("build.list", list);
        // The game's own settings (advert keys and the like), so that the session starts as it ships.
        std::ifstream settings(std::string(FB_CONTENT_DIR) + "/settings.json");
        content.write("settings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
        app::RunOptions options = testing_support::headlessOptions(content.root(), "", engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
    }
    void open(const std::string& scene) {
        ASSERT_TRUE(session->open());
        ASSERT_TRUE(engine().scenes().openNow(scene)) << scene;
    }

    engine::Engine& engine() { return session->engine(); }
    engine::Input& input() { return session->input(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string active() { return engine().scenes().activeName(); }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session->step();
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // An object by its path from the top, shown or hidden.
    engine::GameObject* object(const std::string& path) {
        auto slash = path.find('/');
        std::string top = path.substr(0, slash);
        for (const auto& root : engine().roots())
            if (!root->destroyed() && root->name() == top)
                return slash == std::string::npos ? root.get() : root->findChild(path.substr(slash + 1));
        return nullptr;
    }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    engine::Vec2 screenOf(const engine::Vec3& world) {
        engine::Camera* camera = engine::Camera::main(engine());
        EXPECT_NE(camera, nullptr);
        if (!camera) return {};
        engine::Vec3 p = camera->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Pointer down on this frame and up on the next, as a quick tap.
    void tap(engine::Vec2 at) {
        input().pointerDown(at);
        frames(1);
        input().pointerUp(at);
        frames(1);
    }

    testing_support::TempContent content;
    std::unique_ptr<app::GameSession> session;
};

}  // namespace drawing_testing
