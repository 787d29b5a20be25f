#include "platform/packages/haptics/haptics.h"

#include "platform/core/engine.h"
#include "platform/packages/haptics/device_haptics.h"

namespace engine {

Haptics::Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullHapticsBackend>()) {}

void Haptics::request(HapticKind kind) {
    if (!enabled_) return;
    record_.push_back({kind, engine_.time().unscaledTime, engine_.time().frameCount});
    backend_->rumble(kind);
}

void installHaptics(Engine& engine, bool withDevice) {
    if (engine.service<Haptics>()) return;
    std::unique_ptr<HapticsBackend> backend;
    if (withDevice) backend = makeDeviceHaptics();
    engine.addService(std::make_unique<Haptics>(engine, std::move(backend)));
}

}  // namespace engine
