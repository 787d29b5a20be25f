/*
 * Opens a game controller lazily and rumbles it. Each request goes through controller(), which
 * starts SDL's subsystem once and replaces a detached controller.
 */
#include "platform/packages/haptics/sdl_rumble_backend.h"

#include <SDL.h>

#include "platform/core/log.h"

namespace engine {

SdlRumbleBackend::~SdlRumbleBackend() {
    if (controller_) SDL_GameControllerClose(controller_);
    // The controller is closed first, and the subsystem is quit only if this object started it, as
    // SDL counts the starts.
    if (state_ == State::Open) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlRumbleBackend::controller() {
    if (state_ == State::Closed) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
            logInfo("haptics: no game controller support (", SDL_GetError(), ")");
            // Failed is final, so the start is tried and logged only once.
            state_ = State::Failed;
        } else {
            state_ = State::Open;
        }
    }
    if (state_ != State::Open) return nullptr;
    if (controller_ && !SDL_GameControllerGetAttached(controller_)) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
    // A controller that fails to open leaves the pointer null, and the loop tries the next device.
    if (!controller_)
        for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
            if (SDL_IsGameController(i)) controller_ = SDL_GameControllerOpen(i);
    return controller_;
}

void SdlRumbleBackend::rumble(HapticKind kind) {
    SDL_GameController* c = controller();
    if (!c) return;
    // Low- and high-frequency motor strengths and how long they run.
    if (kind == HapticKind::Light) SDL_GameControllerRumble(c, 0x2000, 0x6000, 40);
    else SDL_GameControllerRumble(c, 0xC000, 0xFFFF, 120);
}

}  // namespace engine
