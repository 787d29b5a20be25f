#pragma once
// Lets a finger turn an object: the first touch's movement turns it about the world x and z axes.

#include "platform/core/engine.h"

namespace games::soap {

class MouseRotationsoapcutting : public engine::Component {
public:
    float rotSpeed = 0;                  // turning gain
    bool collided = false;               // scene data only
    float initialY = 0;                  // world Euler y on the first frame; scene data only
    engine::Vec2 xClamp{-25.0f, 25.0f};  // scene data only
    engine::Vec2 zClamp{-25.0f, 25.0f};  // scene data only

    static void bind(engine::ClassBinder<MouseRotationsoapcutting>& b);
    void start() override;
    void lateUpdate() override;
};

}  // namespace games::soap
