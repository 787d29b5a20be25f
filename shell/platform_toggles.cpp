#include "shell/platform_toggles.h"

#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "shell/keys.h"

namespace shell {

// The audio mute and the haptics switch are services of platform/audio and platform/packages,
// which are not in this build yet: until they are, the toggles only store their values, and
// this is the one place that will pass them on.
void applyToggle(engine::Engine& engine, std::string_view settingName, bool on) {
    (void)engine;
    (void)settingName;
    (void)on;
}

void applyStoredToggles(engine::Engine& engine) {
    auto* store = engine.service<engine::SettingsStore>();
    if (!store) return;
    for (const char* name : {keys::Sound, keys::Vibration}) applyToggle(engine, name, store->GetInt(name, 1) == 1);
}

}  // namespace shell
