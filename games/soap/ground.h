#pragma once
// The trigger volume under the soap that collects shaved pieces: each one is counted, removed,
// and shown on the in-game progress bar.

#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace games::soap {

class Ground : public engine::Component {
public:
    static engine::Handle<Ground> instance;

    int soapObjCollected = 0;  // pieces that reached the ground

    static void bind(engine::ClassBinder<Ground>& b);
    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace games::soap
