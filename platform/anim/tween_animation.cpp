/*
 * Drives one tween from a component's fields. ensureTween builds it when first needed, paused and
 * with autoKill off, so the same tween can be rewound and restarted after it completes. The by-id
 * functions make one of the component's calls on every TweenAnimation of an object whose id
 * matches, and the by-id ops wrap them for the component's own object.
 */
#include "platform/anim/tween_animation.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void TweenAnimation::bind(ClassBinder<TweenAnimation>& b) {
    b.field("id", &TweenAnimation::id)
        .doc("the name the by-id calls use to reach this tween")
        .field("kind", &TweenAnimation::kind)
        .doc("what the tween changes: position, one axis, rotation, scale or colour")
        .field("to", &TweenAnimation::to)
        .doc("the target value (one-axis kinds read x; rotations are Euler degrees)")
        .field("duration", &TweenAnimation::duration)
        .unit("seconds")
        .doc("how long one pass takes")
        .field("ease", &TweenAnimation::ease)
        .doc("the easing curve of each pass")
        .field("delay", &TweenAnimation::delay)
        .unit("seconds")
        .doc("wait before the first pass starts")
        .field("autoPlay", &TweenAnimation::autoPlay)
        .doc("plays at start without being asked")
        .field("loops", &TweenAnimation::loops)
        .doc("passes to play; -1 plays forever")
        .field("loopType", &TweenAnimation::loopType)
        .doc("what each new pass does: restart, go back and forth, or add on")
        .field("relative", &TweenAnimation::relative)
        .doc("the target is added to the start value instead of replacing it")
        .field("rotateMode", &TweenAnimation::rotateMode)
        .doc("how rotations travel: the shortest way or through every degree of the target")
        .op("Play", &TweenAnimation::play)
        .doc("plays the tween from where it stands")
        .op("Pause", &TweenAnimation::pause)
        .doc("pauses the tween where it is")
        .op("Rewind", &TweenAnimation::rewind)
        .doc("puts the object back to the start value and stops")
        .op("Restart", &TweenAnimation::restart)
        .doc("plays the tween again from the start value")
        .op("PlayById", &TweenAnimation::playByIdOp)
        .doc("plays every tween on this object with the given id")
        .op("PauseById", &TweenAnimation::pauseByIdOp)
        .doc("pauses every tween on this object with the given id")
        .op("RewindById", &TweenAnimation::rewindByIdOp)
        .doc("rewinds every tween on this object with the given id")
        .op("RestartById", &TweenAnimation::restartByIdOp)
        .doc("restarts every tween on this object with the given id");
}

// Fields are read only when the tween is made, so later changes do not reach a live one. If it was
// ended from elsewhere, say by killTweensOf, the next call builds a new one from the current
// fields.
TweenHandle& TweenAnimation::ensureTween() {
    if (tween_.valid()) return tween_;
    tween_ = tween::start(gameObject(), {kind, to, duration, ease, rotateMode});
    // Nothing has been captured yet, so setDelay also loads the countdown and setRelative only
    // sets its flag. The start value is read when the tween first runs, not here.
    tween_.pause().setAutoKill(false).setDelay(delay).setLoops(loops, loopType).setRelative(relative);
    return tween_;
}

void TweenAnimation::start() {
    ensureTween();
    if (autoPlay) tween_.play();
}

// Has no effect on a completed tween until it is rewound; restart does both.
void TweenAnimation::play() { ensureTween().play(); }
// Makes no tween: before the first one exists, the empty handle ignores the call.
void TweenAnimation::pause() { tween_.pause(); }
void TweenAnimation::rewind() { tween_.rewind(); }
void TweenAnimation::restart() { ensureTween().restart(); }
// With autoKill off, completing does not free the slot, so the tween is ended here.
void TweenAnimation::onDestroy() { tween_.kill(); }

void TweenAnimation::playByIdOp(const std::string& tweenId) { playById(gameObject(), tweenId); }
void TweenAnimation::pauseByIdOp(const std::string& tweenId) { pauseById(gameObject(), tweenId); }
void TweenAnimation::rewindByIdOp(const std::string& tweenId) { rewindById(gameObject(), tweenId); }
void TweenAnimation::restartByIdOp(const std::string& tweenId) { restartById(gameObject(), tweenId); }

namespace {
// Acts on all components that share the id and returns how many there were; when none match, the
// warning starts with the caller's name, passed in what.
template <class Fn>
int forEachWithId(GameObject& object, std::string_view id, const char* what, Fn fn) {
    int n = 0;
    for (TweenAnimation* a : object.getComponents<TweenAnimation>())
        if (a->id == id) {
            fn(*a);
            ++n;
        }
    if (n == 0) logWarning(what, ": '", object.path(), "' has no tween animation '", id, "'");
    return n;
}
}  // namespace

int playById(GameObject& o, std::string_view id) {
    return forEachWithId(o, id, "playById", [](TweenAnimation& a) { a.play(); });
}
int pauseById(GameObject& o, std::string_view id) {
    return forEachWithId(o, id, "pauseById", [](TweenAnimation& a) { a.pause(); });
}
int rewindById(GameObject& o, std::string_view id) {
    return forEachWithId(o, id, "rewindById", [](TweenAnimation& a) { a.rewind(); });
}
int restartById(GameObject& o, std::string_view id) {
    return forEachWithId(o, id, "restartById", [](TweenAnimation& a) { a.restart(); });
}

}  // namespace engine
