#pragma once
// The knife: ties its steering to its two edges. Both are fetched when the knife is created.

#include "platform/core/engine.h"

namespace games::soap {

class KnifeControl;
class Knife_Colliders;

class Knife : public engine::Component {
public:
    static engine::Handle<Knife> instance;

    engine::Handle<KnifeControl> knifeControl;       // on the same object
    engine::Handle<Knife_Colliders> knifeColliders;  // on a descendant

    static void bind(engine::ClassBinder<Knife>& b);
    void awake() override;
};

}  // namespace games::soap
