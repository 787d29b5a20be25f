#include "platform/anim/animator_system.h"

#include <algorithm>

#include "platform/anim/animator.h"

namespace engine {

void AnimatorSystem::remove(Animator& animator) { std::erase(animators_, &animator); }

void AnimatorSystem::afterUpdate(Engine& engine) {
    const Time& time = engine.time();
    // Stepping sets transforms only; no game code runs, so the list cannot change meanwhile.
    for (Animator* a : animators_) a->advance(a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

}  // namespace engine
