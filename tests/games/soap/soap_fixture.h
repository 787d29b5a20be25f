#pragma once
// A throw-away content folder for the soap component tests: the scene under test, a stub for
// every scene the soap screens open, and a headless session on it with a fresh in-memory store.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "tests/games/soap/object_path.h"
#include "tests/support/session_support.h"
#include "tests/support/temp_content.h"

namespace soap_test {

// Keep one alive at a time: the managers' static `instance` fields (and the advertising facade's)
// follow the scene opened last, as they do across scene changes in the game.
class Fixture {
public:
    // Writes extra content files or replaces services before the scene opens.
    using Prepare = std::function<void(const testing_support::TempContent&, engine::Engine&)>;

    // `scene` is the text of the scene "Fixture", opened at once.
    explicit Fixture(const std::string& scene, const Prepare& prepare = {}, std::uint64_t seed = 1) {
        std::string list = "Fixture = scenes/Fixture.scene\n";
        content_.write("scenes/Fixture.scene", scene);
        for (const char* stub : {"SC1", "SC2", "SC3", "SC4", "SC5", "SC6", "MainMenu", "Idle Spiro", "LoadingScene", "1", "20"}) {
            const std::string file = "scenes/stub_" + std::to_string(list.size()) + ".scene";
            content_.write(file, "object \"Stub\" { }\n");
            list += std::string(stub) + " = " + file + "\n";
        }
        content_.write("build.list", list);
        content_.write("settings.json",
                       "{ \"privacyPolicyUrl\": \"https://example.com/privacy\",\n"
                       "  \"soapcutting.privacyPolicyUrl\": \"https://example.com/soap-privacy\" }\n");
        // Quiet: the simulated adverts fail loudly while their SDK starts; tests that read the
        // log raise the level themselves.
        app::RunOptions options = testing_support::headlessOptions(content_.root(), "Fixture");
        options.seed = seed;
        session_ = std::make_unique<app::GameSession>(options);
        if (prepare) prepare(content_, session_->engine());
        opened_ = testing_support::openCapturingErrors(*session_, errors_);
    }

    bool opened() const { return opened_; }
    // The errors logged while the scene was opened.
    const std::string& errors() const { return errors_; }
    app::GameSession& session() { return *session_; }
    engine::Engine& engine() { return session_->engine(); }
    engine::Input& input() { return session_->input(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string activeScene() const { return session_->engine().scenes().activeName(); }

    void frames(int count) {
        for (int i = 0; i < count; ++i) session_->step();
    }
    // Steps until `seconds` of game time have passed since the start of the session.
    void runUntil(double seconds) {
        while (engine().time().time + 1e-9 < seconds) session_->step();
    }
    engine::GameObject* object(const std::string& path) { return objectAt(engine(), path); }
    template <class T>
    T* component(const std::string& path) {
        engine::GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }

private:
    testing_support::TempContent content_;
    std::unique_ptr<app::GameSession> session_;
    bool opened_ = false;
    std::string errors_;
};

}  // namespace soap_test
