#include "app/runner/modules.h"

#include "platform/core/core_components.h"
#include "platform/input/input.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "shell/shell_components.h"

namespace app {

void registerAllComponents() {
    engine::registerCoreComponents();
    shell::registerShellComponents();
}

void installServices(engine::Engine& engine, const RunOptions& options) {
    auto& input = engine.addService(std::make_unique<engine::Input>());
    engine.addSubsystem(&input, 0);
    if (options.dataDir == kInMemoryData) {
        engine.addService(std::make_unique<engine::SettingsStore>(engine::SettingsStore::inMemory()));
    } else {
        std::string dataDir = options.dataDir.empty() ? engine::SettingsStore::defaultDirectory() : options.dataDir;
        engine.addService(std::make_unique<engine::SettingsStore>(dataDir));
    }
    // Headless runs (tests, tools, scripted runs) only note the pages they would open.
    engine.addService(std::make_unique<engine::Browser>(options.headless ? engine::BrowserMode::Record
                                                                          : engine::BrowserMode::System));
}

}  // namespace app
