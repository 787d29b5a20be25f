/*
 * Adds a fading sine offset to the object's local position. Play only loads the timer left_;
 * update counts it down and hands each new offset to apply, which swaps it for the one in
 * applied_.
 */
#include "platform/anim/shake.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void Shake::bind(ClassBinder<Shake>& b) {
    b.field("duration", &Shake::duration)
        .unit("seconds")
        .doc("how long one shake lasts")
        .field("amplitude", &Shake::amplitude)
        .doc("how far the object swings, in its local units (canvas units for interface elements)")
        .field("frequency", &Shake::frequency)
        .unit("swings per second")
        .doc("how fast the object swings to and fro")
        .field("playOnEnable", &Shake::playOnEnable)
        .doc("starts a shake each time the object is enabled")
        .op("Play", &Shake::Play)
        .doc("starts a shake from the object's rest position");
}

void Shake::Play() { left_ = duration; }

void Shake::onEnable() {
    applied_ = {};
    if (playOnEnable) Play();
}

void Shake::apply(const Vec3& offset) {
    transform().setLocalPosition(transform().localPosition() - applied_ + offset);
    applied_ = offset;
}

void Shake::update() {
    if (left_ <= 0) return;
    left_ = std::max(0.0f, left_ - engine().time().unscaledDeltaTime);
    const float t = duration - left_;
    // Squared below, so halfway through a shake the swing is down to a quarter of amplitude.
    const float fade = duration > 0 ? left_ / duration : 0;
    const float w = 6.2831853f * frequency * t;
    // The frame that ends the shake applies a zero offset, which takes the last one off; later
    // frames return early.
    apply(left_ > 0 ? Vec3{std::sin(w), 0.35f * std::sin(w * 1.7f + 1), 0} * (amplitude * fade * fade) : Vec3{});
}

void Shake::onDisable() {
    apply({});
    left_ = 0;
}

}  // namespace engine
