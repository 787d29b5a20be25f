#pragma once
// The tin of a ball level: a trigger volume that counts every entry of a "Ball" and goes off
// when a "Bomb" enters; each entry asks the level manager for its decision a little later.

#include <vector>

#include "platform/core/engine.h"

namespace engine {
class ParticleSystem;
}

namespace games::rubber {

class CollectTheBalls : public engine::Component {
public:
    inline static engine::Handle<CollectTheBalls> instance;

    inline static const char* const kBallTag = "Ball";
    inline static const char* const kBombTag = "Bomb";
    static constexpr float kBallCheckDelay = 1.5f;
    static constexpr float kBombCheckDelay = 1.0f;

    engine::Handle<engine::ParticleSystem> bombblast;
    std::vector<engine::Handle<engine::GameObject>> balls;
    int ballReachedTin = 0;
    bool bombBlast = false;

    static void bind(engine::ClassBinder<CollectTheBalls>& b);

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;

private:
    void showCount();
    void askForDecision(float delay);
};

}  // namespace games::rubber
