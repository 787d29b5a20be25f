// Physics figures: 2,000 small spheres poured into an open box, stepped by our world and by a
// Bullet world built here directly with the same bodies and settings (the ratio is our overhead);
// and 1,000 ray casts into 500 colliders.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

using namespace engine;

namespace {

// Poured as kSpheres / kPerBatch = 20 batches. The division is an integer one, so a count that is
// not a multiple of kPerBatch loses its remainder.
constexpr int kSpheres = 2000;
constexpr int kPerBatch = 100;     // one 10 x 10 layer
constexpr int kStepsPerBatch = 5;  // a layer every 0.1 s: the last one 1.9 s in
constexpr float kRadius = 0.05f;
constexpr float kDt = 0.02f;
constexpr int kFallingSteps = 150;     // pouring, and one more second of settling
constexpr int kMaxSettleSteps = 1500;  // 30 s after the last piece
constexpr int kRestSteps = 200;
constexpr float kInner = 1.6f;  // inside width of the box
constexpr float kWallHeight = 1.5f;

struct Box {
    Vec3 center, size;
};
// The floor's top face lies at y = 0. Each wall's inner face is at 0.8 from the centre: 0.9 less
// half of its 0.2 thickness. The two z walls are 0.4 longer, which closes the corners.
const Box kBoxParts[] = {
    {{0, -0.1f, 0}, {kInner + 0.4f, 0.2f, kInner + 0.4f}},
    {{-(kInner + 0.2f) / 2, kWallHeight / 2, 0}, {0.2f, kWallHeight, kInner}},
    {{(kInner + 0.2f) / 2, kWallHeight / 2, 0}, {0.2f, kWallHeight, kInner}},
    {{0, kWallHeight / 2, -(kInner + 0.2f) / 2}, {kInner + 0.4f, kWallHeight, 0.2f}},
    {{0, kWallHeight / 2, (kInner + 0.2f) / 2}, {kInner + 0.4f, kWallHeight, 0.2f}},
};

// Where the spheres of a batch start: a 10 x 10 layer with a little jitter, the same for both worlds.
std::vector<Vec3> batchPositions(int batch) {
    // Seeded from the batch number alone, so both worlds get identical positions whichever asks
    // first.
    std::mt19937 random(static_cast<unsigned>(batch) + 1);
    std::uniform_real_distribution<float> jitter(-0.01f, 0.01f);
    std::vector<Vec3> out;
    // Column i % 10, row i / 10. Centres run from -0.585 to 0.585, inside the walls at 0.8. Jitter
    // can bring neighbours as close as 0.13 - 0.02 = 0.11, still more than the 0.1 diameter, so no
    // two spheres of a layer start overlapping.
    for (int i = 0; i < kPerBatch; ++i)
        out.push_back({(static_cast<float>(i % 10) - 4.5f) * 0.13f + jitter(random), 2.0f + jitter(random),
                       (static_cast<float>(i / 10) - 4.5f) * 0.13f + jitter(random)});
    return out;
}

// Takes a copy, so sorting leaves the caller's samples in time order. An even count gives the
// upper middle value: index 75 of 150.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// asleepAfterSeconds counts from the last batch; -1 means the pile was not seen asleep.
struct PileFigures {
    double fallingMs = 0, restMs = 0, asleepAfterSeconds = -1;
};

// One world of the comparison.
class Pile {
public:
    virtual ~Pile() = default;
    virtual void addBatch(int batch) = 0;
    virtual void step() = 0;
    virtual bool allAsleep() const = 0;
};

// Pours both worlds side by side in blocks of steps (each world in turn), timing every step, so
// that both see the same machine while each runs as warm as it would alone.
constexpr int kBlock = 10;

// Each world passes through three phases on its own: falling samples, an unrecorded wait for
// sleep, then rest samples. Both outputs must come in with asleepAfterSeconds at -1, because a
// value of zero or more reads as already asleep and skips the wait.
void pourAndSettle(Pile& ours, Pile& raw, PileFigures& oursOut, PileFigures& rawOut) {
    using Clock = std::chrono::steady_clock;
    struct Run {
        Pile& pile;
        PileFigures& out;
        std::vector<double> falling, rest;
    };
    Run runs[] = {{ours, oursOut, {}, {}}, {raw, rawOut, {}, {}}};
    const int lastBatchStep = (kSpheres / kPerBatch - 1) * kStepsPerBatch;
    const int settleEnd = lastBatchStep + kMaxSettleSteps;
    auto stepOnce = [&](Run& r, int s) {
        // Batches fall due at steps 0, 5, ... 95; at step 100 the index would be 20 and nothing is
        // added. The call comes before the clock starts, so its cost stays out of the sample.
        if (s % kStepsPerBatch == 0 && s / kStepsPerBatch < kSpheres / kPerBatch) r.pile.addBatch(s / kStepsPerBatch);
        auto t0 = Clock::now();
        r.pile.step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (s < kFallingSteps) {
            r.falling.push_back(ms);
        } else if (r.out.asleepAfterSeconds < 0 && s < settleEnd) {
            // Sleep first seen after step 194 gives (194 + 1 - 95) * 0.02 = 2 s. Checks start at
            // step 150, so the smallest possible figure is 1.12 s. A pile still awake at settleEnd
            // keeps -1 and is sampled as rest all the same.
            if (r.pile.allAsleep()) r.out.asleepAfterSeconds = (s + 1 - lastBatchStep) * kDt;
        } else if (static_cast<int>(r.rest.size()) < kRestSteps) {
            r.rest.push_back(ms);
        }
    };
    // The bound leaves room for the slowest case: waiting up to step 1595, then 200 rest samples.
    for (int block = 0; block * kBlock < settleEnd + kRestSteps; ++block) {
        bool done = true;
        for (Run& r : runs) {
            for (int k = 0; k < kBlock; ++k) stepOnce(r, block * kBlock + k);
            // The world that finishes first goes on being stepped, with its samples dropped, until
            // the other has its rest figures too.
            done = done && static_cast<int>(r.rest.size()) == kRestSteps;
        }
        if (done) break;
    }
    for (Run& r : runs) {
        r.out.fallingMs = median(r.falling);
        r.out.restMs = median(r.rest);
    }
}

class OursPile final : public Pile {
public:
    OursPile() {
        installPhysics(engine_);
        world_ = PhysicsWorld::of(engine_);
        for (const Box& b : kBoxParts) {
            GameObject* o = engine_.createObject("Wall");
            o->transform().setPosition(b.center);
            o->addComponent<BoxCollider>()->size = b.size;
        }
    }
    void addBatch(int batch) override {
        for (const Vec3& p : batchPositions(batch)) {
            GameObject* o = engine_.createObject("Sphere");
            o->transform().setPosition(p);
            o->addComponent<SphereCollider>()->radius = kRadius;
            // Only spheres are listed here, so allAsleep does not ask about the walls.
            bodies_.push_back(o->addComponent<Rigidbody>());
        }
    }
    // Steps the physics world directly instead of running an engine frame, so no other subsystem's
    // work is timed.
    void step() override { world_->fixedStep(engine_, kDt); }
    bool allAsleep() const override {
        return std::all_of(bodies_.begin(), bodies_.end(), [](Rigidbody* rb) { return rb->isSleeping(); });
    }

private:
    Engine engine_;
    PhysicsWorld* world_ = nullptr;
    std::vector<Rigidbody*> bodies_;
};

// The same world on Bullet alone, set up as our world sets up its bodies (Bullet's rules for
// combining two surfaces are process-wide, and our world has already set them).
class RawPile final : public Pile {
public:
    RawPile()
        : dispatcher_(&config_),
          broadphase_(btVector3(-1e4f, -1e4f, -1e4f), btVector3(1e4f, 1e4f, 1e4f), 32768),
          world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounding boxes of active objects only, which spares the sleeping
        // walls and, later, the sleeping pile.
        world_.setForceUpdateAllAabbs(false);
        for (const Box& b : kBoxParts) {
            btVector3 half(b.size.x / 2, b.size.y / 2, b.size.z / 2);
            auto shape = std::make_unique<btBoxShape>(half);
            // A tenth of the thinnest half extent, at most 0.04. Every part here is 0.2 thick, so
            // the margin is 0.01.
            shape->setMargin(std::min(0.04f, std::min({half.x(), half.y(), half.z()}) * 0.1f));
            auto wall = std::make_unique<btCollisionObject>();
            wall->setCollisionShape(shape.get());
            wall->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            wall->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.center.x, b.center.y, b.center.z)));
            setMaterial(*wall);
            wall->forceActivationState(ISLAND_SLEEPING);
            // Shape and pose must be set by now, since Bullet computes the bounding box on adding
            // and the sleeping wall is not refreshed afterwards.
            world_.addCollisionObject(wall.get());
            shapes_.push_back(std::move(shape));
            walls_.push_back(std::move(wall));
        }
    }
    // The world holds plain pointers, and the bodies and walls are destroyed before it as members.
    // They must be taken out first, or its destructor would walk freed objects.
    ~RawPile() override {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& w : walls_) world_.removeCollisionObject(w.get());
    }
    void addBatch(int batch) override {
        for (const Vec3& p : batchPositions(batch)) {
            auto shape = std::make_unique<btSphereShape>(kRadius);
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            // Mass 1 and no motion state, so the start pose is written straight into the body
            // below.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get(), inertia);
            info.m_additionalDamping = true;
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            setMaterial(*body);
            // Bullet's damping is the fraction of velocity lost per second; 1 - exp(-0.05), about
            // 0.049, is a decay rate of 0.05 per second.
            body->setDamping(0, 1 - std::exp(-0.05f));
            body->setSleepingThresholds(PhysicsWorld::kDefaultSleepLinear, PhysicsWorld::kDefaultSleepAngular);
            world_.addRigidBody(body.get());
            shapes_.push_back(std::move(shape));
            bodies_.push_back(std::move(body));
        }
    }
    // With zero substeps allowed Bullet advances exactly once by kDt, without carrying over time
    // or interpolating.
    void step() override { world_.stepSimulation(kDt, 0, kDt); }
    bool allAsleep() const override {
        return std::all_of(bodies_.begin(), bodies_.end(),
                           [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
    }

private:
    // OursPile sets no surface values, so a change to the collider defaults has to be repeated
    // here to keep the worlds comparable.
    static void setMaterial(btCollisionObject& o) {
        o.setFriction(0.6f);
        o.setRestitution(0);
        o.setRollingFriction(0.1f);
        o.setSpinningFriction(0.1f);
    }
    // Declaration order matters from here on: the world uses the four members above it, and the
    // shapes must outlive the walls and bodies that point to them.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    bt32BitAxisSweep3 broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> walls_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// Pours the pile in both worlds; figures are per physics step (median), ours against Bullet's.
void BM_SpherePile(benchmark::State& state) {
    PileFigures ours, raw;
    for (auto _ : state) {
        OursPile oursPile;  // first: it sets Bullet's process-wide surface rules
        RawPile rawPile;
        pourAndSettle(oursPile, rawPile, ours, raw);
    }
    state.counters["fall_ms"] = ours.fallingMs;
    state.counters["fall_raw_ms"] = raw.fallingMs;
    state.counters["fall_ratio"] = raw.fallingMs > 0 ? ours.fallingMs / raw.fallingMs : 0;
    state.counters["rest_ms"] = ours.restMs;
    state.counters["rest_raw_ms"] = raw.restMs;
    state.counters["rest_ratio"] = raw.restMs > 0 ? ours.restMs / raw.restMs : 0;
    state.counters["asleep_s"] = ours.asleepAfterSeconds;
    state.counters["asleep_raw_s"] = raw.asleepAfterSeconds;
}
// One iteration, as the figures start at -1 outside the loop. The time the library reports covers
// building and pouring; the results are in the counters.
BENCHMARK(BM_SpherePile)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1,000 ray casts (random origins and directions, 50 m long) into 500 static boxes and spheres.
void BM_ThousandRaycasts(benchmark::State& state) {
    Engine engine;
    installPhysics(engine);
    PhysicsWorld& world = *PhysicsWorld::of(engine);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-10, 10), size(0.2f, 1.5f), unit(-1, 1);
    for (int i = 0; i < 500; ++i) {
        GameObject* o = engine.createObject("Thing");
        o->transform().setPosition({place(random), place(random), place(random)});
        // Odd indices become boxes and even ones spheres, 250 of each, with sphere radii from 0.1
        // to 0.75.
        if (i % 2) o->addComponent<BoxCollider>()->size = {size(random), size(random), size(random)};
        else o->addComponent<SphereCollider>()->radius = size(random) * 0.5f;
    }
    struct RayCase {
        Vec3 origin, direction;
    };
    std::vector<RayCase> rays;
    for (int i = 0; i < 1000; ++i)
        rays.push_back({{place(random), place(random), place(random)}, {unit(random), unit(random), unit(random)}});
    // No physics step runs in this benchmark, so the positions set above are brought into the
    // world here, before the first ray.
    world.syncTransforms();
    int hits = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter shows the hits of one pass and not a sum that grows
        // with the iterations.
        hits = 0;
        RaycastHit hit;
        for (const RayCase& r : rays) hits += world.raycast(r.origin, r.direction, 50, hit);
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = hits;
}
// An iteration is 1,000 rays, so a reading in milliseconds is also the microseconds per ray.
BENCHMARK(BM_ThousandRaycasts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
