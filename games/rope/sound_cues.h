#pragma once
// The level's way to the kept sound player: the player is made in the first rope level of the
// run and a level's own copy removes itself, so calls bound in a level file cannot name it.
// These operations find the kept player when they run. While the turned object is being
// dragged round, the turning sound plays (again each time it has finished).

#include "platform/core/engine.h"

namespace games::rope {

class RotateObject;

class RopeSoundCues : public engine::Component {
public:
    engine::Handle<RotateObject> turner;  // the object the player turns; none: no turning sound

    static void bind(engine::ClassBinder<RopeSoundCues>& b);
    void update() override;

    void PlayRotationSound();
    void PlayLevelComplete();
    void PlayLevelFail();
};

}  // namespace games::rope
