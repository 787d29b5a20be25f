/*
 * Supplies the desktop's makeDeviceHaptics, handing the caller ownership of an SDL rumble backend.
 */
#include "platform/packages/haptics/device_haptics.h"
#include "platform/packages/haptics/sdl_rumble_backend.h"

namespace engine {
std::unique_ptr<HapticsBackend> makeDeviceHaptics() { return std::make_unique<SdlRumbleBackend>(); }
}  // namespace engine
