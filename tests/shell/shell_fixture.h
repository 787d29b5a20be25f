#pragma once
// An engine over a throw-away content folder, with the shell's classes, an in-memory settings
// store and a recording browser: enough to open small scenes and press the shell's operations.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "shell/shell_components.h"
#include "tests/support/temp_content.h"

namespace shell_testing {

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { shell::registerShellComponents(); }

    // Writes one scene file per entry ("Name" -> its text) and a build list in that order, then
    // starts an engine over them. Scenes given no text are empty.
    void start(const std::vector<std::pair<std::string, std::string>>& scenes) {
        std::string list;
        for (size_t i = 0; i < scenes.size(); ++i) {
            std::string file = "scenes/s" + std::to_string(i) + ".scene";
            content.write(file, scenes[i].second);
            list += scenes[i].first + " = " + file + "\n";
        }
        content.write("build.list", list);
        engine::EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<engine::Engine>(config);
        store = &engine->addService(std::make_unique<engine::SettingsStore>(engine::SettingsStore::inMemory()));
        browser = &engine->addService(std::make_unique<engine::Browser>(engine::BrowserMode::Record));
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
    }
    void open(const std::string& scene) { ASSERT_TRUE(engine->scenes().openNow(scene)) << scene; }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
    std::string active() const { return engine->scenes().activeName(); }
    template <class T>
    T* find() const {
        return engine->findObjectOfType<T>(true);
    }

    testing_support::TempContent content;
    std::unique_ptr<engine::Engine> engine;
    engine::SettingsStore* store = nullptr;
    engine::Browser* browser = nullptr;
};

}  // namespace shell_testing
