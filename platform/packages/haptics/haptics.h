#pragma once
// Short vibrations the games ask for on taps, cuts and wins. Recent requests are kept in a record
// with their time (tests read it; a finger held for minutes asks every frame, so the record keeps
// at least the last kRecordKept and never grows past twice that); when switched off (the player's
// setting) requests are dropped and not recorded. On the desktop a light or heavy rumble goes to
// the first game controller attached, if any; in the browser to the Vibration API.
//
// The device is told once per frame, after it (Engine::deliverOutput): the frame's requests make
// one pulse, the strongest of them. A device runs one pulse at a time anyway (each new one
// replaces the running one), and a device call is too slow to make inside the frame's logic.
//
//   if (auto* h = service<Haptics>()) h->light();

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/engine.h"

namespace engine {

enum class HapticKind { Light, Heavy };

struct HapticRequest {
    HapticKind kind;
    double time;  // unscaled seconds since the start
    int frame;
};

// Where a request ends up: a controller's motors, or nowhere.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void rumble(HapticKind kind) = 0;
};

class NullHapticsBackend final : public HapticsBackend {
public:
    void rumble(HapticKind) override {}
};

class Haptics final : public Subsystem {
public:
    static constexpr int kOrder = 310;
    Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend);

    void light() { request(HapticKind::Light); }
    void heavy() { request(HapticKind::Heavy); }
    void request(HapticKind kind);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) {
        enabled_ = enabled;
        if (!enabled) pending_.reset();
    }

    static constexpr std::size_t kRecordKept = 4096;
    const std::vector<HapticRequest>& record() const { return record_; }
    void clearRecord() { record_.clear(); }

    // The pulse the frame asked for, if any, goes to the device.
    void deliverOutput(Engine&) override;

private:
    Engine& engine_;
    std::unique_ptr<HapticsBackend> backend_;
    bool enabled_ = true;
    std::vector<HapticRequest> record_;
    std::optional<HapticKind> pending_;
};

// Installs the Haptics service and subsystem; with a device, rumbles go to the device's own
// vibration (makeDeviceHaptics).
void installHaptics(Engine& engine, bool withDevice);

}  // namespace engine
