#pragma once
// The animation library's component classes, its systems and its asset kind.

#include "platform/core/engine.h"

namespace engine {
// Animator, TweenAnimation.
void registerAnimComponents();
// TweenSystem and AnimatorSystem (services and subsystems) and the loader of animator
// controller files (AnimatorController assets).
void installAnim(Engine& engine);
}  // namespace engine
