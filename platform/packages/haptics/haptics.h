#pragma once
// Short vibrations the games ask for on taps, cuts and wins. Recent requests are kept in a record
// with their time (tests read it; a finger held for minutes asks every frame, so the record keeps
// at least the last kRecordKept and never grows past twice that); when switched off (the player's setting) requests are dropped
// and not recorded. On the desktop a light or heavy rumble goes to the first game controller
// attached, if any.
//
//   if (auto* h = service<Haptics>()) h->light();

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

class Engine;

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

class Haptics {
public:
    Haptics(Engine& engine, std::unique_ptr<HapticsBackend> backend);

    void light() { request(HapticKind::Light); }
    void heavy() { request(HapticKind::Heavy); }
    void request(HapticKind kind);

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

    static constexpr std::size_t kRecordKept = 4096;
    const std::vector<HapticRequest>& record() const { return record_; }
    void clearRecord() { record_.clear(); }

private:
    Engine& engine_;
    std::unique_ptr<HapticsBackend> backend_;
    bool enabled_ = true;
    std::vector<HapticRequest> record_;
};

// Installs the Haptics service; with a device, rumbles go to an SDL game controller.
void installHaptics(Engine& engine, bool withDevice);

}  // namespace engine
