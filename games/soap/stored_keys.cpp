/*
 * Each call fetches the settings store anew through the component it is given, so nothing is kept
 * between calls.
 */
#include "games/soap/stored_keys.h"

#include "platform/core/engine.h"
#include "platform/services/settings_store.h"

namespace games::soap {

int readInt(const engine::Component& from, const std::string& key, int defaultValue) {
    const auto* store = from.service<engine::SettingsStore>();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void writeInt(const engine::Component& from, const std::string& key, int value) {
    // Without a store the value is dropped and the caller gets no sign of it.
    if (auto* store = from.service<engine::SettingsStore>()) store->SetInt(key, value);
}

void writeString(const engine::Component& from, const std::string& key, const std::string& value) {
    if (auto* store = from.service<engine::SettingsStore>()) store->SetString(key, value);
}

}  // namespace games::soap
