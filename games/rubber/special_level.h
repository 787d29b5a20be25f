#pragma once
// A special level's two band registries: cutting every band of the correct one wins, cutting
// every band of the wrong one loses (unless the win holds at the same decision).

#include "platform/core/engine.h"

namespace games::rubber {

class BandManager;

class SpecialLevel : public engine::Component {
public:
    inline static engine::Handle<SpecialLevel> instance;

    engine::Handle<BandManager> correctBandManager;
    engine::Handle<BandManager> wrongBandManager;

    static void bind(engine::ClassBinder<SpecialLevel>& b);

    void awake() override;
};

}  // namespace games::rubber
