#include "app/runner/modules.h"

#include "platform/anim/anim_components.h"
#include "platform/audio/audio_components.h"
#include "platform/core/core_components.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/packages/rope/rope_components.h"
#include "platform/services/browser.h"
#include "platform/services/settings_store.h"
#include "platform/ui/ui_components.h"
#include "shell/platform_toggles.h"
#include "shell/shell_components.h"

namespace app {

void registerAllComponents() {
    engine::registerCoreComponents();
    engine::registerUiComponents();
    engine::registerAnimComponents();
    engine::registerAudioComponents();
    engine::registerRopeComponents();
    shell::registerShellComponents();
}

void installServices(engine::Engine& engine, const RunOptions& options) {
    auto& input = engine.addService(std::make_unique<engine::Input>());
    engine.addSubsystem(&input, 0);
    engine::installUi(engine);
    engine::installAnim(engine);
    engine::installAudio(engine, !options.headless);
    engine::installHaptics(engine, !options.headless);
    if (options.dataDir == kInMemoryData) {
        engine.addService(std::make_unique<engine::SettingsStore>(engine::SettingsStore::inMemory()));
    } else {
        std::string dataDir = options.dataDir.empty() ? engine::SettingsStore::defaultDirectory() : options.dataDir;
        engine.addService(std::make_unique<engine::SettingsStore>(dataDir));
    }
    // Headless runs (tests, tools, scripted runs) only note the pages they would open.
    engine.addService(std::make_unique<engine::Browser>(options.headless ? engine::BrowserMode::Record
                                                                          : engine::BrowserMode::System));
    // The player's sound and vibration switches hold from the first scene on.
    shell::applyStoredToggles(engine);
}

}  // namespace app
