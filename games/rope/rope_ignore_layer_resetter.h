#pragma once
// Puts its object on the layer that ray casts pass through, so rope pieces and markers never
// stand in the way of the pointer.

#include "platform/core/engine.h"

namespace games::rope {

class RopeIgnoreLayerResetter : public engine::Component {
public:
    static void bind(engine::ClassBinder<RopeIgnoreLayerResetter>&) {}
    void start() override;
};

}  // namespace games::rope
