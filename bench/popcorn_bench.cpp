// Popcorn figures, headless at 60 frames per second:
// - the bot's winning pour of the largest level (PC5): median and 99th-percentile frame;
// - a 30-second stress pour, one piece per frame (about 1,800), into the stress bin: median and
//   99th-percentile frame, and our physics step against a raw Bullet world that is given the
//   same static shapes and the same pieces at the same steps (the ratio is our overhead); then
//   the same once the pile has fallen asleep.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "games/popcorn/shape.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/popcorn/pour_bot.h"

namespace {

using Clock = std::chrono::steady_clock;
using popcorn_test::PourBot;

constexpr int kPourFrames = 30 * 60;
constexpr int kMaxSettleFrames = 30 * 60;
constexpr int kRestFrames = 200;

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double p99(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, v.size() * 99 / 100)];
}

// ---- the winning pour ----

void BM_PopcornWinningPourPC5(benchmark::State& state) {
    std::vector<double> frames;
    int pieces = 0;
    bool won = false;
    for (auto _ : state) {
        frames.clear();
        app::GameSession session(popcorn_test::levelOptions("PC5"));
        if (!session.open()) {
            state.SkipWithError("PC5 does not open");
            return;
        }
        PourBot bot(session);
        bot.timeFrames(&frames);
        won = bot.pourToWin(kPourFrames);
        pieces = static_cast<int>(session.engine().findObjectsOfType<engine::Rigidbody>().size());
    }
    if (!won) state.SkipWithError("the bot did not win PC5");
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["pieces"] = pieces;
    state.counters["median_ms"] = median(frames);
    state.counters["p99_ms"] = p99(frames);
}
BENCHMARK(BM_PopcornWinningPourPC5)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the stress pour ----

// Times the physics world's steps: one instance just before the world (order 100) starts the
// clock, one just after stops it.
class StepClock final : public engine::Subsystem {
public:
    StepClock(StepClock* start, std::vector<double>* steps) : start_(start), steps_(steps) {}
    void fixedStep(engine::Engine&, float) override {
        if (!start_) {
            startedAt = Clock::now();
            return;
        }
        steps_->push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_->startedAt).count());
    }
    Clock::time_point startedAt;

private:
    StepClock* start_;
    std::vector<double>* steps_;
};

struct Spawn {
    int step;  // the physics step that first moves it
    engine::Vec3 position;
};

float dampingOf(float perSecond) { return perSecond > 0 ? 1.0f - std::exp(-perSecond) : 0.0f; }
btVector3 bt(const engine::Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion bt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }

// The stress scene on Bullet alone: its static colliders and triggers as they stand in the
// scene, and a sphere for each piece, set up as our world sets up its bodies.
class RawWorld {
public:
    RawWorld(engine::Engine& engine, const engine::GameObject& pieceTemplate)
        : dispatcher_(&config_),
          broadphase_(btVector3(-1e4f, -1e4f, -1e4f), btVector3(1e4f, 1e4f, 1e4f), 32768),
          world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        // Bullet's surface-combining rules and contact threshold are process-wide: our world,
        // opened first, has set them for both.
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.setForceUpdateAllAabbs(false);
        for (auto* box : engine.findObjectsOfType<engine::BoxCollider>()) {
            if (box->attachedRigidbody()) continue;
            const engine::Transform& t = box->transform();
            const engine::Vec3 s = t.lossyScale();
            const engine::Vec3 size = box->size;
            btVector3 half(std::fabs(size.x * s.x) / 2, std::fabs(size.y * s.y) / 2, std::fabs(size.z * s.z) / 2);
            auto shape = std::make_unique<btBoxShape>(half);
            shape->setMargin(std::min(0.04f, std::min({half.x(), half.y(), half.z()}) * 0.1f));
            addStatic(std::move(shape), btTransform(bt(t.rotation()), bt(t.transformPoint(box->center))), *box);
        }
        const auto* sphere = pieceTemplate.getComponent<engine::SphereCollider>();
        const auto* body = pieceTemplate.getComponent<engine::Rigidbody>();
        const engine::Vec3 s = pieceTemplate.transform().lossyScale();
        radius_ = sphere->radius * std::max(s.x, std::max(s.y, s.z));
        mass_ = body->mass;
        linearDamping_ = dampingOf(body->drag);
        angularDamping_ = dampingOf(body->angularDrag);
        sleepLinear_ = body->sleepThreshold >= 0 ? body->sleepThreshold : engine::PhysicsWorld::kDefaultSleepLinear;
        sleepAngular_ = sleepLinear_ * (engine::PhysicsWorld::kDefaultSleepAngular / engine::PhysicsWorld::kDefaultSleepLinear);
        friction_ = sphere->friction;
        bounciness_ = sphere->bounciness;
        rollingFriction_ = sphere->rollingFriction;
    }
    ~RawWorld() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }
    void addPiece(const engine::Vec3& at) {
        auto shape = std::make_unique<btSphereShape>(radius_);
        btVector3 inertia;
        shape->calculateLocalInertia(mass_, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape.get(), inertia);
        info.m_additionalDamping = true;
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(at)));
        body->setFriction(friction_);
        body->setRestitution(bounciness_);
        body->setRollingFriction(rollingFriction_);
        body->setSpinningFriction(rollingFriction_);
        body->setDamping(linearDamping_, angularDamping_);
        body->setSleepingThresholds(sleepLinear_, sleepAngular_);
        world_.addRigidBody(body.get());
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::move(body));
    }
    double timedStep(float dt) {
        const auto started = Clock::now();
        world_.stepSimulation(dt, 0, dt);
        return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    }
    bool allAsleep() const {
        return std::all_of(bodies_.begin(), bodies_.end(),
                           [](const auto& b) { return b->getActivationState() == ISLAND_SLEEPING; });
    }

private:
    void addStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose, const engine::Collider& from) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (from.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        o->setWorldTransform(pose);
        o->setFriction(from.friction);
        o->setRestitution(from.bounciness);
        o->setRollingFriction(from.rollingFriction);
        o->setSpinningFriction(from.rollingFriction);
        o->forceActivationState(ISLAND_SLEEPING);
        world_.addCollisionObject(o.get());
        shapes_.push_back(std::move(shape));
        statics_.push_back(std::move(o));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    bt32BitAxisSweep3 broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    float radius_ = 0, mass_ = 1, linearDamping_ = 0, angularDamping_ = 0, sleepLinear_ = 0, sleepAngular_ = 0;
    float friction_ = 0, bounciness_ = 0, rollingFriction_ = 0;
};

struct StressFigures {
    std::vector<double> pourFrames, pourSteps, rawPourSteps;
    std::vector<double> restFrames, restSteps, rawRestSteps;
    double asleepAfterSeconds = -1, rawAsleepAfterSeconds = -1;
    int pieces = 0;
};

// Pours one piece a frame (30 s for 1,800), waits for the pile to sleep, then runs frames of the
// sleeping pile. The raw world takes each of its steps right after ours, so a busy machine slows
// both alike.
StressFigures stressPour(int pourFrames) {
    StressFigures f;
    // A level first (the start-up scene would move on to the menu), then the stress scene.
    app::GameSession session(popcorn_test::levelOptions("PC1"));
    if (!session.open()) return f;
    engine::Engine& engine = session.engine();
    auto list = engine.scenes().buildList();
    list.push_back({static_cast<int>(list.size()), "PopcornStress", "scenes/popcorn/PopcornStress.scene"});
    engine.scenes().setBuildList(list);
    if (!engine.scenes().openNow("PopcornStress")) return f;

    std::vector<double> steps;
    StepClock start(nullptr, nullptr), stop(&start, &steps);
    engine.addSubsystem(&start, engine::PhysicsWorld::kOrder - 1);
    engine.addSubsystem(&stop, engine::PhysicsWorld::kOrder + 1);
    engine::GameObject& bin = engine.findObjectOfType<games::popcorn::Shape>()->gameObject();
    std::unique_ptr<RawWorld> raw;
    std::vector<Spawn> spawns;
    const size_t walls = bin.children().size();  // the pieces come after the bin's own parts
    size_t known = walls, added = 0;
    std::vector<double> rawSteps;

    // One frame of ours, then the raw world's steps for the steps ours took.
    auto frame = [&](std::vector<double>* frames) {
        const size_t before = steps.size();
        const auto started = Clock::now();
        session.step();
        if (frames) frames->push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        if (!raw && bin.children().size() > walls) raw = std::make_unique<RawWorld>(engine, *bin.children()[walls]);
        for (size_t s = before; raw && s < steps.size(); ++s) {
            // Adding a body is part of the step's work on both sides: ours adds new pieces to
            // Bullet as its step begins.
            const auto addingFrom = Clock::now();
            for (; added < spawns.size() && spawns[added].step <= static_cast<int>(s); ++added)
                raw->addPiece(spawns[added].position);
            const double adding = std::chrono::duration<double, std::milli>(Clock::now() - addingFrom).count();
            rawSteps.push_back(adding + raw->timedStep(0.02f));
        }
        // Pieces made this frame move from the next physics step on. They sleep as Bullet's do
        // (by whole piles), so that both worlds do the same work.
        for (; known < bin.children().size(); ++known) {
            spawns.push_back({static_cast<int>(steps.size()), bin.children()[known]->transform().position()});
            if (auto* body = bin.children()[known]->getComponent<engine::Rigidbody>()) body->setRestsOnPile(false);
        }
    };
    auto asleep = [&] {
        for (auto* rb : engine.findObjectsOfType<engine::Rigidbody>())
            if (!rb->isSleeping()) return false;
        return true;
    };

    PourBot bot(session);
    bot.press();
    for (int i = 0; i < pourFrames; ++i) frame(&f.pourFrames);
    bot.release();
    f.pourSteps = steps;
    f.rawPourSteps = rawSteps;
    const size_t lastPourStep = steps.size(), rawLastPourStep = rawSteps.size();
    for (int i = 0; i < kMaxSettleFrames && !(asleep() && raw->allAsleep()); ++i) {
        const bool oursAwake = !asleep(), rawAwake = !raw->allAsleep();
        frame(nullptr);
        if (oursAwake && asleep()) f.asleepAfterSeconds = static_cast<double>(steps.size() - lastPourStep) * 0.02;
        if (rawAwake && raw->allAsleep()) f.rawAsleepAfterSeconds = static_cast<double>(rawSteps.size() - rawLastPourStep) * 0.02;
    }
    const size_t restFrom = steps.size(), rawRestFrom = rawSteps.size();
    for (int i = 0; i < kRestFrames; ++i) frame(&f.restFrames);
    f.restSteps.assign(steps.begin() + static_cast<std::ptrdiff_t>(restFrom), steps.end());
    f.rawRestSteps.assign(rawSteps.begin() + static_cast<std::ptrdiff_t>(rawRestFrom), rawSteps.end());
    f.pieces = static_cast<int>(spawns.size());
    engine.removeSubsystem(&start);
    engine.removeSubsystem(&stop);
    return f;
}

void BM_PopcornStressPour(benchmark::State& state) {
    StressFigures f;
    for (auto _ : state) f = stressPour(static_cast<int>(state.range(0)));
    if (f.pourFrames.empty()) {
        state.SkipWithError("the stress scene does not open");
        return;
    }
    auto ratio = [](const std::vector<double>& ours, const std::vector<double>& raw) {
        return median(raw) > 0 ? median(ours) / median(raw) : 0;
    };
    state.counters["pieces"] = f.pieces;
    state.counters["pour_frame_median_ms"] = median(f.pourFrames);
    state.counters["pour_frame_p99_ms"] = p99(f.pourFrames);
    state.counters["pour_step_ms"] = median(f.pourSteps);
    state.counters["pour_step_raw_ms"] = median(f.rawPourSteps);
    state.counters["pour_step_ratio"] = ratio(f.pourSteps, f.rawPourSteps);
    // The largest pile: the last tenth of the pour.
    const auto lastTenth = [](const std::vector<double>& v) {
        return std::vector<double>(v.end() - static_cast<std::ptrdiff_t>(v.size() / 10), v.end());
    };
    state.counters["pour_end_step_ratio"] = ratio(lastTenth(f.pourSteps), lastTenth(f.rawPourSteps));
    state.counters["asleep_after_s"] = f.asleepAfterSeconds;
    state.counters["raw_asleep_after_s"] = f.rawAsleepAfterSeconds;
    state.counters["rest_frame_median_ms"] = median(f.restFrames);
    state.counters["rest_step_ms"] = median(f.restSteps);
    state.counters["rest_step_raw_ms"] = median(f.rawRestSteps);
    state.counters["rest_step_ratio"] = ratio(f.restSteps, f.rawRestSteps);
}
BENCHMARK(BM_PopcornStressPour)->Arg(200)->Arg(800)->Arg(kPourFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- a player who keeps pouring ----

// Every level for 10 s with the pointer held 100 of every 120 frames, whatever the level does
// meanwhile (the pile grows past the marks, pieces reach the ground).
void BM_PopcornHeldPour(benchmark::State& state) {
    static const char* const kLevels[] = {"PC1", "PC2", "PC3", "PC4", "PC5"};
    const char* level = kLevels[state.range(0)];
    std::vector<double> frames, steps;
    int pieces = 0;
    for (auto _ : state) {
        frames.clear();
        steps.clear();
        app::GameSession session(popcorn_test::levelOptions(level));
        if (!session.open()) {
            state.SkipWithError("the level does not open");
            return;
        }
        StepClock start(nullptr, nullptr), stop(&start, &steps);
        session.engine().addSubsystem(&start, engine::PhysicsWorld::kOrder - 1);
        session.engine().addSubsystem(&stop, engine::PhysicsWorld::kOrder + 1);
        PourBot bot(session);
        bot.timeFrames(&frames);
        for (int f = 0; f < 10 * 60; ++f) {
            if (f % 120 < 100) bot.press();
            else bot.release();
            bot.step();
        }
        pieces = static_cast<int>(session.engine().findObjectsOfType<engine::Rigidbody>().size());
        session.engine().removeSubsystem(&start);
        session.engine().removeSubsystem(&stop);
    }
    state.SetLabel(level);
    state.counters["pieces"] = pieces;
    state.counters["step_median_ms"] = median(steps);  // of it, the physics step
    state.counters["median_ms"] = median(frames);
    state.counters["p99_ms"] = p99(frames);
}
BENCHMARK(BM_PopcornHeldPour)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
