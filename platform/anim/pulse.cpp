/*
 * Multiplies the object's scale by a cosine-shaped factor each frame and keeps that factor in
 * applied_, so the next update or onDisable can divide it out.
 */
#include "platform/anim/pulse.h"

#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void Pulse::bind(ClassBinder<Pulse>& b) {
    b.field("amount", &Pulse::amount)
        .unit("0 to 1")
        .doc("the largest change of the scale, as a part of the rest scale")
        .field("period", &Pulse::period)
        .unit("seconds")
        .doc("length of one breath, out and back");
}

void Pulse::onEnable() {
    time_ = 0;
    applied_ = 1;
}

void Pulse::update() {
    time_ += engine().time().unscaledDeltaTime;
    const float phase = period > 0 ? time_ / period : 0;
    // Runs from 1 to 1 + amount and back: with amount 0.07, phase 0.5 gives 1.07.
    const float factor = 1 + amount * 0.5f * (1 - std::cos(6.2831853f * phase));
    // Our own factor is taken off first, so a scale others set meanwhile is kept.
    transform().setLocalScale(transform().localScale() * (factor / applied_));
    applied_ = factor;
}

void Pulse::onDisable() {
    if (applied_ != 1) transform().setLocalScale(transform().localScale() * (1 / applied_));
    applied_ = 1;
}

}  // namespace engine
