#include "platform/ui/ui_system.h"

#include <climits>

#include "platform/ui/scene_fade.h"
#include "platform/ui/win_celebration.h"

#include <algorithm>

#include "platform/audio/audio_system.h"
#include "platform/input/input.h"
#include "platform/render/draw2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_drawing.h"

namespace engine {

// The advert overlay covers every 2D pass a scene can start.
static_assert(UiSystem::kSystemOverlayOrder > SceneFade::kOverlayOrder &&
              UiSystem::kSystemOverlayOrder > WinCelebration::kOverlayOrder);

namespace {

// Sibling indices from the top of the scene down to the object.
std::vector<int> placeInScene(const GameObject& o) {
    std::vector<int> path;
    for (const GameObject* at = &o; at; at = at->parent()) path.push_back(at->transform().siblingIndex());
    std::reverse(path.begin(), path.end());
    return path;
}

bool under(const Component& c, Vec2 p) { return uiFrameOf(c.gameObject()).containsScreenPoint(p); }

}  // namespace

bool drawnAfter(const GameObject& a, const GameObject& b) {
    const Canvas* ca = a.getComponentInParent<Canvas>();
    const Canvas* cb = b.getComponentInParent<Canvas>();
    int sa = ca ? ca->sortingOrder : 0, sb = cb ? cb->sortingOrder : 0;
    if (sa != sb) return sa > sb;
    return placeInScene(b) < placeInScene(a);
}

void UiSystem::remove(Button& button) { std::erase(buttons_, &button); }
void UiSystem::remove(UiImage& image) { std::erase(images_, &image); }

Button* UiSystem::buttonAt(Vec2 p) const {
    Button* best = nullptr;
    const GameObject* top = nullptr;
    for (Button* b : buttons_) {
        if (!b->clickable() || !under(*b, p)) continue;
        if (!top || drawnAfter(b->gameObject(), *top)) {
            best = b;
            top = &b->gameObject();
        }
    }
    // A blocking image on the winner's own object is its graphic, not something above it.
    for (UiImage* img : images_) {
        if (!img->raycastTarget || !img->isActiveAndEnabled() || !under(*img, p)) continue;
        if (!top || drawnAfter(img->gameObject(), *top)) return nullptr;
    }
    return best;
}


void UiSystem::press(Vec2 at) { pressed_ = buttonAt(at); }

void UiSystem::release(Engine& engine, Vec2 at) {
    Button* b = pressed_.get();
    pressed_ = nullptr;
    if (b) b->pressedLook_ = false;
    if (!b || b != buttonAt(at)) return;
    if (b->clickSound && clickSound_)
        if (auto* audio = engine.service<AudioSystem>()) audio->playOneShot(*clickSound_);
    b->click();
}

void UiSystem::beginFrame(Engine& engine) {
    if (!drawing_)
        if (auto* overlay = engine.service<Overlay2D>()) {
            // One look for the canvases per drawn frame: the scenes' pass finds them, and the
            // system pass, which always follows it in the same frame, draws the rest of them.
            overlay->add(kOverlayOrder, [this, &engine](Draw2D& draw) {
                frameCanvases_ = activeCanvases(engine);
                drawCanvases(draw, frameCanvases_, INT_MIN, kSystemCanvasOrder);
            });
            overlay->add(kSystemOverlayOrder, [this](Draw2D& draw) {
                drawCanvases(draw, frameCanvases_, kSystemCanvasOrder, INT_MAX);
                frameCanvases_.clear();
            });
            drawing_ = true;
        }
    // Last frame's presses and releases, drawn from this frame on.
    const float dt = engine.time().unscaledDeltaTime;
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->animatePress(dt);
    const Input* input = engine.service<Input>();
    if (!input) return;
    Vec2 at = input->pointerPosition();
    bool pressed = input->pointerPressed(), released = input->pointerReleased(), held = input->pointerHeld();
    if (pressed && released) {
        // Both edges in one frame: still held means it came up first and went down again.
        if (held) {
            release(engine, at);
            press(at);
        } else {
            press(at);
            release(engine, at);
        }
    } else if (pressed) {
        press(at);
    } else if (released) {
        release(engine, at);
    }
    if (Button* b = pressed_.get()) b->pressedLook_ = held && b->clickable() && under(*b, at);
}

}  // namespace engine
