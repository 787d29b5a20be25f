#pragma once
// The player's on/off settings that the platform honours, by the setting names the main menu's
// toggles store: "Sound" mutes or unmutes every sound, "Vibration" switches haptics. Any other
// setting name belongs to its scene and changes nothing here.

#include <string_view>

namespace engine {
class Engine;
}

namespace shell {

void applyToggle(engine::Engine& engine, std::string_view settingName, bool on);
// Applies the stored "Sound" and "Vibration" values (1, on, when never stored); the runner calls
// it once its services are installed, so the settings hold from the first scene on.
void applyStoredToggles(engine::Engine& engine);

}  // namespace shell
