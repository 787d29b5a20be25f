// Hook order, delayed calls, time scale and sequences of the frame loop.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace engine;

namespace {

// Shared by the recorders of a test, so events of several components end up in one list in the
// order they happened. SetUp clears it, as it outlives each test.
std::vector<std::string> g_events;

// Turns the hooks, operations and sequence steps it receives into text, so a test can compare a
// whole run with one expected list.
class Recorder : public Component {
public:
    // Read each time an event is logged, so renaming a recorder affects later events only. Awake
    // and enable run inside addComponent and usually still show "r".
    std::string label = "r";
    // Makes the names usable from strings. invoke, callOperation and startSequence by name find
    // only what is bound here.
    static void bind(ClassBinder<Recorder>& b) {
        b.field("label", &Recorder::label);
        b.op("Ping", &Recorder::Ping);
        b.op("Echo", &Recorder::Echo);
        b.sequence("Steps", &Recorder::Steps);
    }
    void awake() override { g_events.push_back(label + ".awake"); }
    void onEnable() override { g_events.push_back(label + ".enable"); }
    void start() override { g_events.push_back(label + ".start"); }
    void update() override { g_events.push_back(label + ".update"); }
    void lateUpdate() override { g_events.push_back(label + ".late"); }
    void onDisable() override { g_events.push_back(label + ".disable"); }
    void onDestroy() override { g_events.push_back(label + ".destroy"); }
    // The frame number is part of the event, so tests can check when a delayed call ran and not
    // only that it did.
    void Ping() { g_events.push_back(label + ".ping@" + std::to_string(engine().time().frameCount)); }
    void Echo(int v) { g_events.push_back(label + ".echo" + std::to_string(v)); }
    // Has one wait of each kind, by game time and by frame, with an event after each. s1 and s2
    // carry the frame in which they resumed.
    Sequence Steps() {
        g_events.push_back(label + ".s0");
        co_await Seconds(0.05f);
        g_events.push_back(label + ".s1@" + std::to_string(engine().time().frameCount));
        co_await NextFrame{};
        g_events.push_back(label + ".s2@" + std::to_string(engine().time().frameCount));
    }
};

// Creates another recorder during its own update.
class Spawner : public Component {
public:
    void update() override {
        if (done) return;
        done = true;
        GameObject* o = engine().createObject("late");
        o->addComponent<Recorder>()->label = "late";  // awake/enable already ran with the old label
        g_events.push_back("spawned");
    }
    // Limits it to a single spawn; without it each update would create another object.
    bool done = false;
};

struct LifecycleTest : ::testing::Test {
    void SetUp() override {
        g_events.clear();
        // The registry is global and keeps its classes between tests, while SetUp runs for each of
        // them, so the class is added only the first time.
        if (!ClassRegistry::global().find("Recorder")) ClassRegistry::global().add<Recorder>("Recorder");
    }
    Engine engine;
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.frame(1.0f / 60.0f);
    }
    // Returns the events so far and leaves the list empty, so each check sees only what happened
    // since the last one.
    std::vector<std::string> take() { return std::exchange(g_events, {}); }
};

using Events = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInOrderAndStartPrecedesFirstUpdate) {
    GameObject* o = engine.createObject("a");
    auto* r = o->addComponent<Recorder>();
    // Both hooks run inside addComponent, before any frame, because the object is active.
    EXPECT_EQ(take(), (Events{"r.awake", "r.enable"}));
    r->label = "a";
    frames(1);
    EXPECT_EQ(take(), (Events{"a.start", "a.update", "a.late"}));
    o->setActive(false);
    frames(1);
    o->setActive(true);
    // The inactive frame logs nothing, and switching back on repeats enable but neither awake nor
    // start.
    EXPECT_EQ(take(), (Events{"a.disable", "a.enable"}));
    engine.destroy(o);
    EXPECT_TRUE(take().empty()) << "destroy takes effect at the end of the frame";
    frames(1);
    // A destroyed object still gets its update and late update in the frame that removes it;
    // disable and destroy follow at the end.
    EXPECT_EQ(take(), (Events{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject* parent = engine.createObject("p");
    parent->setActive(false);
    // The child is not switched off itself; the inactive parent alone holds back its hooks, awake
    // included, until the parent is activated.
    GameObject* child = engine.createObject("c", parent);
    auto* r = child->addComponent<Recorder>();
    r->label = "c";
    frames(2);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Events{"c.awake", "c.enable"}));
    frames(1);
    EXPECT_EQ(take(), (Events{"c.start", "c.update", "c.late"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    engine.createObject("s")->addComponent<Spawner>();
    frames(1);
    // The new object awakes at once inside the spawner's update but gets no start, update or late
    // update in that same frame.
    EXPECT_EQ(take(), (Events{"r.awake", "r.enable", "spawned"}));
    frames(1);
    EXPECT_EQ(take(), (Events{"late.start", "late.update", "late.late"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdatesButAwakes) {
    GameObject* o = engine.createObject("a");
    auto* r = o->addComponent<Recorder>();
    r->setEnabled(false);
    // Throws away the awake, enable and disable events, which have already happened by now.
    take();
    frames(1);
    EXPECT_TRUE(take().empty());
    r->setEnabled(true);
    frames(1);
    // A start that was held back while disabled runs on the first frame after enabling, still
    // ahead of the first update.
    EXPECT_EQ(take(), (Events{"r.enable", "r.start", "r.update", "r.late"}));
}

TEST_F(LifecycleTest, DelayedCallsRunWhenDueAndCancelByName) {
    auto* r = engine.createObject("a")->addComponent<Recorder>();
    frames(1);
    take();
    r->invoke("Ping", 0.05f);  // frame 1 now; due at t >= 0.0667 -> frame 4 (t = 0.0667)
    // Five frames run on to frame 6, past the due one, so a call that came too late would also
    // have had time to show up under another frame number.
    frames(5);
    Events got = take();
    EXPECT_EQ(std::count(got.begin(), got.end(), "r.ping@4"), 1);
    r->invoke("Ping", 0.05f);
    EXPECT_TRUE(r->isInvoking("Ping"));
    // Cancelling by name takes effect immediately, and the ten frames after it reach well past the
    // 0.05 s delay.
    r->cancelInvoke("Ping");
    EXPECT_FALSE(r->isInvoking("Ping"));
    frames(10);
    got = take();
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& e) { return e.rfind("r.ping", 0) == 0; }), 0);
}

TEST_F(LifecycleTest, RepeatingCallKeepsItsRhythm) {
    auto* r = engine.createObject("a")->addComponent<Recorder>();
    r->invokeRepeating("Ping", 0.1f, 0.1f);
    // Due times are 0.1, 0.2 and so on up to 1.0, ten calls in 60 frames. If each period slipped
    // by one frame, to seven frames, only eight would fit.
    frames(60);  // one second
    Events got = take();
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& e) { return e.rfind("r.ping", 0) == 0; }), 10);
}

TEST_F(LifecycleTest, UnknownOperationIsAnErrorLine) {
    LogCapture log;
    auto* r = engine.createObject("a")->addComponent<Recorder>();
    // The name is looked up when the call is scheduled, so the error appears here and not 0.1 s
    // later.
    r->invoke("Nope", 0.1f);
    EXPECT_TRUE(log.contains("has no operation 'Nope'", LogLevel::Error));
    // A missing or unsuitable argument makes callOperation return false and log the reason; with
    // the integer given, it succeeds.
    EXPECT_FALSE(callOperation(*r, "Echo"));  // needs its int
    EXPECT_TRUE(log.contains("Echo takes an integer", LogLevel::Error));
    EXPECT_TRUE(callOperation(*r, "Echo", 7));
}

TEST_F(LifecycleTest, TimeScaleZeroHoldsGameTimeCallsAndWaitsButNotFrames) {
    auto* r = engine.createObject("a")->addComponent<Recorder>();
    frames(1);
    take();
    r->invoke("Ping", 0.01f);
    r->startSequence("Steps");
    engine.time().timeScale = 0;
    double t = engine.time().time;
    frames(30);
    // Compared exactly: frames at scale 0 must add nothing at all to game time, while the frame
    // counter goes from 1 to 31.
    EXPECT_EQ(engine.time().time, t);
    EXPECT_EQ(engine.time().frameCount, 31);
    Events got = take();
    // The sequence's first step needs no game time, so it runs even though time stands still. Only
    // what follows a timed wait is held.
    EXPECT_EQ(got.front(), "r.s0");
    EXPECT_EQ(std::count_if(got.begin(), got.end(),
                            [](auto& e) { return e.find("ping") != std::string::npos || e.find(".s1") != std::string::npos; }),
              0);
    engine.time().timeScale = 1;
    frames(4);
    got = take();
    // Frame 32 is the first in which time moves. Its 0.0167 s is already past the 0.01 s delay, so
    // the call runs right there.
    EXPECT_NE(std::find(got.begin(), got.end(), "r.ping@32"), got.end());
}

TEST_F(LifecycleTest, SequenceWaitsSecondsThenOneFrame) {
    auto* r = engine.createObject("a")->addComponent<Recorder>();
    frames(1);
    take();
    r->startSequence("Steps");  // at frame 1, t = 1/60
    frames(6);
    Events got = take();
    // The filter would let ".start" through as well. That event came in frame 1 and was dropped by
    // the take() above.
    std::erase_if(got, [](auto& e) { return e.find(".s") == std::string::npos; });
    // 0.05 s after t = 0.0167 is t >= 0.0667: frame 4; one frame later: frame 5.
    EXPECT_EQ(got, (Events{"r.s0", "r.s1@4", "r.s2@5"}));
}

TEST_F(LifecycleTest, SequenceStopsWithItsRunner) {
    GameObject* runnerObj = engine.createObject("runner");
    auto* runner = runnerObj->addComponent<Recorder>();
    auto* target = engine.createObject("target")->addComponent<Recorder>();
    target->label = "t";
    frames(1);
    take();
    // A persistent manager may run another component's sequence; it stops with the runner.
    runner->startSequence(target->Steps());
    // The component that made the sequence lives on; only the one running it goes. The first step
    // has been logged, but the rest must not follow.
    engine.destroy(runnerObj);
    frames(10);
    Events got = take();
    EXPECT_NE(std::find(got.begin(), got.end(), "t.s0"), got.end());
    EXPECT_EQ(std::count_if(got.begin(), got.end(), [](auto& e) { return e.find("t.s1") != std::string::npos; }), 0);
    // The scheduler has to forget the sequence as well, not just stop resuming it.
    EXPECT_EQ(engine.scheduler().sequenceCount(), 0);
}

TEST_F(LifecycleTest, SequenceStopsWhenItsObjectIsDeactivated) {
    GameObject* o = engine.createObject("a");
    auto* r = o->addComponent<Recorder>();
    SequenceId id = r->startSequence("Steps");
    EXPECT_TRUE(engine.scheduler().running(id));
    // Deactivating is enough to end a sequence; the object need not be destroyed.
    o->setActive(false);
    frames(1);
    EXPECT_FALSE(engine.scheduler().running(id));
}

TEST_F(LifecycleTest, AwaitAsyncResult) {
    struct Waiter : Component {
        // Belongs to the component and not to the coroutine, so the test can set the result from
        // outside while the sequence waits on it.
        Async<int> result;
        int got = -1;
        Sequence Wait() {
            co_await result;
            got = result.get();
        }
    };
    auto* w = engine.createObject("w")->addComponent<Waiter>();
    w->startSequence(w->Wait());
    frames(3);
    // -1 shows that the code after the wait has not run, however many frames pass without a
    // result.
    EXPECT_EQ(w->got, -1);
    w->result.set(42);
    // Setting the value does not need to resume the waiter on the spot; the test gives it one
    // frame to pick the result up.
    frames(1);
    EXPECT_EQ(w->got, 42);
}

TEST_F(LifecycleTest, HandlesReadMissingAfterDestroy) {
    GameObject* o = engine.createObject("a");
    Handle<GameObject> ho = o;
    Handle<Recorder> hr = o->addComponent<Recorder>();
    Handle<Component> base = hr;
    engine.destroy(o);
    // Destroying is put off to the end of the frame, so handles to the object and its components
    // still work until then.
    EXPECT_TRUE(ho && hr && base);
    frames(1);
    EXPECT_TRUE(ho.missing());
    EXPECT_TRUE(hr.missing());
    EXPECT_TRUE(base.missing());
    // wasSet tells a handle whose target has gone from one that never pointed at anything.
    EXPECT_TRUE(hr.wasSet());
}

TEST_F(LifecycleTest, DelayedDestroyUsesGameTime) {
    GameObject* o = engine.createObject("a");
    Handle<GameObject> h = o;
    engine.destroy(o, 0.5f);
    // Half a second is 30 frames. The object must still be there after 29, and two more frames
    // leave one to spare for rounding.
    frames(29);
    EXPECT_TRUE(h);
    frames(2);
    EXPECT_TRUE(h.missing());
}

TEST(RandomTest, BoundsOfIntegerAndFloatDraws) {
    Random rng(7);
    // Range checks alone would pass for a generator stuck on one number, so both the lowest and
    // the highest allowed value, 2 and 4, must turn up.
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        int v = rng.range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5) << "the upper bound is excluded";
        float f = rng.range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        sawLow |= v == 2;
        sawHigh |= v == 4;
        // The small margin allows for rounding in the length of a point right at the surface.
        ASSERT_LE(rng.insideUnitSphere().length(), 1.0f + 1e-6f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives back its lower bound.
    EXPECT_EQ(rng.range(3, 3), 3);
    Random a(99), b(99);
    // Equal seeds must give the same draws in the same order, which is what makes a run
    // repeatable.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.nextU32(), b.nextU32());
}

}  // namespace

namespace {
// A condition that owns shared state: the wait must neither free it early nor twice.
TEST_F(LifecycleTest, UntilWithCapturedSharedStateReleasesItOnce) {
    struct Waiter : Component {
        // A weak pointer lets the test see whether the flag still exists without keeping it alive
        // itself.
        std::weak_ptr<int> watch;
        bool done = false;
        Sequence Wait() {
            // The coroutine holds the flag through this local, the lambda and the condition made
            // from it. They must all let go when the sequence ends, or the last check fails.
            auto flag = std::make_shared<int>(0);
            watch = flag;
            auto raised = [flag] { return *flag == 1; };
            co_await Until(raised);
            done = true;
        }
    };
    auto* w = engine.createObject("w")->addComponent<Waiter>();
    w->startSequence(w->Wait());
    frames(2);
    ASSERT_FALSE(w->watch.expired()) << "the condition keeps its capture alive while waiting";
    *w->watch.lock() = 1;
    // The condition is tested again in the next frame, finds 1, and the sequence runs to its end
    // and gives up its state.
    frames(1);
    EXPECT_TRUE(w->done);
    EXPECT_TRUE(w->watch.expired());
}
}  // namespace

namespace {
// The body is empty on purpose: overriding the hook is what counts, not what it does.
struct Toucher : Component {
    void onCollisionEnter(const Collision&) override {}
};
// Overrides nothing itself, so it can only be recognised through the hook it inherits.
struct DerivedToucher : Toucher {};

TEST(ReflectionTest, ClassesTellWhetherTheyHearContacts) {
    EXPECT_FALSE(ClassRegistry::global().of<Recorder>().hearsContacts);
    EXPECT_TRUE(ClassRegistry::global().of<Toucher>().hearsContacts);
    EXPECT_TRUE(ClassRegistry::global().of<DerivedToucher>().hearsContacts) << "a base's hooks count";
}
}  // namespace
