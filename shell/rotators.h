#pragma once
// Objects that turn on their own: menu props and decorations.

#include "platform/core/engine.h"

namespace shell {

// Turns about the world's vertical axis, `speed` degrees per second.
class SimpleRotator : public engine::Component {
public:
    float speed = 10;
    static void bind(engine::ClassBinder<SimpleRotator>& b);
    void update() override;
};

// Turns about its own axes, `dirAxis` degrees per second about each.
class RotateMe : public engine::Component {
public:
    engine::Vec3 dirAxis;
    static void bind(engine::ClassBinder<RotateMe>& b);
    void update() override;
};

// Keeps its Euler angles from the first frame and turns the vertical one 100 degrees per second.
class Rotate : public engine::Component {
public:
    engine::Vec3 angle;
    static constexpr float kDegreesPerSecond = 100;
    static void bind(engine::ClassBinder<Rotate>& b);
    void start() override;
    void update() override;
};

}  // namespace shell
