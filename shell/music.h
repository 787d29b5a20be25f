#pragma once
// The music player kept for the whole run. The first one created is kept across scene changes;
// any later one (the same scene's twin, or the next visit of the main menu) removes its own
// object, so one player plays through. The sound itself is the object's audio source.

#include "platform/core/engine.h"

namespace shell {

class Music : public engine::Component {
public:
    inline static engine::Handle<Music> instance;

    void awake() override;
};

}  // namespace shell
