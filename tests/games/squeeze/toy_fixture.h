#pragma once
// A toy scene over a throw-away content folder, run by the real game runner (every class and
// service, an in-memory store, headless at 60 frames a second). Tests write the scene, start
// it and drive it with the pointer or with the components' operations and hooks. Shared by the
// squeeze and the toys tests.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/core/camera.h"
#include "platform/core/log.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/services/settings_store.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace toy_test {

inline constexpr float kFrame = 1.0f / 60.0f;

// A camera at -10 looking along +z, as most fixture scenes want it.
inline const char* kCamera = R"(object "Main Camera" { tag = "MainCamera"  position = (0, 0, -10)  Camera { } }
)";

// Captures the lines logged while alive, the information lines included (the sessions run at the
// warning level).
class InfoLog : public engine::LogCapture {
public:
    InfoLog() : previous_(engine::logLevel()) { engine::setLogLevel(engine::LogLevel::Info); }
    ~InfoLog() { engine::setLogLevel(previous_); }
    InfoLog(const InfoLog&) = delete;
    InfoLog& operator=(const InfoLog&) = delete;

private:
    engine::LogLevel previous_;
};

struct ToyFixture : ::testing::Test {
    testing_support::TempContent content;
    std::unique_ptr<app::GameSession> session;

    void write(const std::string& path, const std::string& text) { content.write(path, text); }
    // Copies a file of the shipped content (a sound, a sprite) into the fixture's content.
    void copyShipped(const std::string& path) {
        const auto to = std::filesystem::path(content.root()) / path;
        std::filesystem::create_directories(to.parent_path());
        std::filesystem::copy_file(std::filesystem::path(FB_CONTENT_DIR) / path, to,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Opens `scene` as the first scene. Every name of `alsoAs` opens the same file (so that a
    // toy that moves on to "Tray3" or "Plumora3D" opens the fixture again); "MainMenu" is empty.
    void start(const std::string& scene, const std::vector<std::string>& alsoAs = {},
               const std::function<void(engine::SettingsStore&)>& beforeOpen = {}) {
        write("scenes/toy.scene", scene);
        write("scenes/empty.scene", "");
        write("settings.json", "{}");
        std::string list = "Toy = scenes/toy.scene\nMainMenu = scenes/empty.scene\n";
        for (const auto& name : alsoAs) list += name + " = scenes/toy.scene\n";
        write("build.list", list);
        app::RunOptions options = testing_support::headlessOptions(content.root(), "", engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
        if (beforeOpen) beforeOpen(store());
        ASSERT_TRUE(session->open());
    }

    engine::Engine& engine() { return session->engine(); }
    engine::Input& input() { return session->input(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    engine::Haptics& haptics() { return *engine().service<engine::Haptics>(); }
    double now() const { return session->engine().time().timeSinceLevelLoad; }

    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session->step();
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }
    // Steps until `done` holds; false after `maxSeconds`.
    bool until(const std::function<bool()>& done, float maxSeconds = 5) {
        for (int i = 0; i < static_cast<int>(maxSeconds / kFrame) && !done(); ++i) session->step();
        return done();
    }

    // An object by its path from the top, shown or hidden.
    engine::GameObject* object(const std::string& path) {
        const std::string top = path.substr(0, path.find('/'));
        for (const auto& root : engine().roots())
            if (root->name() == top && !root->destroyed())
                return top.size() == path.size() ? root.get() : root->findChild(path.substr(top.size() + 1));
        return nullptr;
    }
    template <class T>
    T& component(const std::string& path) {
        engine::GameObject* o = object(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    // Where the main camera sees a world point, in screen pixels.
    engine::Vec2 screenPoint(const engine::Vec3& world) {
        engine::Vec3 p = engine::Camera::main(engine())->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Presses and lets go over a world point, one frame each.
    void tapAt(const engine::Vec3& world) {
        const engine::Vec2 at = screenPoint(world);
        input().pointerDown(at);
        frames();
        input().pointerUp(at);
        frames();
    }

    int hapticCount(engine::HapticKind kind) {
        int n = 0;
        for (const auto& r : haptics().record()) n += r.kind == kind;
        return n;
    }
};

}  // namespace toy_test
