#pragma once
// Scene helper of the break toy's tray: its Drop button lets a ball fall from `dropPoint`
// through the toy's trigger, which is what sets the toy rising.

#include "platform/core/engine.h"
#include "platform/core/prefab.h"

namespace games::toys {

class BallDropper : public engine::Component {
public:
    engine::Prefab ball;
    engine::Handle<engine::GameObject> dropPoint;  // this object when unset

    static void bind(engine::ClassBinder<BallDropper>& b);

    void Drop();
};

}  // namespace games::toys
