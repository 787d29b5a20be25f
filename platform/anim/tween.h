#pragma once
// Tweens: a value of an object's transform carried from where it is to a target over a duration,
// along an easing curve.
//
//   tween::moveY(*label, 2.0f, 0.4f, Ease::OutBack).setDelay(0.2f).onComplete([this] { ... });
//
// The start value is read when the tween starts (after its delay). Tweens use game time unless
// setRealTime(true), and are stepped by the TweenSystem in afterUpdate, so a tween made during
// update() takes its first step in the same frame. Tweens step one after another in the order of
// their slots (a new tween may reuse the slot of one that ended), so of two tweens driving the
// same value the later-stepped one wins. A tween ends, without its onComplete, when
// its object is destroyed; it never touches a destroyed object.
//
// A TweenHandle names one tween; once the tween has ended (killed, or completed with autoKill
// on, the default) every call on the handle does nothing and isPlaying() is false. A handle must
// not outlive the engine.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/anim/ease.h"
#include "platform/core/engine.h"

namespace engine {

enum class TweenKind { Move, LocalMove, MoveX, MoveY, MoveZ, Rotate, LocalRotate, Scale };
// Shortest: the smallest turn to the target orientation. FullTurn: each Euler angle runs from
// its current value to the given number, so 0 -> 360 is a whole turn.
enum class RotateMode { Shortest, FullTurn };
enum class LoopType { Restart, Yoyo };

template <>
struct EnumNames<TweenKind> {
    static constexpr std::pair<const char*, TweenKind> values[] = {
        {"Move", TweenKind::Move},
        {"LocalMove", TweenKind::LocalMove},
        {"MoveX", TweenKind::MoveX},
        {"MoveY", TweenKind::MoveY},
        {"MoveZ", TweenKind::MoveZ},
        {"Rotate", TweenKind::Rotate},
        {"LocalRotate", TweenKind::LocalRotate},
        {"Scale", TweenKind::Scale},
    };
};
template <>
struct EnumNames<RotateMode> {
    static constexpr std::pair<const char*, RotateMode> values[] = {{"Shortest", RotateMode::Shortest},
                                                                    {"FullTurn", RotateMode::FullTurn}};
};
template <>
struct EnumNames<LoopType> {
    static constexpr std::pair<const char*, LoopType> values[] = {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}};
};

class TweenSystem;

class TweenHandle {
public:
    TweenHandle() = default;

    // The tween still exists (playing, paused, or completed and kept).
    bool valid() const;
    bool isPlaying() const;
    bool isComplete() const;
    float elapsed() const;  // seconds into the current loop
    float duration() const;

    TweenHandle& play();
    TweenHandle& pause();
    // Back to the start values and the start of its delay, paused.
    TweenHandle& rewind();
    // Rewind, then play.
    TweenHandle& restart();
    // Jumps to the end values and completes (onComplete runs).
    TweenHandle& complete();
    // Ends it where it is; onComplete does not run.
    void kill();

    TweenHandle& setDelay(float seconds);
    TweenHandle& setEase(Ease ease, float param = 0);
    // `loops` plays in all; -1 plays forever.
    TweenHandle& setLoops(int loops, LoopType type = LoopType::Restart);
    // The target value is an offset from the start value.
    TweenHandle& setRelative(bool relative = true);
    // Off: the tween stays after completing, so it can be rewound or restarted.
    TweenHandle& setAutoKill(bool autoKill);
    // Unscaled time: runs on while the time scale is 0.
    TweenHandle& setRealTime(bool realTime = true);
    TweenHandle& onComplete(std::function<void()> callback);

    bool operator==(const TweenHandle&) const = default;

private:
    friend class TweenSystem;
    TweenHandle(TweenSystem* system, std::uint32_t slot, std::uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}
    TweenSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

struct TweenSpec {
    TweenKind kind = TweenKind::Move;
    Vec3 to;  // MoveX/Y/Z use to.x
    float duration = 1;
    Ease ease = Ease::OutQuad;
    RotateMode rotateMode = RotateMode::Shortest;
};

class TweenSystem final : public Subsystem {
public:
    static constexpr int kOrder = 200;

    TweenHandle start(GameObject& target, const TweenSpec& wanted);
    // Ends every tween of an object (no onComplete). Returns how many.
    int killTweensOf(const GameObject& target);
    int activeCount() const { return static_cast<int>(tweens_.size() - free_.size() - pendingFree_.size()); }

    // Steps every playing tween by the frame's scaled and unscaled time.
    void step(float deltaTime, float unscaledDeltaTime);
    void afterUpdate(Engine& engine) override;

private:
    friend class TweenHandle;
    struct Tween {
        std::uint32_t generation = 0;
        bool alive = false;
        bool playing = false;
        bool started = false;  // start values read
        bool complete = false;
        bool relative = false;
        bool autoKill = true;
        bool realTime = false;
        TweenKind kind = TweenKind::Move;
        Ease ease = Ease::OutQuad;
        RotateMode rotateMode = RotateMode::Shortest;
        LoopType loopType = LoopType::Restart;
        float easeParam = 0;
        int loops = 1;
        int loopsDone = 0;
        float duration = 0;
        float delay = 0;
        float delayLeft = 0;
        double elapsed = 0;
        Vec3 to, from, end;
        Quat fromRotation, endRotation;
        Handle<GameObject> target;
        std::function<void()> onComplete;
    };
    Tween* find(std::uint32_t slot, std::uint32_t generation);
    const Tween* find(std::uint32_t slot, std::uint32_t generation) const;
    void release(std::uint32_t slot);
    void capture(Tween& t, GameObject& o);
    void apply(Tween& t, GameObject& o, float progress);
    float progressOf(const Tween& t) const;
    // Completes a tween; returns its callback for the caller to run once the slot is settled.
    std::function<void()> finish(std::uint32_t slot);

    std::vector<Tween> tweens_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> pendingFree_;  // released while stepping; reused afterwards
    bool stepping_ = false;
};

// Helpers that find the engine's TweenSystem through the object. Without one they log an error
// and return a handle that does nothing.
namespace tween {
TweenHandle moveTo(GameObject& object, Vec3 worldPosition, float duration, Ease ease = Ease::OutQuad);
TweenHandle localMoveTo(GameObject& object, Vec3 localPosition, float duration, Ease ease = Ease::OutQuad);
TweenHandle moveX(GameObject& object, float worldX, float duration, Ease ease = Ease::OutQuad);
TweenHandle moveY(GameObject& object, float worldY, float duration, Ease ease = Ease::OutQuad);
TweenHandle moveZ(GameObject& object, float worldZ, float duration, Ease ease = Ease::OutQuad);
TweenHandle rotateTo(GameObject& object, Vec3 worldEuler, float duration, Ease ease = Ease::OutQuad,
                     RotateMode mode = RotateMode::Shortest);
TweenHandle localRotateTo(GameObject& object, Vec3 localEuler, float duration, Ease ease = Ease::OutQuad,
                          RotateMode mode = RotateMode::Shortest);
TweenHandle scaleTo(GameObject& object, Vec3 scale, float duration, Ease ease = Ease::OutQuad);
TweenHandle start(GameObject& object, const TweenSpec& wanted);
int killTweensOf(GameObject& object);
}  // namespace tween

}  // namespace engine
