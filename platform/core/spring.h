#pragma once
// A damped spring on one number: it follows its target with a little overshoot, the feel of an
// interface element pushed in and let go. Stepped in small pieces, so a long frame stays stable.

#include <algorithm>
#include <cmath>

namespace engine {

struct Spring {
    float value = 1;
    float velocity = 0;
    float stiffness = 900;  // 1/s^2: how hard it pulls
    float damping = 30;     // 1/s: 2*sqrt(stiffness) would not overshoot at all

    void step(float target, float dt) {
        while (dt > 0) {
            const float h = std::min(dt, 1.0f / 240.0f);
            velocity += (stiffness * (target - value) - damping * velocity) * h;
            value += velocity * h;
            dt -= h;
        }
    }
    bool resting(float target) const { return std::abs(value - target) < 1e-4f && std::abs(velocity) < 1e-3f; }
};

}  // namespace engine
