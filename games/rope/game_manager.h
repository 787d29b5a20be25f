#pragma once
// The rope level's manager: asks for the banner when the level starts, plays the finish
// particles and moves by build index (retrylevel opens the scene one below this one; the first
// nextlevel opens this one again).

#include "platform/core/engine.h"
#include "platform/ui/text.h"

namespace games::rope {

class GameManagerRopUnroll : public engine::Component {
public:
    // The first manager created; a later one takes over only once that one is gone.
    static engine::Handle<GameManagerRopUnroll> Instance;

    int levelno = 0;                            // build index of the level scene minus 1, set on the first frame
    engine::Handle<engine::Text> ObjName;       // scene data only
    engine::Handle<engine::Text> LevelText;     // scene data only
    engine::Handle<engine::GameObject> Object;  // scene data only
    engine::Handle<engine::GameObject> finishParticle;

    static void bind(engine::ClassBinder<GameManagerRopUnroll>& b);
    void awake() override;
    void start() override;

    void retrylevel();
    void nextlevel();
    void finishParticles();
    void DisplayInfo() {}
};

}  // namespace games::rope
