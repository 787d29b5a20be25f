#pragma once
// Steps every enabled Animator once per frame, in afterUpdate after the tweens (so an animated
// property wins over a tween of the same property).

#include <vector>

#include "platform/core/engine.h"

namespace engine {

class Animator;

class AnimatorSystem final : public Subsystem {
public:
    static constexpr int kOrder = 201;

    void add(Animator& animator) { animators_.push_back(&animator); }
    void remove(Animator& animator);
    int count() const { return static_cast<int>(animators_.size()); }

    void afterUpdate(Engine& engine) override;

private:
    std::vector<Animator*> animators_;
};

}  // namespace engine
