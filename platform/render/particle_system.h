#pragma once
// CPU particles: emitted by rate and/or bursts from a sphere or a cone, moving in world space
// under gravity, drawn as camera-facing dots. Random draws use the engine's generator, so a run
// with a seed repeats exactly. Simulated after update.
//
//   ParticleSystem { duration = 1  loop = false  burstCount = 30  emissionRate = 0
//                    startLifetime = 0.8  startSpeed = 4  startSize = 0.2  startColor = #ffd040
//                    gravityModifier = 1  shape = Cone  angle = 25  radius = 0.1 }

#include <vector>

#include "platform/render/renderer.h"

namespace engine {

enum class ParticleShape { Sphere, Cone };
template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<const char*, ParticleShape> values[] = {{"Sphere", ParticleShape::Sphere},
                                                                       {"Cone", ParticleShape::Cone}};
};

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 5;  // one cycle, seconds; bursts fire at the start of each cycle
    int burstCount = 0;
    float emissionRate = 10;  // particles per second while emitting
    int maxParticles = 1000;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;  // times the world's gravity (0, -9.81, 0)
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1;  // sphere radius, or the cone's base radius
    float angle = 25;  // cone half angle, degrees; the cone opens along the object's +z

    static void bind(ClassBinder<ParticleSystem>& b);
    RendererKind kind() const override { return RendererKind::Particles; }

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };

    void play();
    // Stops emitting; living particles go on until they die.
    void stop();
    // Removes every living particle.
    void clear() { particles_.clear(); }
    void emit(int count);
    // From play() until stop(), or until a system that does not loop has finished its cycle
    // and its last particle has died.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // One step of `dt` seconds (the render world calls it after update).
    void simulate(float dt);

    void awake() override;

private:
    void spawnOne();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
};

}  // namespace engine
