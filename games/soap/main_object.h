#pragma once
// The soap with its stand, which turns over and rises when the level is won.

#include "platform/core/engine.h"

namespace games::soap {

class MainObjectsoapcutting : public engine::Component {
public:
    static engine::Handle<MainObjectsoapcutting> instance;
    static constexpr engine::Vec3 kFinalAngles{-90.0f, 180.0f, 0.0f};
    static constexpr float kFinalHeight = 2.0f;
    static constexpr float kFinalSeconds = 1.5f;

    engine::Handle<engine::GameObject> obj;

    static void bind(engine::ClassBinder<MainObjectsoapcutting>& b);
    void awake() override;

    // Starts the turn to (-90, 180, 0) and the rise to height 2, both over 1.5 s; waits for neither.
    void LastAnimation();
};

}  // namespace games::soap
