/*
 * Turns the pointer's press and release into two flags, rotate and vibrate, which the rest of
 * update acts on. In idle mode the gears are rotated here by a growing speed factor; otherwise the
 * press and release play and pause the tweens on the gears. Pulses are timed by the game clock in
 * both modes, through the haptics service that start looks up.
 */
#include "games/drawing/on_touch.h"

#include "platform/anim/tween_animation.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/packages/haptics/haptics.h"
#include "shell/keys.h"
#include "shell/settings_access.h"

namespace games::drawing {

void OnTouch::GearProperties::bind(engine::StructBinder<GearProperties>& b) {
    b.field("Gear", &GearProperties::Gear)
        .doc("the inner gear this entry chooses")
        .field("RotationSpeedinner", &GearProperties::RotationSpeedinner)
        .unit("degrees per second")
        .doc("turn of the inner gear at speed factor 1");
}

void OnTouch::bind(engine::ClassBinder<OnTouch>& b) {
    b.field("grariOuter", &OnTouch::grariOuter)
        .doc("the outer gear")
        .field("gearProperties", &OnTouch::gearProperties)
        .doc("the choosable inner gears and their speeds, by spiro number")
        .field("grariInner", &OnTouch::grariInner)
        .doc("the inner gear of animation mode")
        .field("RotationSpeedouter", &OnTouch::RotationSpeedouter)
        .unit("degrees per second")
        .doc("turn of the outer gear at speed factor 1")
        .field("SpeedIncreaseTime", &OnTouch::SpeedIncreaseTime)
        .unit("1 / s")
        .doc("growth of the speed factor per second of holding")
        .field("vibratetime", &OnTouch::vibratetime)
        .unit("seconds")
        .doc("game time after which the next haptic pulse may fire")
        .field("vibrate", &OnTouch::vibrate)
        .doc("a haptic pulse is due while the finger is held")
        .field("rotate", &OnTouch::rotate)
        .doc("the finger is down and the gears turn")
        .field("duration", &OnTouch::duration)
        .doc("the speed factor, 1 at rest and up to 20 while held")
        .field("idlespiro", &OnTouch::idlespiro)
        .doc("idle mode: the gears turn by themselves instead of playing tweens");
}

void OnTouch::start() { vibration = service<engine::Haptics>(); }

void OnTouch::update() {
    auto* input = service<engine::Input>();
    if (!input) return;
    if (input->pointerPressed()) {
        if (!idlespiro) playTweens(true);
        vibrate = true;
        rotate = true;
    }
    // Handled after the press, so a tap that begins and ends within one frame leaves both flags
    // off and gives no pulse.
    if (input->pointerReleased()) {
        if (!idlespiro) playTweens(false);
        duration = 1;
        vibrate = false;
        rotate = false;
    } else if (rotate && idlespiro) {
        turnIdleGears(engine().time().deltaTime);
    }
    const double now = engine().time().time;
    if (vibrate && now > vibratetime) {
        // Counted from the current time rather than the previous due time, so a slow frame causes
        // no burst of late pulses. A pulse at 10.00 s allows the next one after 10.15 s. A release
        // does not reset this, so quick taps keep the same spacing.
        vibratetime = static_cast<float>(now) + kPulseInterval;
        if (vibration) vibration->light();
    }
}

void OnTouch::turnIdleGears(float dt) {
    // The angle is speed times factor times frame time: 90 degrees per second at factor 2 over
    // 0.02 s gives 3.6 degrees.
    if (grariOuter) grariOuter->transform().rotate(engine::Vec3::up(), RotationSpeedouter * duration * dt, engine::Space::World);
    // Read on each turning frame, so a newly stored choice takes effect at once.
    const int spiro = shell::readInt(*this, shell::keys::currentspiro, 0);
    if (spiro >= 0 && spiro < static_cast<int>(gearProperties.size()) && gearProperties[static_cast<size_t>(spiro)].Gear) {
        const GearProperties& inner = gearProperties[static_cast<size_t>(spiro)];
        inner.Gear->transform().rotate(engine::Vec3::up(), inner.RotationSpeedinner * duration * dt, engine::Space::World);
    } else if (spiro != warnedSpiro_) {
        // Without this memory the warning would be logged on every frame of the hold.
        warnedSpiro_ = spiro;
        engine::logWarning("OnTouch on '", gameObject().path(), "': spiro ", spiro, " has no gear (", gearProperties.size(),
                           " gears); only the outer gear turns");
    }
    // Grows after the gears have turned, so the first frame of a hold runs at factor 1. The limit
    // is tested before adding, so the last step may pass it slightly: with a growth of 5 per
    // second and a 0.1 s frame, 19.8 becomes 20.3 and stays there.
    if (duration < kTopSpeedFactor) duration += SpeedIncreaseTime * dt;
}

void OnTouch::playTweens(bool play) {
    // Either gear may be left empty in the scene and is then skipped.
    for (const auto* gear : {&grariOuter, &grariInner}) {
        if (!*gear) continue;
        // Drives all the tweens on a gear, so one gear object can carry several.
        for (engine::TweenAnimation* tween : (*gear)->getComponents<engine::TweenAnimation>()) {
            if (play) tween->play();
            else tween->pause();
        }
    }
}

}  // namespace games::drawing
