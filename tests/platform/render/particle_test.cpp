// Particles: bursts and rates, cycles, play/stop, the shapes, and repeatable runs.
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "tests/platform/render/render_fixture.h"

using namespace engine;
using render_test::RenderFixture;

namespace {

// Runs a ParticleSystem through engine frames and checks counts, positions and velocities. open()
// builds a scene from a string of component fields, seeds the engine's random generator and sets
// ps, so a test must call it before using ps. frames() then advances the game, and the expected
// numbers rest on 60 frames a second. The object stands at (0, 10, 0), and particle positions are
// compared in world space.
struct ParticleTest : RenderFixture {
    ParticleSystem* ps = nullptr;
    void open(const std::string& fields, std::uint64_t seed = 1) {
        openScene("object \"Fx\" {\n  position = (0, 10, 0)\n  ParticleSystem { " + fields + " }\n}\n");
        // Seeding follows loading, so the sequence starts from the seed whatever the opening of
        // the scene has drawn.
        engine->random().setSeed(seed);
        ps = component<ParticleSystem>("Fx");
        ASSERT_TRUE(ps);
    }
};

TEST_F(ParticleTest, BurstFiresOncePerCycleAndRateFillsIn) {
    open("duration = 1  loop = true  burstCount = 20  emissionRate = 30  startLifetime = 10");
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    frames(1);
    // At 30 a second, one frame earns 0.5 particle. The fraction is carried over, not rounded up.
    EXPECT_EQ(ps->particleCount(), 20) << "the burst, and half a particle of rate";
    frames(65);  // 1.1 s in all
    // In 66 frames the rate gives 33, and the bursts at 0 s and 1 s give 20 each, 73 in all. The
    // 10 s lifetime means none has died.
    EXPECT_NEAR(ps->particleCount(), 20 + 33 + 20, 1) << "a second burst when the next cycle starts";
}

TEST_F(ParticleTest, MaxParticlesCapsEmission) {
    open("burstCount = 500  maxParticles = 100  emissionRate = 0");
    frames(1);
    EXPECT_EQ(ps->particleCount(), 100);
}

TEST_F(ParticleTest, OneShotEndsWhenItsLastParticleDies) {
    open("loop = false  duration = 0.5  burstCount = 5  emissionRate = 0  startLifetime = 1");
    // 45 frames are 0.75 s, past the 0.5 s duration but within the 1 s lifetime: emission is over,
    // yet the system still counts as playing. The next 30 frames bring it to 1.25 s.
    frames(45);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_EQ(ps->particleCount(), 5);
    frames(30);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    ps->play();
    frames(1);
    EXPECT_EQ(ps->particleCount(), 5) << "play() starts a new cycle with its burst";
}

TEST_F(ParticleTest, StopKeepsLivingParticlesClearRemovesThem) {
    open("playOnAwake = false  emissionRate = 60  startLifetime = 5");
    frames(10);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->play();
    frames(10);
    int n = ps->particleCount();
    EXPECT_GT(n, 5);
    ps->stop();
    EXPECT_FALSE(ps->isPlaying());
    // Ten more frames are far less than the 5 s lifetime, so an unchanged count means nothing was
    // added and nothing expired.
    frames(10);
    EXPECT_EQ(ps->particleCount(), n);
    ps->clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Emit adds particles at once, even while the system is stopped.
    EXPECT_TRUE(callOperation(*ps, "Emit", 3));
    EXPECT_EQ(ps->particleCount(), 3);
}

TEST_F(ParticleTest, GravityPullsAndSpeedPushesFromTheShape) {
    open("burstCount = 50  emissionRate = 0  startSpeed = 0  gravityModifier = 1  shape = Sphere  radius = 0.5");
    frames(1);
    for (const auto& p : ps->particles()) EXPECT_LE(distance(p.position, {0, 10, 0}), 0.5f + 1e-3f);
    frames(59);
    // Start speed is 0, so all velocity comes from gravity. A particle gets no pull in the frame
    // that emits it, so 60 frames make 59 steps, about -9.65.
    for (const auto& p : ps->particles()) EXPECT_NEAR(p.velocity.y, -9.81f * 59 / 60.0f, 0.01f);
}

TEST_F(ParticleTest, ConeOpensAlongTheObjectsForwardWithinItsAngle) {
    open("burstCount = 200  emissionRate = 0  startSpeed = 2  shape = Cone  angle = 30  radius = 0");
    frames(1);
    ASSERT_EQ(ps->particleCount(), 200);
    for (const auto& p : ps->particles()) {
        float cosAngle = dot(p.velocity.normalized(), Vec3::forward());
        // A smaller angle has a larger cosine, so staying within 30 degrees means at least 0.866.
        EXPECT_GE(cosAngle, std::cos(30 * kDeg2Rad) - 1e-3f);
        EXPECT_NEAR(p.velocity.length(), 2, 1e-3f);
    }
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    auto run = [&](std::uint64_t seed) {
        open("burstCount = 30  emissionRate = 10  shape = Sphere", seed);
        frames(20);
        std::vector<Vec3> out;
        for (const auto& p : ps->particles()) out.push_back(p.position);
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // Positions are compared exactly, without a tolerance: the same seed must repeat the run to
    // the last bit.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
