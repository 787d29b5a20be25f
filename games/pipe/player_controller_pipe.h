#pragma once
// The cutter: climbs the track at a steady speed, cuts while the pointer is held during the
// game, and reacts to what its trigger volume meets. Pipe blocks extend the track, keep or
// drop the multiplier streak and resize it, or break it when entered wider while cutting;
// obstacles break it when met cutting, inverse obstacles when met not cutting; prop lines are
// cut for points; the finish wins.

#include <cstdint>
#include <utility>

#include "platform/core/prefab.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace games::pipe {

class PlayerControllerPipe : public engine::Component {
public:
    enum class DeathCause : std::int32_t { Pipe = 0, Obstacle = 1 };

    // Tags of what the trigger volume meets.
    static constexpr const char* kPipeTag = "Pipe";
    static constexpr const char* kObstacleTag = "Obstacle";
    static constexpr const char* kInverseObstacleTag = "Inverse Obstacle";
    static constexpr const char* kFinishTag = "Finish";
    static constexpr const char* kPropsTag = "Props";
    static constexpr float kProtectionSeconds = 1;
    static constexpr float kFinishSpeedUp = 5;

    float speed = 10;
    engine::Handle<engine::Animator> cutterAnim;  // bool "Cut", integer "SizeID"
    engine::Handle<engine::GameObject> cutter;    // the visible cutter
    engine::Prefab breakEffectPrefab;
    engine::Handle<engine::ParticleSystem> cutParticles;
    int ignorePipes = 2;  // pipe entries still to pass without extending the track
    int mySize = 0;       // 1 small, 2 medium, 3 big; 0 before the first block
    bool isCutting = false;
    bool isBroken = false;
    bool isInvulnerable = false;
    bool lastPipeComplete = false;  // the multiplier rose since the last pipe entry
    engine::Handle<engine::Rigidbody> myRB;
    DeathCause deathCause = DeathCause::Pipe;

    static void bind(engine::ClassBinder<PlayerControllerPipe>& b);

    void awake() override;
    void update() override;
    void fixedUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;

    void Breake(DeathCause cause);
    void Revive();

private:
    void enterPipe(engine::Collider& volume);
    void cutLine(engine::GameObject& line);
    void setCutting(bool cutting);
    engine::Sequence Protection(float seconds);
};

}  // namespace games::pipe

template <>
struct engine::EnumNames<games::pipe::PlayerControllerPipe::DeathCause> {
    using DeathCause = games::pipe::PlayerControllerPipe::DeathCause;
    static constexpr std::pair<const char*, DeathCause> values[] = {
        {"Pipe", DeathCause::Pipe},
        {"Obstacle", DeathCause::Obstacle},
    };
};
