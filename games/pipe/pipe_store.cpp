/*
 * Fetches the settings store through the component on each call and forwards the string read or
 * write to it. The component also gives its class name to the error line when there is no store.
 */
#include "games/pipe/pipe_store.h"

#include "platform/core/component.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "shell/settings_access.h"

namespace games::pipe {

std::string readString(const engine::Component& component, const std::string& key, const std::string& defaultValue) {
    if (auto* store = shell::settingsStore(component)) return store->GetString(key, defaultValue);
    // The caller goes on with its default and cannot tell this case from a key that was never
    // stored; only the log shows it.
    engine::logError(component.className(), ": no settings store; '", key, "' reads as \"", defaultValue, "\"");
    return defaultValue;
}

void writeString(const engine::Component& component, const std::string& key, const std::string& value) {
    if (auto* store = shell::settingsStore(component)) {
        store->SetString(key, value);
        return;
    }
    engine::logError(component.className(), ": no settings store; '", key, "' = \"", value, "\" is not kept");
}

}  // namespace games::pipe
