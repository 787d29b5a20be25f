/*
 * Passes the stored on/off settings to the audio and haptics services; a service that is not
 * installed is skipped.
 */
#include "shell/platform_toggles.h"

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/services/settings_store.h"
#include "shell/keys.h"

namespace shell {

void applyToggle(engine::Engine& engine, std::string_view settingName, bool on) {
    if (settingName == keys::Sound) {
        // The setting says "on" while the service takes "muted", hence the negation.
        if (auto* audio = engine.service<engine::AudioSystem>()) audio->setMuted(!on);
    } else if (settingName == keys::Vibration) {
        if (auto* haptics = engine.service<engine::Haptics>()) haptics->setEnabled(on);
    }
}

void applyStoredToggles(engine::Engine& engine) {
    auto* store = engine.service<engine::SettingsStore>();
    if (!store) return;
    // Only a stored 1 means on; any other number switches the feature off.
    for (const char* name : {keys::Sound, keys::Vibration}) applyToggle(engine, name, store->GetInt(name, 1) == 1);
}

}  // namespace shell
