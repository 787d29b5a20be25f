/*
 * Emits, moves and retires particles held in one list. awake or play starts a cycle, and each
 * simulate call then ages and moves the living particles, drops the dead and adds new ones through
 * emit and spawnOne. Two flags separate emitting from playing: a system that does not loop stops
 * emitting at the end of its cycle but counts as playing until its last particle is gone. Living
 * particles are simulated whatever the flags say.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"

namespace engine {

void ParticleSystem::bind(ClassBinder<ParticleSystem>& b) {
    bindRenderer(b);
    // The unit and doc calls describe the field or op named just before them, so a new field must
    // go in after the previous one's doc.
    b.field("playOnAwake", &ParticleSystem::playOnAwake)
        .doc("starts emitting when the object wakes")
        .field("loop", &ParticleSystem::loop)
        .doc("starts a new cycle at the end of each one")
        .field("duration", &ParticleSystem::duration)
        .unit("seconds")
        .doc("length of one cycle; bursts fire at the start of each cycle")
        .field("burstCount", &ParticleSystem::burstCount)
        .doc("particles fired at once at the start of each cycle")
        .field("emissionRate", &ParticleSystem::emissionRate)
        .unit("particles per second")
        .doc("particles emitted while the system plays")
        .field("maxParticles", &ParticleSystem::maxParticles)
        .doc("most particles alive at one time")
        .field("startLifetime", &ParticleSystem::startLifetime)
        .unit("seconds")
        .doc("how long a new particle lives")
        .field("startSpeed", &ParticleSystem::startSpeed)
        .unit("metres per second")
        .doc("speed of a new particle along the shape's direction")
        .field("startSize", &ParticleSystem::startSize)
        .unit("metres")
        .doc("size of a new particle")
        .field("startColor", &ParticleSystem::startColor)
        .doc("colour of a new particle")
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .doc("times the world's gravity (0, -9.81, 0)")
        .field("shape", &ParticleSystem::shape)
        .doc("where particles start and which way they fly: Sphere or Cone")
        .field("radius", &ParticleSystem::radius)
        .unit("metres")
        .doc("sphere radius, or the cone's base radius")
        .field("angle", &ParticleSystem::angle)
        .unit("degrees")
        .doc("half angle of the cone; it opens along the object's +z")
        .op("Play", &ParticleSystem::play)
        .doc("starts emitting")
        .op("Stop", &ParticleSystem::stop)
        .doc("stops emitting; living particles go on until they die")
        .op("Clear", &ParticleSystem::clear)
        .doc("removes every living particle")
        .op("Emit", &ParticleSystem::emit)
        .doc("fires the given number of particles at once");
}

void ParticleSystem::awake() {
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // Calling play on a system that is still emitting does not restart its cycle. Once emission
    // has ended a new cycle begins, even while old particles are alive.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    cycleTime_ = 0;
    burstDone_ = false;
    emitDebt_ = 0;
}

void ParticleSystem::stop() {
    // isPlaying turns false at once here, unlike at the natural end of a cycle, which waits for
    // the last particle.
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::emit(int count) {
    // The limit is tested before each spawn and what exceeds it is dropped, not queued. A negative
    // maxParticles counts as 0.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(0, maxParticles); ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    Random& rnd = engine().random();
    Vec3 localPos, localDir;
    if (shape == ParticleShape::Sphere) {
        localDir = rnd.onUnitSphere();
        // The position lies along the flight direction, so every particle leaves straight away
        // from the centre.
        localPos = localDir * (radius * rnd.value());
    } else {
        // A point on the base disc, and a direction inside the cone around +z that leans out
        // as far as the point sits from the centre.
        Vec2 disc = rnd.insideUnitCircle();
        localPos = Vec3{disc.x, disc.y, 0} * radius;
        // The clamp stops short of 90 degrees, where the tangent grows without bound. At 25
        // degrees the spread is about 0.466.
        float spread = std::tan(clamp(angle, 0.0f, 89.0f) * kDeg2Rad);
        // A point within 0.0001 of the centre has no usable direction, so a second draw supplies
        // the lean.
        Vec2 lean = disc.sqrLength() > 1e-8f ? disc : rnd.insideUnitCircle();
        localDir = Vec3{lean.x * spread, lean.y * spread, 1}.normalized();
    }
    const Transform& t = transform();
    Particle p;
    // Converted to world space once, at birth: moving the object later does not drag living
    // particles along.
    p.position = t.transformPoint(localPos);
    p.velocity = t.transformDirection(localDir) * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.age = 0;
    // At least a millisecond, so a zero or negative setting still gives a particle a positive
    // lifetime.
    p.lifetime = std::max(1e-3f, startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0) dt = 0;
    const Vec3 gravity = Vec3{0, -9.81f, 0} * gravityModifier;
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so the move already uses the new speed. With dt = 0.02
        // and a modifier of 1, a resting particle gains -0.196 m/s and falls about 0.004 m.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Removing the dead before emitting frees their places under maxParticles. New particles are
    // first moved in the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // The first burst after play fires here; the bursts of later cycles fire where the cycle
        // wraps.
        if (!burstDone_) {
            emit(burstCount);
            burstDone_ = true;
        }
        // Carries fractions of a particle between steps. At 10 per second and dt = 0.016 each step
        // adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        emitDebt_ += std::max(0.0f, emissionRate) * dt;
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        emit(n);
        cycleTime_ += dt;
        if (cycleTime_ >= duration) {
            // A duration of 0 must not reach fmod, which would give NaN. Such a system ends after
            // its first step even with loop set.
            if (loop && duration > 0) {
                // The next cycle starts now, with its burst.
                cycleTime_ = std::fmod(cycleTime_, duration);
                emit(burstCount);
            } else {
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && playing_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
