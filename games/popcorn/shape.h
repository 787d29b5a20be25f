#pragma once
// Marks the container object that receives the poured pieces. It has no state of its own: the
// spawner parents every new piece under it, so the pieces travel with the vehicle's load.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace games::popcorn {

class Shape : public engine::Component {
public:
    static void bind(engine::ClassBinder<Shape>&) {}
};

}  // namespace games::popcorn
