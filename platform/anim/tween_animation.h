#pragma once
// A tween prepared in the scene file, to play on start or on demand by its id:
//
//   TweenAnimation { id = "bounce"  kind = MoveY  to = (0.5, 0, 0)  relative = true
//                    duration = 0.4  ease = OutBounce  autoPlay = false  loops = 1 }
//
// `to` is the target (MoveX/Y/Z read its x; rotations are Euler degrees). The tween is made at
// start() and kept after it completes, so it can be played again, rewound or restarted. Its start
// values are read when it first plays. Several animations on one object may share an id; the
// by-id calls reach them all.

#include <string>
#include <string_view>

#include "platform/anim/tween.h"
#include "platform/core/component.h"

namespace engine {

class TweenAnimation : public Component {
public:
    std::string id;
    TweenKind kind = TweenKind::LocalMove;
    Vec3 to;
    float duration = 1;
    Ease ease = Ease::OutQuad;
    float delay = 0;
    bool autoPlay = true;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    RotateMode rotateMode = RotateMode::Shortest;

    static void bind(ClassBinder<TweenAnimation>& b);

    void play();
    void pause();
    void rewind();
    void restart();
    TweenHandle tween() const { return tween_; }

    void start() override;
    void onDestroy() override;

private:
    TweenHandle& ensureTween();
    void playByIdOp(const std::string& tweenId);
    void pauseByIdOp(const std::string& tweenId);
    void rewindByIdOp(const std::string& tweenId);
    void restartByIdOp(const std::string& tweenId);
    TweenHandle tween_;
};

// The prepared animations of one object with this id; each returns how many it reached.
int playById(GameObject& object, std::string_view id);
int pauseById(GameObject& object, std::string_view id);
int rewindById(GameObject& object, std::string_view id);
int restartById(GameObject& object, std::string_view id);

}  // namespace engine
