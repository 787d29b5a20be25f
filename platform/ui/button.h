#pragma once
// A clickable element: its RectTransform is the area that takes the pointer. A click is the
// pointer going down and coming up over the same button; it then runs the `onClick` calls bound
// in the scene file, then the listeners added in code. A button that is not interactable, is
// disabled or sits on a hidden object takes no clicks and does not block the buttons below.
//
// Clicks do not consume the pointer: game rules still see the press and the release.
//
// Feel: while pressed the button is drawn at `pressScale` of its size and springs back with a
// small overshoot when let go (only the picture: the area that takes the pointer stays); a click
// plays the interface's click sound unless `clickSound` is false.

#include <functional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflection.h"
#include "platform/core/spring.h"

namespace engine {

enum class ButtonState { Normal, Pressed, Disabled };

class Button : public Component {
public:
    bool interactable = true;
    std::vector<BoundCall> onClick;
    // Tints the renderer multiplies the graphics of the button's object by, per state.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressScale = 0.92f;
    bool clickSound = true;

    static void bind(ClassBinder<Button>& b);

    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    // Runs the bound calls and then the listeners, whatever the button's state.
    void click();

    // Interactable, enabled and on an object shown in the hierarchy.
    bool clickable() const { return interactable && isActiveAndEnabled(); }
    // Pressed while the pointer that went down on it is still down and over it.
    ButtonState state() const;
    Color tint() const;
    // The drawn size now, 1 at rest.
    float drawScale() const { return look_.value; }
    // Moves the pressed-in look on by `dt` seconds.
    void animatePress(float dt);

    void onEnable() override;
    void onDisable() override;

private:
    friend class UiSystem;
    bool pressedLook_ = false;
    Spring look_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace engine
