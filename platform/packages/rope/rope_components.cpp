#include "platform/packages/rope/rope_components.h"

#include "platform/packages/rope/wrapped_rope.h"

namespace engine {
void registerRopeComponents() {
    auto& registry = ClassRegistry::global();
    if (registry.find("WrappedRope")) return;
    registry.add<WrappedRope>("WrappedRope");
    registry.add<RopePiece>("RopePiece");
}
}  // namespace engine
