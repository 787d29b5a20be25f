/*
 * Runs a button's calls and works out how it looks. The look follows from one state, derived on
 * demand from whether the button is clickable and from a pressed flag that is cleared here and is
 * open to UiSystem as a friend. That state picks the tint and the size the spring moves towards.
 * Enabling and disabling add the button to UiSystem and take it out.
 */
#include "platform/ui/button.h"

#include "platform/core/engine.h"
#include "platform/ui/ui_system.h"

namespace engine {

void Button::bind(ClassBinder<Button>& b) {
    b.field("interactable", &Button::interactable)
        .doc("takes presses; false greys the button out")
        .field("onClick", &Button::onClick)
        .doc("calls run on a click, in order")
        .field("normalColor", &Button::normalColor)
        .doc("tint of the button's graphics at rest")
        .field("pressedColor", &Button::pressedColor)
        .doc("tint while pressed")
        .field("disabledColor", &Button::disabledColor)
        .doc("tint while not interactable")
        .field("pressScale", &Button::pressScale)
        .doc("scale of the button while pressed")
        .field("clickSound", &Button::clickSound)
        .doc("plays the click sound on a press")
        .op("Click", &Button::click)
        .doc("runs the bound calls and then the listeners, whatever the button's state");
}

void Button::click() {
    // By index: a call may add listeners or bound calls to this very button.
    for (size_t i = 0; i < onClick.size(); ++i) onClick[i].call();
    // The size is read again on each pass, so a listener added during the click runs in the same
    // click, and clearing the list ends the loop.
    for (size_t i = 0; i < listeners_.size(); ++i) {
        // The copy keeps the running function alive when the list is cleared under it.
        auto listener = listeners_[i];  // a listener may clear the list while it runs
        // Calling an empty std::function would throw.
        if (listener) listener();
    }
}

ButtonState Button::state() const {
    // Tested first, so a button that stops being clickable mid-press shows as disabled, not
    // pressed.
    if (!clickable()) return ButtonState::Disabled;
    return pressedLook_ ? ButtonState::Pressed : ButtonState::Normal;
}

Color Button::tint() const {
    switch (state()) {
        case ButtonState::Pressed: return pressedColor;
        case ButtonState::Disabled: return disabledColor;
        case ButtonState::Normal: break;
    }
    return normalColor;
}

void Button::animatePress(float dt) {
    const float target = state() == ButtonState::Pressed ? pressScale : 1.0f;
    if (look_.resting(target)) {
        // Lands on the exact target once the spring counts as resting, leaving no small remainder
        // in drawScale().
        look_.value = target;
        return;
    }
    look_.step(target, dt);
}

void Button::onEnable() {
    if (auto* ui = service<UiSystem>()) ui->add(*this);
}

void Button::onDisable() {
    // Drops a press in progress, so the button does not come back pressed or half sprung when
    // enabled again.
    pressedLook_ = false;
    look_ = {};
    if (auto* ui = service<UiSystem>()) ui->remove(*this);
}

}  // namespace engine
