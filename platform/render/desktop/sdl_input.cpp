/*
 * Turns SDL mouse, finger and key events into calls on one DeviceEvents object, from which poll()
 * later fills the input snapshot. Positions are converted as each event arrives, with the sizes
 * the caller passes along, so no window size is remembered here. Events dropped on purpose still
 * count as handled; only event types without a case are handed back as unhandled.
 */
#include "platform/render/desktop/sdl_input.h"

namespace engine {

namespace {

// Scales each axis from points to pixels, then flips y. With a 540 x 960 window on 1080 x 1920
// pixels, (100, 200) becomes (200, 1520). A window size of 0 uses a scale of 1 instead of dividing
// by it.
Vec2 fromWindowPoint(int x, int y, const PointerSpace& s) {
    float sx = s.windowWidth > 0 ? static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth) : 1.0f;
    float sy = s.windowHeight > 0 ? static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

// SDL reports fingers as fractions of the window, so the drawable size is enough. The clamp holds
// a finger that slides past the edge at the border.
Vec2 fromTouch(float x, float y, const PointerSpace& s) {
    return {clamp01(x) * static_cast<float>(s.drawableWidth), (1.0f - clamp01(y)) * static_cast<float>(s.drawableHeight)};
}

}  // namespace

std::string SdlInputSource::keyName(SDL_Keycode key) {
    // SDL's codes for letters and digits are their ASCII values, so both ranges are contiguous and
    // the offset gives the character.
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_SPACE: return "Space";
        // The Back key shares Escape's name, so the game sees one key for both.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return "Escape";
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return "Return";
        case SDLK_BACKSPACE: return "Backspace";
        case SDLK_TAB: return "Tab";
        case SDLK_LEFT: return "Left";
        case SDLK_RIGHT: return "Right";
        case SDLK_UP: return "Up";
        case SDLK_DOWN: return "Down";
        default: return "";
    }
}

bool SdlInputSource::handle(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // a finger, already seen as a touch
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            events_.pointerButton(e.type == SDL_MOUSEBUTTONDOWN, fromWindowPoint(e.button.x, e.button.y, space));
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Motion is passed on whether or not a button is held.
            events_.pointerMoved(fromWindowPoint(e.motion.x, e.motion.y, space));
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            using Phase = DeviceEvents::FingerPhase;
            const Phase phase = e.type == SDL_FINGERDOWN     ? Phase::Began
                                : e.type == SDL_FINGERMOTION ? Phase::Moved
                                                             : Phase::Ended;
            events_.finger(e.tfinger.fingerId, phase, fromTouch(e.tfinger.x, e.tfinger.y, space));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::string name = keyName(e.key.keysym.sym);
            if (!name.empty()) events_.key(name, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

void SdlInputSource::poll(Engine&, Input& input) { events_.deliver(input); }

}  // namespace engine
