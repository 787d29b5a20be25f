#pragma once
// The haptics backend of the device the game runs on: a game controller's rumble on the
// desktop, the Vibration API in the browser build.

#include <memory>

#include "platform/packages/haptics/haptics.h"

namespace engine {
std::unique_ptr<HapticsBackend> makeDeviceHaptics();
}  // namespace engine
