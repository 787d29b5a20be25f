/*
 * Collects vibration requests during the frame and sends at most one pulse to the backend in
 * deliverOutput.
 */
#include "platform/packages/haptics/haptics.h"

#include "platform/core/engine.h"
#include "platform/packages/haptics/device_haptics.h"

namespace engine {

Haptics::Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend)
    : engine_(engine), backend_(backend ? std::move(backend) : std::make_unique<NullHapticsBackend>()) {}

void Haptics::request(HapticKind kind) {
    if (!enabled_) return;
    // At 8192 entries the newest 4095 are kept and the push makes 4096, so the costly erase runs
    // rarely.
    if (record_.size() >= 2 * kRecordKept)
        record_.erase(record_.begin(), record_.end() - static_cast<std::ptrdiff_t>(kRecordKept - 1));
    record_.push_back({kind, engine_.time().unscaledTime, engine_.time().frameCount});
    // Heavy replaces a waiting Light; Light never replaces Heavy.
    if (!pending_ || kind == HapticKind::Heavy) pending_ = kind;
}

void Haptics::deliverOutput(Engine&) {
    if (!pending_) return;
    const HapticKind kind = *pending_;
    pending_.reset();
    backend_->rumble(kind);
}

void installHaptics(Engine& engine, bool withDevice) {
    // A repeated call changes nothing, even with a different withDevice.
    if (engine.service<Haptics>()) return;
    std::unique_ptr<HapticsBackend> backend;
    if (withDevice) backend = makeDeviceHaptics();
    auto& haptics = engine.addService(std::make_unique<Haptics>(engine, std::move(backend)));
    engine.addSubsystem(&haptics, Haptics::kOrder);
}

}  // namespace engine
