/*
 * Adds the rope and tail component classes to the global registry by name; finding WrappedRope
 * already there makes a repeat call do nothing.
 */
#include "platform/packages/rope/rope_components.h"

#include "platform/packages/bones/tail_animator.h"
#include "platform/packages/rope/wrapped_rope.h"

namespace engine {
void registerRopeComponents() {
    auto& registry = ClassRegistry::global();
    if (registry.find("WrappedRope")) return;
    registry.add<WrappedRope>("WrappedRope");
    registry.add<RopePiece>("RopePiece");
    registry.add<TailAnimator>("TailAnimator");
}
}  // namespace engine
