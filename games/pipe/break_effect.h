#pragma once
// What is left of a broken cutter: its pieces fly apart, the camera shakes, and the effect
// removes itself a few seconds later.

#include <vector>

#include "platform/core/engine.h"

namespace engine {
class Rigidbody;
}

namespace games::pipe {

class BreakEffect : public engine::Component {
public:
    static constexpr float kShakeSeconds = 2;
    static constexpr float kLifeSeconds = 5;
    static constexpr float kRise = 0.8f;  // the pieces' upward share before normalising

    float explosionForce = 100;
    std::vector<engine::Handle<engine::Rigidbody>> cutterPieces;

    static void bind(engine::ClassBinder<BreakEffect>& b);

    // On the first frame, once the pieces' bodies are in the world.
    void start() override;
};

}  // namespace games::pipe
