#pragma once
// Removes an object that has fallen far out of the level (world height below -200).

#include "platform/core/engine.h"

namespace games::rope {

class OutDestroyer : public engine::Component {
public:
    static constexpr float kFloor = -200;

    static void bind(engine::ClassBinder<OutDestroyer>&) {}
    void update() override;
};

}  // namespace games::rope
