/*
 * Gives each physics test a fresh engine with input and physics, and a log of the events an object
 * hears. A test fills the world through the object helpers or from scene text, advances it with
 * steps, then reads transforms, rays or log lines. Component classes must be registered before a
 * scene names them, so SetUp does that first. The engine owns what the raw pointers refer to, so
 * they hold until SetUp runs again or the test ends.
 */
#pragma once
// An engine with input and physics over a throw-away content folder, a component that records
// the events it hears, and helpers to build small worlds in code or from scene text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "tests/support/temp_content.h"

namespace physics_test {

using namespace engine;

// Writes "<event> <other object>" lines, e.g. "triggerEnter Zone", "collisionExit Floor", "down".
class EventLog : public Component {
public:
    std::vector<std::string> lines;
    // Set by enter and stay but not by exit, so after an exit it still describes the last step of
    // touching.
    Collision lastCollision;
    static void bind(ClassBinder<EventLog>&) {}
    void onTriggerEnter(Collider& c) override { add("triggerEnter", c); }
    void onTriggerStay(Collider& c) override { add("triggerStay", c); }
    void onTriggerExit(Collider& c) override { add("triggerExit", c); }
    void onCollisionEnter(const Collision& c) override {
        add("collisionEnter", *c.collider);
        lastCollision = c;
    }
    void onCollisionStay(const Collision& c) override {
        add("collisionStay", *c.collider);
        lastCollision = c;
    }
    void onCollisionExit(const Collision& c) override { add("collisionExit", *c.collider); }
    void onPointerDown() override { lines.push_back("down"); }
    void onPointerDrag() override { lines.push_back("drag"); }
    void onPointerUp() override { lines.push_back("up"); }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }

private:
    // Uses the name of the collider's own object, so for a compound body it is the part's name,
    // not the body's.
    void add(const char* what, const Collider& other) { lines.push_back(std::string(what) + " " + other.gameObject().name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // 50 steps make one second, the measure behind the step counts in the tests.
    static constexpr float kStep = 0.02f;  // one frame is one fixed step

    void SetUp() override {
        registerPhysicsComponents();
        // The registry is shared by the whole process, while SetUp runs for each test.
        if (!ClassRegistry::global().find("EventLog")) ClassRegistry::global().add<EventLog>("EventLog");
        EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<Engine>(config);
        input = &engine->addService(std::make_unique<Input>());
        engine->addSubsystem(input, 0);
        installPhysics(*engine);
        world = PhysicsWorld::of(*engine);
    }

    void openScene(const std::string& text) {
        // The names are fixed, so each call overwrites the scene before it.
        content.write("test.scene", text);
        content.write("build.list", "Test = test.scene\n");
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
        ASSERT_TRUE(engine->scenes().openNow("Test"));
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine->frame(kStep);
    }

    GameObject* object(const std::string& name, const Vec3& position, GameObject* parent = nullptr) {
        GameObject* o = engine->createObject(name, parent);
        // A world position set after parenting: a child given y = 2 under a parent at y = 2 gets
        // local y 0.
        o->transform().setPosition(position);
        return o;
    }

    BoxCollider* box(const std::string& name, const Vec3& position, const Vec3& size, GameObject* parent = nullptr) {
        auto* c = object(name, position, parent)->addComponent<BoxCollider>();
        c->size = size;
        return c;
    }

    Rigidbody* ball(const std::string& name, const Vec3& position, float radius = 0.5f) {
        GameObject* o = object(name, position);
        o->addComponent<SphereCollider>()->radius = radius;
        return o->addComponent<Rigidbody>();
    }

    // Declared before the engine, so it is destroyed after it and the folder outlasts its user.
    testing_support::TempContent content;
    std::unique_ptr<Engine> engine;
    Input* input = nullptr;
    PhysicsWorld* world = nullptr;
};

}  // namespace physics_test
