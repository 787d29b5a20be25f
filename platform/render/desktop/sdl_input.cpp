#include "platform/render/desktop/sdl_input.h"

#include <algorithm>

namespace engine {

namespace {

constexpr SDL_FingerID kFree = -1;

Vec2 fromWindowPoint(int x, int y, const PointerSpace& s) {
    float sx = s.windowWidth > 0 ? static_cast<float>(s.drawableWidth) / static_cast<float>(s.windowWidth) : 1.0f;
    float sy = s.windowHeight > 0 ? static_cast<float>(s.drawableHeight) / static_cast<float>(s.windowHeight) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy};
}

Vec2 fromTouch(float x, float y, const PointerSpace& s) {
    return {clamp01(x) * static_cast<float>(s.drawableWidth), (1.0f - clamp01(y)) * static_cast<float>(s.drawableHeight)};
}

}  // namespace

std::string SdlInputSource::keyName(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('a' + (key - SDLK_a)));
    if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
    switch (key) {
        case SDLK_SPACE: return "Space";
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

int SdlInputSource::fingerSlot(SDL_FingerID id, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == id) return static_cast<int>(i);
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] == kFree) {
            fingers_[i] = id;
            return static_cast<int>(i);
        }
    fingers_.push_back(id);
    fingerAt_.push_back({});
    return static_cast<int>(fingers_.size() - 1);
}

bool SdlInputSource::handle(const SDL_Event& e, const PointerSpace& space) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // a finger, already seen as a touch
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            Vec2 at = fromWindowPoint(e.button.x, e.button.y, space);
            mouseAt_ = at;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            pending_.push_back({down ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerUp, at, 0, {}});
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouseAt_ = fromWindowPoint(e.motion.x, e.motion.y, space);
            pending_.push_back({InputEvent::Kind::PointerMove, mouseAt_, 0, {}});
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 at = fromTouch(e.tfinger.x, e.tfinger.y, space);
            int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;  // motion or lift of a finger we never saw land
            fingerAt_[static_cast<size_t>(slot)] = at;
            if (e.type == SDL_FINGERDOWN) pending_.push_back({InputEvent::Kind::TouchBegan, at, slot, {}});
            else if (e.type == SDL_FINGERMOTION) pending_.push_back({InputEvent::Kind::TouchMoved, at, slot, {}});
            else {
                pending_.push_back({InputEvent::Kind::TouchEnded, at, slot, {}});
                fingers_[static_cast<size_t>(slot)] = kFree;
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::string name = keyName(e.key.keysym.sym);
            if (name.empty()) return true;
            bool down = e.type == SDL_KEYDOWN;
            bool held = std::find(keysDown_.begin(), keysDown_.end(), name) != keysDown_.end();
            if (down == held) return true;  // key repeat, or a release of a key pressed elsewhere
            if (down) keysDown_.push_back(name);
            else std::erase(keysDown_, name);
            pending_.push_back({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, {}, 0, name});
            return true;
        }
        default: return false;
    }
}

void SdlInputSource::releaseAll() {
    if (mouseDown_) pending_.push_back({InputEvent::Kind::PointerUp, mouseAt_, 0, {}});
    mouseDown_ = false;
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i] != kFree) {
            pending_.push_back({InputEvent::Kind::TouchCanceled, fingerAt_[i], static_cast<int>(i), {}});
            fingers_[i] = kFree;
        }
    for (const std::string& k : keysDown_) pending_.push_back({InputEvent::Kind::KeyUp, {}, 0, k});
    keysDown_.clear();
}

void SdlInputSource::poll(Engine&, Input& input) {
    for (InputEvent& e : pending_) input.queue(std::move(e));
    pending_.clear();
}

}  // namespace engine
