/*
 * Looks the settings store up through the calling component on each call, so no pointer is cached
 * between calls. Reads and writes both go through that lookup, and each handles a null store
 * itself.
 */
#include "shell/settings_access.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"

namespace shell {

engine::SettingsStore* settingsStore(const engine::Component& component) { return component.service<engine::SettingsStore>(); }

int readInt(const engine::Component& component, const std::string& key, int defaultValue) {
    if (auto* store = settingsStore(component)) return store->GetInt(key, defaultValue);
    // The caller gets no other sign of the missing store, since the returned default looks like
    // any stored value.
    engine::logError(component.className(), ": no settings store; '", key, "' reads as ", defaultValue);
    return defaultValue;
}

void writeInt(const engine::Component& component, const std::string& key, int value) {
    if (auto* store = settingsStore(component)) {
        store->SetInt(key, value);
        return;
    }
    engine::logError(component.className(), ": no settings store; '", key, "' = ", value, " is not kept");
}

}  // namespace shell
