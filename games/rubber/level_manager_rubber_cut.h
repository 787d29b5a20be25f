#pragma once
// The level of a rubber band cut scene: which kind of level it is (from the scene's name), the
// wrapped object's spin, and the decision of win or loss. The decision runs only as a delayed
// call by name ("checkForLevelComplete"), scheduled after every cut, ball or bomb; the first
// call that decides sets `stopIt`, and later ones do nothing.

#include <string_view>

#include "platform/core/engine.h"

namespace engine {
class ParticleSystem;
}

namespace games::rubber {

class LevelManager_RubberCut : public engine::Component {
public:
    enum class LevelType { Normal = 0, Numbers = 1, ShapesIdentifier = 2, Balls = 3 };

    inline static engine::Handle<LevelManager_RubberCut> instance;

    static constexpr float kSpinDegreesPerSecond = 25;
    static constexpr float kWinDelay = 2;
    static constexpr float kLoseDelay = 2;
    static constexpr float kShapesWinDelay = 1.5f;
    static constexpr float kShapesLoseDelay = 0.75f;

    LevelType thisLevelType = LevelType::Normal;
    engine::Handle<engine::GameObject> levelObj;
    engine::Handle<engine::ParticleSystem> confettiBlast;
    engine::Handle<engine::ParticleSystem> explosionPurple;
    bool stopIt = false;
    bool rotateIt = false;
    engine::Vec3 defaultRot;

    static void bind(engine::ClassBinder<LevelManager_RubberCut>& b);

    // "SLN" gives Numbers, else "SLMS" ShapesIdentifier, else "SLB" Balls, else Normal.
    static LevelType levelTypeOf(std::string_view sceneName);

    void awake() override;
    void start() override;
    void update() override;

    void checkForLevelComplete();

private:
    void decideNormal();
    void decideByRegistries(float winDelay, float loseDelay);
    void decideBalls();
    void playEffects();
    void startWinAnimation();
    void schedule(const char* uiOperation, float delay);
};

}  // namespace games::rubber

template <>
struct engine::EnumNames<games::rubber::LevelManager_RubberCut::LevelType> {
    using T = games::rubber::LevelManager_RubberCut::LevelType;
    static constexpr std::pair<const char*, T> values[] = {
        {"Normal", T::Normal}, {"Numbers", T::Numbers}, {"ShapesIdentifier", T::ShapesIdentifier}, {"Balls", T::Balls}};
};
