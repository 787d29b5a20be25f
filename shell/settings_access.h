#pragma once
// Reads and writes of the settings store for the shell's components. The store is an engine
// service; an engine without one (a bare test engine) gives the readers' defaults and drops
// writes, each with an error line, instead of failing.

#include <string>

namespace engine {
class Component;
class SettingsStore;
}  // namespace engine

namespace shell {

engine::SettingsStore* settingsStore(const engine::Component& component);
int readInt(const engine::Component& component, const std::string& key, int defaultValue);
void writeInt(const engine::Component& component, const std::string& key, int value);

}  // namespace shell
