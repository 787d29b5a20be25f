// Scenes as data: building files through the registry, template copies, scene changes and the
// loader's errors.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scene_parser.h"
#include "tests/support/temp_content.h"

using namespace engine;
using testing_support::TempContent;

namespace {

// Test component with one bound field for each kind of value the scene tests write: numbers, text,
// vector, colour, object and component references, lists, bound calls and a template path.
struct Gauge : Component {
    int count = 0;
    float speed = 1;
    std::string title;
    Vec3 offset;
    Color tint;
    Handle<GameObject> target;
    Handle<Gauge> peer;
    std::vector<Handle<GameObject>> items;
    std::vector<BoundCall> onTap;
    TemplateRef prefab;
    // Neither this counter nor lastArg is bound as a field, so a scene file can change them just
    // through the operations Ping and Named.
    int pinged = 0;
    std::string lastArg;
    // Holds the Gauge whose awake ran last. Being a handle, it can outlive the object it points
    // to, and tests compare it to learn which objects were woken.
    static Handle<Gauge> instance;
    // The strings here are the names scene files must use. Fields are set with "name = value" and
    // operations are called as "@Object -> Gauge.Ping()".
    static void bind(ClassBinder<Gauge>& b) {
        b.field("count", &Gauge::count)
            .field("speed", &Gauge::speed)
            .field("title", &Gauge::title)
            .field("offset", &Gauge::offset)
            .field("tint", &Gauge::tint)
            .field("target", &Gauge::target)
            .field("peer", &Gauge::peer)
            .field("items", &Gauge::items)
            .field("onTap", &Gauge::onTap)
            .field("prefab", &Gauge::prefab)
            .op("Ping", &Gauge::Ping)
            .op("Named", &Gauge::Named);
    }
    void awake() override { instance = this; }
    void Ping() { ++pinged; }
    void Named(const std::string& s) { lastArg = s; }
};
Handle<Gauge> Gauge::instance;

// A subclass's table holds its base's fields and operations as well as its own.
struct FastGauge : Gauge {
    float boost = 0;
    static void bind(ClassBinder<FastGauge>& b) { b.inherit<Gauge>().field("boost", &FastGauge::boost); }
};

// A test writes its content files first, then calls start, then opens a scene. The content folder
// is declared before the engine, so it is destroyed after it and outlives the engine that reads
// from it.
struct SceneLoadingTest : ::testing::Test {
    static void SetUpTestSuite() {
        // The registry is global to the process, so the lookup keeps a repeated set-up from adding
        // the same class name a second time.
        if (!ClassRegistry::global().find("Gauge")) ClassRegistry::global().add<Gauge>("Gauge");
        if (!ClassRegistry::global().find("FastGauge")) ClassRegistry::global().add<FastGauge>("FastGauge");
    }
    TempContent content;
    std::unique_ptr<Engine> engine;
    // Writes the build list and puts a new Engine in place of the last one. Lines have the form
    // "Name = file", and their order gives the build index, starting at 0. An empty result from
    // loadBuildList means it had no complaints.
    void start(const std::string& buildList) {
        content.write("build.list", buildList);
        EngineConfig config;
        config.contentRoot = content.root();
        engine = std::make_unique<Engine>(config);
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
    }
    // Runs n frames of 1/60 second. Scene changes asked for with load take effect in here, not in
    // the call itself.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
};

TEST_F(SceneLoadingTest, BuildsObjectsFieldsAndReferences) {
    content.write("a.scene", R"(
object "Root" {
    tag = "Player"
    position = (1, 2, 3)
    Gauge {
        count = 3
        speed = 2.5
        title = "hello"
        offset = (0, 1, 0)
        tint = #ff000080
        target = @Root/Child
        peer = @Other
        items = [@Root/Child, @Other]
        onTap = [@Other -> Gauge.Named("x")]
    }
    object "Child" { active = false }
}
object "Other" { Gauge { } }
)");
    start("A = a.scene\n");
    // openNow switches at once, so the objects can be looked up without running a frame.
    ASSERT_TRUE(engine->scenes().openNow("A"));
    GameObject* root = engine->find("Root");
    ASSERT_NE(root, nullptr);
    auto* g = root->getComponent<Gauge>();
    EXPECT_EQ(g->count, 3);
    EXPECT_FLOAT_EQ(g->speed, 2.5f);
    EXPECT_EQ(g->title, "hello");
    // The last colour pair is alpha: 0x80 is 128, giving 128 / 255, about 0.502.
    EXPECT_EQ(g->tint, Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(root->transform().position(), Vec3(1, 2, 3));
    EXPECT_EQ(root->tag(), "Player");
    // The child is inactive, yet the reference resolves to it. Looking it up through its parent
    // with findChild works too, while the engine-wide find in the next check skips it.
    EXPECT_EQ(g->target.get(), root->findChild("Child"));
    EXPECT_EQ(engine->find("Root/Child"), nullptr) << "find only sees active objects";
    GameObject* other = engine->find("Other");
    EXPECT_EQ(g->peer.get(), other->getComponent<Gauge>());
    ASSERT_EQ(g->items.size(), 2u);
    EXPECT_EQ(g->items[1].get(), other);
    ASSERT_EQ(g->onTap.size(), 1u);
    // The argument "x" was stored with the call when the scene loaded, so call() needs nothing
    // passed in.
    g->onTap[0].call();
    EXPECT_EQ(other->getComponent<Gauge>()->lastArg, "x");
    EXPECT_EQ(engine->scenes().activeName(), "A");
    EXPECT_EQ(engine->scenes().activeIndex(), 0);
}

TEST_F(SceneLoadingTest, SubclassReadsItsBaseFieldsAndItsOwn) {
    content.write("a.scene", R"(
object "Root" { FastGauge { count = 4  boost = 1.5  onTap = [@Root -> FastGauge.Ping()] } }
)");
    start("A = a.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    auto* g = engine->find("Root")->getComponent<FastGauge>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->count, 4);
    EXPECT_FLOAT_EQ(g->boost, 1.5f);
    // Ping is declared in Gauge but named through FastGauge in the scene, so this call works only
    // if the base's operations were inherited along with its fields.
    g->onTap.at(0).call();
    EXPECT_EQ(g->pinged, 1);
}

TEST_F(SceneLoadingTest, TemplateCopiesRemapInnerReferences) {
    // References inside a template are written against its own root name, Coin. They have to keep
    // working when the copy is called Gold or Coin(Clone), so they must follow the copied objects
    // and not the name.
    content.write("coin.tpl", R"(
object "Coin" {
    Gauge { target = @Coin/Shine  count = 1 }
    object "Shine" { Gauge { peer = @Coin } }
}
)");
    // The instance's Gauge block changes the Gauge that came from the template and adds no second
    // one: count goes from 1 to 5 while target keeps the template's value.
    content.write("a.scene", R"(
instance "coin.tpl" as "Gold" {
    Gauge { count = 5 }
    override "Shine" { tag = "Sparkle" }
}
object "Spawner" { Gauge { prefab = "coin.tpl"  target = @Gold } }
)");
    start("A = a.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    GameObject* gold = engine->find("Gold");
    ASSERT_NE(gold, nullptr);
    auto* g = gold->getComponent<Gauge>();
    EXPECT_EQ(g->count, 5) << "instance fields override the template's";
    EXPECT_EQ(g->target.get(), gold->findChild("Shine"));
    EXPECT_EQ(gold->findChild("Shine")->tag(), "Sparkle");

    auto* spawner = engine->find("Spawner")->getComponent<Gauge>();
    // This copy is built from the template file, not from Gold, so it takes the template's root
    // name with "(Clone)" added.
    GameObject* copy = engine->instantiate(spawner->prefab, Vec3(5, 0, 0), Quat::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Coin(Clone)");
    EXPECT_EQ(copy->getComponent<Gauge>()->target.get(), copy->findChild("Shine"));
    EXPECT_EQ(copy->findChild("Shine")->getComponent<Gauge>()->peer.get(), copy->getComponent<Gauge>());

    // A live object copied keeps outside references and remaps inside ones.
    GameObject* clone = engine->instantiate(*gold, gold->transform().position(), Quat::identity());
    auto* cg = clone->getComponent<Gauge>();
    // The count of 5 shows that the live object's current state was copied; the template itself
    // says 1.
    EXPECT_EQ(cg->count, 5);
    EXPECT_EQ(cg->target.get(), clone->findChild("Shine"));
    EXPECT_NE(cg->target.get(), g->target.get());
    EXPECT_EQ(clone->findChild("Shine")->tag(), "Sparkle");
    // The clone's root has a Gauge as well, so this holds as long as the child's awake runs last.
    EXPECT_EQ(Gauge::instance.get(), clone->findChild("Shine")->getComponent<Gauge>()) << "awake ran for the copies";
}

TEST_F(SceneLoadingTest, SceneChangeKeepsOnlyPersistentObjectsAndStaleHandlesReadMissing) {
    content.write("a.scene", R"(object "Keep" { Gauge { } }
object "Drop" { Gauge { } })");
    content.write("b.scene", R"(object "New" { Gauge { } })");
    start("A = a.scene\nB = b.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    GameObject* keep = engine->find("Keep");
    engine->makePersistent(keep);
    // Kept as a handle because the object is about to be destroyed. A raw pointer could not be
    // asked afterwards whether its target still exists.
    Handle<Gauge> dropped = engine->find("Drop")->getComponent<Gauge>();
    ASSERT_TRUE(engine->scenes().load("B"));
    EXPECT_EQ(engine->scenes().activeName(), "A") << "the switch waits for the end of the frame";
    frames(1);
    EXPECT_EQ(engine->scenes().activeName(), "B");
    EXPECT_EQ(engine->scenes().activeIndex(), 1);
    EXPECT_TRUE(dropped.missing());
    // The same pointer comes back, so the persistent object was carried over and not rebuilt.
    EXPECT_EQ(engine->find("Keep"), keep);
    ASSERT_NE(engine->find("New"), nullptr);
    EXPECT_EQ(Gauge::instance.get(), engine->find("New")->getComponent<Gauge>());
    // Statics of a destroyed scene read as missing, never dangle.
    ASSERT_TRUE(engine->scenes().load(0));
    frames(1);
    EXPECT_EQ(engine->scenes().activeName(), "A");
}

TEST_F(SceneLoadingTest, BackgroundOpenSwitchesOneFrameAfterTheRequest) {
    // Asks for scene B from inside a frame, on its first update. The stored request also acts as
    // the flag that stops later updates from asking again.
    struct Opener : Component {
        std::shared_ptr<SceneOpenRequest> request;
        void update() override {
            if (!request) request = engine().scenes().loadInBackground("B");
        }
    };
    content.write("a.scene", "object \"A\" { }");
    content.write("b.scene", "object \"B\" { }");
    start("A = a.scene\nB = b.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    auto* opener = engine->find("A")->addComponent<Opener>();
    // The switch would otherwise destroy this object along with scene A, and the checks after the
    // second frame still read the request through it.
    engine->makePersistent(&opener->gameObject());
    frames(1);  // asked for during this frame
    ASSERT_TRUE(opener->request);
    EXPECT_FALSE(opener->request->isDone);
    EXPECT_EQ(engine->scenes().activeName(), "A");
    frames(1);
    EXPECT_TRUE(opener->request->isDone);
    EXPECT_EQ(engine->scenes().activeName(), "B");
}

TEST_F(SceneLoadingTest, UnknownSceneIsNotOpenedAndTheOpenOneStays) {
    content.write("a.scene", "object \"A\" { }");
    start("A = a.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    // Capture has to start before the calls whose messages are checked.
    LogCapture log;
    EXPECT_FALSE(engine->scenes().load("Nowhere"));
    EXPECT_FALSE(engine->scenes().load(7));
    // A frame is run because load defers its work: had a refused request been queued anyway, the
    // scene would change here.
    frames(1);
    EXPECT_TRUE(log.contains("'Nowhere'", LogLevel::Error));
    EXPECT_TRUE(log.contains("build index 7", LogLevel::Error));
    EXPECT_EQ(engine->scenes().activeName(), "A");
    EXPECT_NE(engine->find("A"), nullptr);
}

// One broken scene file and the complaint it must cause. The line counts from 1 and is looked for
// in the log as ":2", for example.
struct BadFile {
    const char* what;
    const char* text;
    const char* expected;  // part of the error text
    int line;
};

TEST_F(SceneLoadingTest, LoaderErrorsNameFileLineObjectAndField) {
    // The two templates include each other, so loading either one would never end without cycle
    // detection.
    content.write("loop_a.tpl", "instance \"loop_b.tpl\" { }");
    content.write("loop_b.tpl", "instance \"loop_a.tpl\" { }");
    const BadFile cases[] = {
        {"syntax", "object \"A\" {\n  Gauge { count = }\n}", "bad.scene:2", 2},
        {"unknown class", "object \"A\" {\n  Nothing { }\n}", "unknown component class 'Nothing'", 2},
        {"unknown field", "object \"A\" {\n  Gauge {\n    colour = 1\n  }\n}", "Gauge has no field 'colour'", 3},
        {"wrong type", "object \"A\" {\n  Gauge { count = \"three\" }\n}", "expected an integer, found a string", 2},
        {"fraction for int", "object \"A\" {\n  Gauge { count = 1.5 }\n}", "expected an integer", 2},
        {"missing reference", "object \"A\" {\n  Gauge { target = @B }\n}", "reference '@B' names no object", 2},
        {"wrong component reference", "object \"A\" {\n  Gauge { peer = @B }\n}\nobject \"B\" { }", "has no component", 2},
        {"missing template", "instance \"none.tpl\" { }", "template 'none.tpl'", 1},
        {"template cycle", "instance \"loop_a.tpl\" { }", "template cycle", 1},
        {"unknown operation", "object \"A\" {\n  Gauge { onTap = [@A -> Gauge.Fly()] }\n}", "Gauge has no operation 'Fly'", 2},
        {"argument kind", "object \"A\" {\n  Gauge { onTap = [@A -> Gauge.Named(3)] }\n}", "argument: expected a string", 2},
        {"bad override", "instance \"coin.tpl\" {\n  override \"Nope\" { }\n}", "override 'Nope'", 2},
        {"layer range", "object \"A\" {\n  layer = 40\n}", "a layer is from 0 to 31", 2},
    };
    content.write("coin.tpl", "object \"Coin\" { }");
    content.write("good.scene", "object \"Good\" { }");
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.what);
        content.write("bad.scene", c.text);
        // A new engine for each case means nothing loaded in an earlier round carries over,
        // although bad.scene keeps its name while its text changes.
        start("Good = good.scene\nBad = bad.scene\n");
        // A working scene is opened first so that the checks below can show it survives the failed
        // open.
        ASSERT_TRUE(engine->scenes().openNow("Good"));
        LogCapture log;
        EXPECT_FALSE(engine->scenes().openNow("Bad"));
        EXPECT_TRUE(log.contains(c.expected, LogLevel::Error)) << (log.lines().empty() ? "" : log.lines()[0].text);
        EXPECT_TRUE(log.contains(":" + std::to_string(c.line), LogLevel::Error));
        EXPECT_EQ(engine->scenes().activeName(), "Good");
        EXPECT_NE(engine->find("Good"), nullptr);
        EXPECT_EQ(engine->find("A"), nullptr) << "nothing of a broken file is left behind";
    }
}

TEST_F(SceneLoadingTest, BoundCallsShowAndHidePanelsThroughActivator) {
    content.write("a.scene", R"(
object "Menu" { Activator { }  Gauge { onTap = [@Shop -> Activator.Show(), @Menu -> Activator.Hide()] } }
object "Shop" { active = false  Activator { } }
)");
    start("A = a.scene\n");
    ASSERT_TRUE(engine->scenes().openNow("A"));
    GameObject* menu = engine->find("Menu");
    // The calls run in list order: Shop is shown, then Menu is hidden. The second call deactivates
    // the object that owns this list.
    for (const BoundCall& c : menu->getComponent<Gauge>()->onTap) c.call();
    EXPECT_FALSE(menu->activeSelf());
    // Shop started inactive and find sees only active objects, so finding it proves that Show ran.
    ASSERT_NE(engine->find("Shop"), nullptr);
}

TEST_F(SceneLoadingTest, FieldErrorNamesObjectAndField) {
    content.write("a.scene", "object \"Box\" {\n  object \"Lid\" {\n    Gauge { speed = true }\n  }\n}");
    start("A = a.scene\n");
    std::string err;
    auto doc = engine->assets().loadDoc("a.scene", err);
    // The text is well formed, so loading succeeds. The wrong type shows up only in validateDoc,
    // which compares the values with the registered fields without opening the scene.
    ASSERT_TRUE(doc);
    auto errors = validateDoc(*engine, *doc);
    ASSERT_EQ(errors.size(), 1u);
    // The path runs from the root object down, so equal names under different parents can be told
    // apart.
    EXPECT_EQ(errors[0].object, "Box/Lid");
    EXPECT_EQ(errors[0].field, "Gauge.speed");
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[0].text(), "a.scene:3: object 'Box/Lid', field 'Gauge.speed': expected a number, found a boolean");
}

}  // namespace
