/*
 * Steps transform tweens kept in an array of slots. start fills a slot and returns a handle, whose
 * calls look the slot up again through find and so do nothing once release has raised its
 * generation. step takes a playing tween through its delay, capture on its first active frame,
 * apply on the frames between, and finish at the end. Callbacks may start tweens and so move the
 * array, so finish hands the callback to its caller instead of running it.
 */
#include "platform/anim/tween.h"

#include <algorithm>

#include "platform/core/log.h"

namespace engine {

namespace {

int axisOf(TweenKind kind) { return kind == TweenKind::MoveX ? 0 : kind == TweenKind::MoveY ? 1 : 2; }

// Exact at both ends, so that a finished tween leaves exactly its target value.
float mix(float a, float b, float e) { return e == 1 ? b : e == 0 ? a : a + (b - a) * e; }
Vec3 mix(const Vec3& a, const Vec3& b, float e) { return e == 1 ? b : e == 0 ? a : a + (b - a) * e; }
Quat mix(const Quat& a, const Quat& b, float e) { return e == 1 ? b : e == 0 ? a : Quat::slerp(a, b, e); }

// World point <-> local point of a transform's parent, one level at a time (undo each level's
// move, turn and scale) instead of building and inverting the chain's matrix: exact for any
// chain, and several times cheaper for the many world moves a frame may step.
Vec3 toWorld(const Transform* t, Vec3 p) {
    for (; t; t = t->parent()) p = t->localRotation() * scaleVec(t->localScale(), p) + t->localPosition();
    return p;
}
// Recurses to the root before touching p, because toWorld applies the outermost level last and it
// must be undone first. For a level scaled by 2 and moved by 10, 3 goes out as 16 and comes back
// as (16 - 10) / 2 = 3.
Vec3 fromWorld(const Transform* t, Vec3 p) {
    if (!t) return p;
    p = fromWorld(t->parent(), p);
    Vec3 s = t->localScale();
    Vec3 q = t->localRotation().inverse() * (p - t->localPosition());
    // An axis scaled to zero cannot be inverted, so its coordinate becomes 0 instead of infinity
    // or NaN.
    return {s.x != 0 ? q.x / s.x : 0, s.y != 0 ? q.y / s.y : 0, s.z != 0 ? q.z / s.z : 0};
}
Vec3 worldPosition(const Transform& t) { return toWorld(t.parent(), t.localPosition()); }
void setWorldPosition(Transform& t, const Vec3& p) { t.setLocalPosition(fromWorld(t.parent(), p)); }

}  // namespace

// ---- the system ----

TweenHandle TweenSystem::start(GameObject& target, const TweenSpec& wanted) {
    std::uint32_t slot;
    // While stepping, new tweens go past the end, so they start on the next frame like any other.
    if (!stepping_ && !free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(tweens_.size());
        tweens_.emplace_back();
    }
    Tween& t = tweens_[slot];
    // Kept across the reset: release has raised it, and wiping it could let an old handle match
    // the new tween.
    std::uint32_t generation = t.generation;
    t = Tween{};
    t.generation = generation;
    t.alive = true;
    t.playing = true;
    t.kind = wanted.kind;
    t.to = wanted.to;
    t.duration = std::max(0.0f, wanted.duration);
    t.ease = wanted.ease;
    t.rotateMode = wanted.rotateMode;
    t.target = &target;
    return TweenHandle(this, slot, generation);
}

// Once generation 0 of a slot is released the slot holds generation 1, so the old handle finds
// nothing even after a new tween moves in. The pointer must not be kept across a start, which may
// grow tweens_.
TweenSystem::Tween* TweenSystem::find(std::uint32_t slot, std::uint32_t generation) {
    if (slot >= tweens_.size()) return nullptr;
    Tween& t = tweens_[slot];
    return t.alive && t.generation == generation ? &t : nullptr;
}

const TweenSystem::Tween* TweenSystem::find(std::uint32_t slot, std::uint32_t generation) const {
    return const_cast<TweenSystem*>(this)->find(slot, generation);
}

// The slot stays in the array, since handles and step address tweens by index. Call it once per
// live tween, or the slot would be listed as free twice.
void TweenSystem::release(std::uint32_t slot) {
    Tween& t = tweens_[slot];
    t.alive = false;
    t.playing = false;
    ++t.generation;
    t.target = nullptr;
    t.onComplete = nullptr;
    (stepping_ ? pendingFree_ : free_).push_back(slot);
}

int TweenSystem::killTweensOf(const GameObject& target) {
    int n = 0;
    for (std::uint32_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i].alive && tweens_[i].target.get() == &target) {
            release(i);
            ++n;
        }
    return n;
}

// Works out both ends from where the object stands now: a start of 2 and a target of 3 end at 5
// when relative, otherwise at 3.
void TweenSystem::capture(Tween& t, GameObject& o) {
    const Transform& tr = o.transform();
    auto endOf = [&](const Vec3& from) { return t.relative ? from + t.to : t.to; };
    switch (t.kind) {
        case TweenKind::Move:
            t.from = worldPosition(tr);
            t.end = endOf(t.from);
            break;
        case TweenKind::LocalMove:
            t.from = tr.localPosition();
            t.end = endOf(t.from);
            break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ:
            // One-axis kinds keep their world coordinate in x, whichever axis they drive; apply
            // reads it from there.
            t.from = {worldPosition(tr)[axisOf(t.kind)], 0, 0};
            t.end = {t.relative ? t.from.x + t.to.x : t.to.x, 0, 0};
            break;
        case TweenKind::Rotate:
        case TweenKind::LocalRotate: {
            bool world = t.kind == TweenKind::Rotate;
            t.from = world ? tr.eulerAngles() : tr.localEulerAngles();
            t.end = endOf(t.from);
            // Both forms are stored because rotateMode is consulted only in apply: Euler angles
            // for FullTurn, quaternions for Shortest.
            t.fromRotation = world ? tr.rotation() : tr.localRotation();
            t.endRotation = Quat::euler(t.end);
            break;
        }
        case TweenKind::Scale:
            t.from = tr.localScale();
            t.end = endOf(t.from);
            break;
    }
    t.started = true;
}

void TweenSystem::apply(Tween& t, GameObject& o, float e) {
    Transform& tr = o.transform();
    switch (t.kind) {
        case TweenKind::Move: setWorldPosition(tr, mix(t.from, t.end, e)); break;
        case TweenKind::LocalMove: tr.setLocalPosition(mix(t.from, t.end, e)); break;
        case TweenKind::MoveX:
        case TweenKind::MoveY:
        case TweenKind::MoveZ: {
            // Read afresh on each call, so the other two world axes keep what other tweens or code
            // gave them.
            Vec3 p = worldPosition(tr);
            p[axisOf(t.kind)] = mix(t.from.x, t.end.x, e);
            setWorldPosition(tr, p);
            break;
        }
        case TweenKind::Rotate:
            // Mixing the angles takes 0 to 360 through 180 at half progress; as quaternions both
            // ends are the same orientation and nothing would turn.
            if (t.rotateMode == RotateMode::FullTurn) tr.setEulerAngles(mix(t.from, t.end, e));
            else tr.setRotation(mix(t.fromRotation, t.endRotation, e));
            break;
        case TweenKind::LocalRotate:
            if (t.rotateMode == RotateMode::FullTurn) tr.setLocalEulerAngles(mix(t.from, t.end, e));
            else tr.setLocalRotation(mix(t.fromRotation, t.endRotation, e));
            break;
        case TweenKind::Scale: tr.setLocalScale(mix(t.from, t.end, e)); break;
    }
}

float TweenSystem::progressOf(const Tween& t) const {
    float p = t.duration > 0 ? clamp01(static_cast<float>(t.elapsed / t.duration)) : 1.0f;
    // Odd passes run backwards: a quarter into the second pass gives 1 - 0.25 = 0.75. The flip
    // comes before the easing, so the way back retraces the same curve.
    if (t.loopType == LoopType::Yoyo && t.loopsDone % 2 == 1) p = 1 - p;
    return evaluateEase(t.ease, p, t.easeParam);
}

std::function<void()> TweenSystem::finish(std::uint32_t slot) {
    Tween& t = tweens_[slot];
    t.elapsed = t.duration;
    // Moves to the last pass, so a Yoyo tween of 2 loops ends at progress 1 - 1 = 0, back on its
    // start value. An endless tween stays on its current pass.
    if (t.loops > 0) t.loopsDone = t.loops - 1;
    if (GameObject* o = t.target.get()) {
        // complete() can come before the first step or during the delay, when no start value has
        // been read.
        if (!t.started) capture(t, *o);
        apply(t, *o, progressOf(t));
    }
    t.complete = true;
    t.playing = false;
    // A kept tween returns a copy, so the callback is still there after a restart. Otherwise it is
    // moved out first, because release clears it.
    if (!t.autoKill) return t.onComplete;
    std::function<void()> callback = std::move(t.onComplete);
    release(slot);
    return callback;
}

void TweenSystem::step(float deltaTime, float unscaledDeltaTime) {
    stepping_ = true;
    const std::uint32_t n = static_cast<std::uint32_t>(tweens_.size());
    for (std::uint32_t i = 0; i < n; ++i) {
        Tween& t = tweens_[i];
        if (!t.alive || !t.playing) continue;
        GameObject* o = t.target.get();
        if (!o || o->destroyed()) {
            release(i);
            continue;
        }
        float d = t.realTime ? unscaledDeltaTime : deltaTime;
        if (t.delayLeft > 0) {
            t.delayLeft -= d;
            if (t.delayLeft > 1e-6f) continue;
            // Time left over after the delay counts towards the tween: a 0.08 s frame with 0.05 s
            // of delay left gives 0.03 s.
            d = -t.delayLeft;
            t.delayLeft = 0;
        }
        if (!t.started) capture(t, *o);
        t.elapsed += d;
        // A zero duration is done at once, even with loops at -1, which would keep the loop below
        // running forever.
        bool done = t.duration <= 0;
        // A little slack, so that n frames of 1/n s end a one-second tween on the n-th frame.
        while (!done && t.elapsed + 1e-6 >= t.duration) {
            if (t.loops >= 0 && t.loopsDone + 1 >= t.loops) {
                done = true;
                break;
            }
            ++t.loopsDone;
            // The overshoot carries into the next pass: with a duration of 0.4, 0.55 becomes 0.15.
            // One long frame can cross several passes. The floor of 0 is for the slack, which may
            // end a pass slightly early.
            t.elapsed = std::max(0.0, t.elapsed - t.duration);
        }
        if (!done) {
            apply(t, *o, progressOf(t));
            continue;
        }
        if (auto callback = finish(i)) callback();  // may add tweens: `t` is stale from here
    }
    stepping_ = false;
    free_.insert(free_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
}

void TweenSystem::afterUpdate(Engine& engine) { step(engine.time().deltaTime, engine.time().unscaledDeltaTime); }

// ---- handles ----

bool TweenHandle::valid() const { return system_ && system_->find(slot_, generation_); }

bool TweenHandle::isPlaying() const {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    return t && t->playing && !t->complete;
}

bool TweenHandle::isComplete() const {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    return t && t->complete;
}

float TweenHandle::elapsed() const {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    return t ? static_cast<float>(t->elapsed) : 0.0f;
}

float TweenHandle::duration() const {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    return t ? t->duration : 0.0f;
}

TweenHandle& TweenHandle::play() {
    // A completed tween stays stopped until rewind clears its complete flag.
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr)
        if (!t->complete) t->playing = true;
    return *this;
}

TweenHandle& TweenHandle::pause() {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) t->playing = false;
    return *this;
}

TweenHandle& TweenHandle::rewind() {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    if (!t) return *this;
    t->elapsed = 0;
    t->loopsDone = 0;
    t->delayLeft = t->delay;
    t->complete = false;
    t->playing = false;
    // started stays set, so a replay runs from the values captured before, not from where the
    // object is by then. A tween that has not started has moved nothing.
    if (GameObject* o = t->target.get(); o && t->started) system_->apply(*t, *o, system_->progressOf(*t));
    return *this;
}

TweenHandle& TweenHandle::restart() {
    rewind();
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) t->playing = true;
    return *this;
}

TweenHandle& TweenHandle::complete() {
    auto* t = system_ ? system_->find(slot_, generation_) : nullptr;
    if (!t || t->complete) return *this;
    if (auto callback = system_->finish(slot_)) callback();
    return *this;
}

void TweenHandle::kill() {
    if (system_ && system_->find(slot_, generation_)) system_->release(slot_);
}

TweenHandle& TweenHandle::setDelay(float seconds) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) {
        t->delay = std::max(0.0f, seconds);
        // Once the tween has started, a new delay is only stored and first counts after a rewind.
        if (!t->started) t->delayLeft = t->delay;
    }
    return *this;
}

TweenHandle& TweenHandle::setEase(Ease ease, float param) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) {
        t->ease = ease;
        t->easeParam = param;
    }
    return *this;
}

TweenHandle& TweenHandle::setLoops(int loops, LoopType type) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) {
        // Any negative count becomes -1 and 0 becomes 1.
        t->loops = loops < 0 ? -1 : std::max(1, loops);
        t->loopType = type;
    }
    return *this;
}

TweenHandle& TweenHandle::setRelative(bool relative) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) {
        t->relative = relative;
        // A started tween captures again at once: its start value becomes the object's present
        // one, while elapsed is kept.
        if (t->started) {
            if (GameObject* o = t->target.get()) system_->capture(*t, *o);
        }
    }
    return *this;
}

TweenHandle& TweenHandle::setAutoKill(bool autoKill) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) t->autoKill = autoKill;
    return *this;
}

TweenHandle& TweenHandle::setRealTime(bool realTime) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) t->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* t = system_ ? system_->find(slot_, generation_) : nullptr) t->onComplete = std::move(callback);
    return *this;
}

// ---- helpers ----

namespace tween {

TweenHandle start(GameObject& object, const TweenSpec& wanted) {
    auto* system = object.engine().service<TweenSystem>();
    if (!system) {
        logError("tween on '", object.path(), "': no TweenSystem installed");
        return {};
    }
    return system->start(object, wanted);
}

TweenHandle moveTo(GameObject& o, Vec3 p, float duration, Ease ease) { return start(o, {TweenKind::Move, p, duration, ease}); }
TweenHandle localMoveTo(GameObject& o, Vec3 p, float duration, Ease ease) {
    return start(o, {TweenKind::LocalMove, p, duration, ease});
}
TweenHandle moveX(GameObject& o, float x, float duration, Ease ease) {
    return start(o, {TweenKind::MoveX, {x, 0, 0}, duration, ease});
}
TweenHandle moveY(GameObject& o, float y, float duration, Ease ease) {
    return start(o, {TweenKind::MoveY, {y, 0, 0}, duration, ease});
}
TweenHandle moveZ(GameObject& o, float z, float duration, Ease ease) {
    return start(o, {TweenKind::MoveZ, {z, 0, 0}, duration, ease});
}
TweenHandle rotateTo(GameObject& o, Vec3 euler, float duration, Ease ease, RotateMode mode) {
    return start(o, {TweenKind::Rotate, euler, duration, ease, mode});
}
TweenHandle localRotateTo(GameObject& o, Vec3 euler, float duration, Ease ease, RotateMode mode) {
    return start(o, {TweenKind::LocalRotate, euler, duration, ease, mode});
}
TweenHandle scaleTo(GameObject& o, Vec3 scale, float duration, Ease ease) {
    return start(o, {TweenKind::Scale, scale, duration, ease});
}
int killTweensOf(GameObject& o) {
    auto* system = o.engine().service<TweenSystem>();
    return system ? system->killTweensOf(o) : 0;
}

}  // namespace tween

}  // namespace engine
