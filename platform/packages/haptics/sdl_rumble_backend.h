#pragma once
// Rumbles the first attached SDL game controller. The controller subsystem starts on the first
// request; controllers plugged in later are picked up at the next request. Without one, or
// when SDL cannot start it, requests do nothing.

#include "platform/packages/haptics/haptics.h"

struct _SDL_GameController;

namespace engine {

class SdlRumbleBackend final : public HapticsBackend {
public:
    SdlRumbleBackend() = default;
    ~SdlRumbleBackend() override;
    SdlRumbleBackend(const SdlRumbleBackend&) = delete;
    SdlRumbleBackend& operator=(const SdlRumbleBackend&) = delete;

    void rumble(HapticKind kind) override;

private:
    _SDL_GameController* controller();
    enum class State { Closed, Open, Failed };
    State state_ = State::Closed;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
