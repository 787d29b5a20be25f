#pragma once
// Breathes its object's scale in and out while it is shown: the "tap to play" prompts. Runs on
// real time, so it goes on while the game is paused; hiding the object puts its scale back.

#include "platform/core/component.h"
#include "platform/core/reflection.h"

namespace engine {

class Pulse : public Component {
public:
    float amount = 0.07f;  // the largest change of the scale, as a part of it
    float period = 1.1f;   // seconds for one breath

    static void bind(ClassBinder<Pulse>& b);

    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    float time_ = 0;
    float applied_ = 1;  // the factor our last frame put on the scale
};

}  // namespace engine
