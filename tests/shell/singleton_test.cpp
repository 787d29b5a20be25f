// The two singleton bases: registration on creation, and find-or-create with its log lines.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "shell/singleton.h"
#include "shell/singleton_pipe.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;
using shell_testing::ShellTest;

namespace {

// Exercises two ways of keeping a single component. The pipe base registers a component as it
// awakes, so an override of awake() has to call the base, as this one does before its own step.
// The other base works on demand: Instance(engine) takes a component already present or creates
// one on a persistent object. Its record belongs to the type and outlives scenes, which is why
// those tests do not share types.
struct PipeManager : SingletonPipe<PipeManager> {
    bool ownStep = false;
    void awake() override {
        SingletonPipe<PipeManager>::awake();
        ownStep = true;
    }
};

// Each Singleton test has its own T: once a T is destroyed, Instance() stays off for the run.
template <int N>
struct Offset : Singleton<Offset<N>> {};

// Asks for the instance while it is being created.
struct SelfAsking : Singleton<SelfAsking> {
    // Stays false if the instance is recorded only after creation has finished, since the nested
    // Instance() call in awake() would then not return this object.
    bool awakeSawItself = false;
    void awake() override { awakeSawItself = Instance(engine()) == this; }
};

const char* kTwoManagers = R"(
object "First" { PipeManager { } }
object "Second" { PipeManager { } }
)";

TEST_F(ShellTest, SingletonPipeKeepsTheFirstInstanceUntilItIsDestroyed) {
    // The registry is global to the process, so a repeated run of this test finds the class
    // already there. It has to be registered before the scene opens, because the scene text refers
    // to it by name.
    if (!engine::ClassRegistry::global().find("PipeManager")) engine::ClassRegistry::global().add<PipeManager>("PipeManager");
    start({{"Pipe", kTwoManagers}});
    engine::LogCapture log;
    open("Pipe");
    auto* first = engine->find("First")->getComponent<PipeManager>();
    auto* second = engine->find("Second")->getComponent<PipeManager>();
    // One line for two components: "First" registers silently and only "Second" is reported.
    EXPECT_EQ(log.count("[Singleton] Trying to instantiate a second instance of a singleton class"), 1);
    EXPECT_EQ(PipeManager::Instance(), first);
    EXPECT_TRUE(second->ownStep) << "the unregistered one stays alive and runs its own creation step";

    // Destroying the unregistered component must not clear the registration held by the other.
    engine->destroy(second);
    frames();
    EXPECT_EQ(PipeManager::Instance(), first);
    engine->destroy(first);
    frames();
    EXPECT_FALSE(PipeManager::IsInitialized());
    EXPECT_EQ(PipeManager::Instance(), nullptr);

    // Unlike the Singleton base, a destroyed instance does not block a successor. No frame runs
    // before the check, so registration happens within addComponent().
    engine->find("First")->addComponent<PipeManager>();  // a new one registers again
    EXPECT_TRUE(PipeManager::IsInitialized());
}

TEST_F(ShellTest, SingletonCreatesAPersistentObjectOnceAndReusesIt) {
    start({{"A", ""}, {"B", ""}});
    open("A");
    engine::LogCapture log;
    // Scene "A" is empty, so this call has to create the component.
    SelfAsking* made = SelfAsking::Instance(*engine);
    ASSERT_NE(made, nullptr);
    const std::string name = "(singleton) " + engine::ClassRegistry::global().of<SelfAsking>().name;
    EXPECT_EQ(made->gameObject().name(), name);
    EXPECT_TRUE(made->gameObject().persistent());
    EXPECT_TRUE(made->awakeSawItself) << "the new component's own hooks see the instance";
    EXPECT_TRUE(log.contains("is needed in the scene", engine::LogLevel::Info));

    // Leaves the scene in which the object was made. The same pointer and a count of one show that
    // it was carried over, not made again.
    engine->scenes().load("B");
    frames();
    EXPECT_EQ(SelfAsking::Instance(*engine), made);
    EXPECT_EQ(engine->findObjectsOfType<SelfAsking>().size(), 1u);
}

TEST_F(ShellTest, SingletonTakesTheSceneComponentAndWarnsAboutTwo) {
    start({{"A", ""}});
    open("A");
    engine::GameObject* one = engine->createObject("One");
    one->addComponent<Offset<1>>();
    {
        engine::LogCapture log;
        EXPECT_EQ(Offset<1>::Instance(*engine), one->getComponent<Offset<1>>());
        EXPECT_TRUE(log.contains("[Singleton] Using instance already created: One", engine::LogLevel::Info));
    }
    // Uses another type because Offset<1> already has its instance, and a second component would
    // then go unnoticed. With two present the error is logged, yet the first one added is still
    // returned.
    engine::GameObject* two = engine->createObject("Two");
    two->addComponent<Offset<2>>();
    two->addComponent<Offset<2>>();
    engine::LogCapture log;
    EXPECT_EQ(Offset<2>::Instance(*engine), two->getComponents<Offset<2>>()[0]);
    EXPECT_TRUE(
        log.contains("[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                     "Reopening the scene might fix it.",
                     engine::LogLevel::Error));
}

TEST_F(ShellTest, SingletonReturnsNoneOnceItsComponentWasDestroyedAlsoInLaterScenes) {
    start({{"A", ""}, {"B", ""}});
    open("A");
    engine->createObject("Scene offset")->addComponent<Offset<3>>();
    // This call makes the scene's component the recorded instance, so that losing it with the
    // scene is what turns Instance() off.
    ASSERT_NE(Offset<3>::Instance(*engine), nullptr);
    engine->scenes().load("B");  // ends the scene's component
    frames();
    const std::string warning = "[Singleton] Instance '" + engine::ClassRegistry::global().of<Offset<3>>().name +
                                "' already destroyed on application quit. Won't create again - returning null.";
    // Includes "A", where the component once lived, to show that the refusal is tied to the type
    // and not to the scene.
    for (const char* scene : {"B", "A"}) {
        open(scene);
        engine::LogCapture log;
        EXPECT_EQ(Offset<3>::Instance(*engine), nullptr) << scene;
        EXPECT_TRUE(log.contains(warning, engine::LogLevel::Warning)) << scene;
        EXPECT_TRUE(engine->findObjectsOfType<Offset<3>>().empty()) << "nothing is recreated";
    }
}

}  // namespace
