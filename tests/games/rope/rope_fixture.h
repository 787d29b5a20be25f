#pragma once
// A throw-away content folder for the rope component tests: the scene under test (at build index
// 2, under a name of the test's choice), a stub for every scene the rope screens open, and a
// headless session on it with a fresh in-memory store.

#include <functional>
#include <memory>
#include <string>

#include "app/runner/runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/services/settings_store.h"
#include "tests/support/session_support.h"
#include "tests/support/temp_content.h"

namespace rope_test {

// An object by its path from the top ("Canvas/InGame"), active or not; null once destroyed.
inline engine::GameObject* findPath(const engine::Engine& engine, const std::string& path) {
    for (const auto& root : engine.roots()) {
        if (root->destroyed()) continue;
        if (root->name() == path) return root.get();
        const std::string prefix = root->name() + "/";
        if (path.rfind(prefix, 0) == 0)
            if (engine::GameObject* found = root->findChild(path.substr(prefix.size()))) return found;
    }
    return nullptr;
}

// Keep one alive at a time: the managers' static `instance` fields follow the scene opened last,
// as they do across scene changes in the game.
class Fixture {
public:
    // Writes extra content files (materials, clips, pictures) or changes services before the
    // scene opens.
    using Prepare = std::function<void(const testing_support::TempContent&, engine::Engine&)>;

    explicit Fixture(const std::string& scene, const std::string& name = "Fixture", const Prepare& prepare = {}) {
        content_.write("scenes/Fixture.scene", scene);
        std::string list;
        auto stub = [&](const std::string& stubName) {
            if (stubName == name) return;
            const std::string file = "scenes/stub" + std::to_string(list.size()) + ".scene";
            content_.write(file, "object \"Stub\" { }\n");
            list += stubName + " = " + file + "\n";
        };
        stub("Zero");
        stub("One");
        list += name + " = scenes/Fixture.scene\n";
        for (const char* after : {"Three", "ROP1", "ROP2", "ROP3", "ROP4", "ROP5", "MainMenu", "1", "8", "41"}) stub(after);
        content_.write("build.list", list);
        app::RunOptions options = testing_support::headlessOptions(content_.root(), name);
        session_ = std::make_unique<app::GameSession>(options);
        if (prepare) prepare(content_, session_->engine());
        opened_ = testing_support::openCapturingErrors(*session_, errors_);
    }

    bool opened() const { return opened_; }
    const std::string& errors() const { return errors_; }
    app::GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    engine::Input& input() { return session_->input(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string activeScene() const { return session_->engine().scenes().activeName(); }
    int stored(const char* key, int fallback = -1) { return store().GetInt(key, fallback); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) session_->step();
    }
    engine::GameObject* object(const std::string& path) { return findPath(engine(), path); }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }
    // Top-level objects whose name starts with `prefix` (copies made at run time).
    int countRoots(const std::string& prefix) {
        int n = 0;
        for (const auto& root : engine().roots())
            if (!root->destroyed() && root->name().rfind(prefix, 0) == 0) ++n;
        return n;
    }

private:
    testing_support::TempContent content_;
    std::unique_ptr<app::GameSession> session_;
    bool opened_ = false;
    std::string errors_;
};

}  // namespace rope_test
