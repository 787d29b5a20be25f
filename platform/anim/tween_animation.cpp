#include "platform/anim/tween_animation.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

void TweenAnimation::bind(ClassBinder<TweenAnimation>& b) {
    b.field("id", &TweenAnimation::id)
        .field("kind", &TweenAnimation::kind)
        .field("to", &TweenAnimation::to)
        .field("duration", &TweenAnimation::duration)
        .field("ease", &TweenAnimation::ease)
        .field("delay", &TweenAnimation::delay)
        .field("autoPlay", &TweenAnimation::autoPlay)
        .field("loops", &TweenAnimation::loops)
        .field("loopType", &TweenAnimation::loopType)
        .field("relative", &TweenAnimation::relative)
        .field("rotateMode", &TweenAnimation::rotateMode)
        .op("Play", &TweenAnimation::play)
        .op("Pause", &TweenAnimation::pause)
        .op("Rewind", &TweenAnimation::rewind)
        .op("Restart", &TweenAnimation::restart)
        .op("PlayById", &TweenAnimation::playByIdOp)
        .op("PauseById", &TweenAnimation::pauseByIdOp)
        .op("RewindById", &TweenAnimation::rewindByIdOp)
        .op("RestartById", &TweenAnimation::restartByIdOp);
}

TweenHandle& TweenAnimation::ensureTween() {
    if (tween_.valid()) return tween_;
    tween_ = tween::start(gameObject(), {kind, to, duration, ease, rotateMode});
    tween_.pause().setAutoKill(false).setDelay(delay).setLoops(loops, loopType).setRelative(relative);
    return tween_;
}

void TweenAnimation::start() {
    ensureTween();
    if (autoPlay) tween_.play();
}

void TweenAnimation::play() { ensureTween().play(); }
void TweenAnimation::pause() { tween_.pause(); }
void TweenAnimation::rewind() { tween_.rewind(); }
void TweenAnimation::restart() { ensureTween().restart(); }
void TweenAnimation::onDestroy() { tween_.kill(); }

void TweenAnimation::playByIdOp(const std::string& tweenId) { playById(gameObject(), tweenId); }
void TweenAnimation::pauseByIdOp(const std::string& tweenId) { pauseById(gameObject(), tweenId); }
void TweenAnimation::rewindByIdOp(const std::string& tweenId) { rewindById(gameObject(), tweenId); }
void TweenAnimation::restartByIdOp(const std::string& tweenId) { restartById(gameObject(), tweenId); }

namespace {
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
