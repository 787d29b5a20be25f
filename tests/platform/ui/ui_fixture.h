/*
 * Builds a fresh engine for each test, writes the test's scene text to temporary content and opens
 * it, then lets the test drive the pointer and step time by hand. Pointer calls take effect in the
 * frames stepped after them. Scenes bind their calls to a probe component, which records them in
 * order and counts pointer edges in its own update. SetUp must have run before a scene is opened,
 * and objects can be looked up only after that.
 */
#pragma once
// An engine with input and the interface library, on a 1080x1920 screen (twice the 540x960
// reference), that opens one scene file.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/ui_components.h"
#include "tests/support/temp_content.h"

namespace ui_test {

// Records the calls bound to it and what the pointer did, as a game rule reads it.
class Probe : public engine::Component {
public:
    std::vector<std::string> hits;
    int pressedFrames = 0;
    int releasedFrames = 0;
    static void bind(engine::ClassBinder<Probe>& b) { b.op("Hit", &Probe::hit); }
    void hit(const std::string& what) { hits.push_back(what); }
    // Each flag adds 0 or 1, so the counts are of frames in which an edge was seen.
    void update() override {
        const auto& input = engine::Input::of(engine());
        pressedFrames += input.pointerPressed();
        releasedFrames += input.pointerReleased();
    }
};

struct UiFixture : ::testing::Test {
    testing_support::TempContent content;
    // Declared after content, so it is destroyed first, while the files still exist.
    std::unique_ptr<engine::Engine> engine;
    engine::Input* input = nullptr;

    void SetUp() override {
        engine::registerUiComponents();
        // The registry is global and outlives a test, so Probe is added only the first time.
        if (!engine::ClassRegistry::global().find("Probe")) engine::ClassRegistry::global().add<Probe>("Probe");
        engine::EngineConfig config;
        config.contentRoot = content.root();
        config.screenWidth = 1080;
        config.screenHeight = 1920;
        engine = std::make_unique<engine::Engine>(config);
        input = &engine->addService(std::make_unique<engine::Input>());
        engine->addSubsystem(input, 0);
        engine::installUi(*engine);
    }
    void open(const std::string& sceneText) {
        content.write("a.scene", sceneText);
        content.write("build.list", "A = a.scene\n");
        // A failed ASSERT here leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine->scenes().loadBuildList("build.list").empty());
        ASSERT_TRUE(engine->scenes().openNow("A"));
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
    }
    void tap(engine::Vec2 at) {
        input->pointerDown(at);
        frames();
        input->pointerUp(at);
        frames();
    }
    // The first path part names a root and the rest is looked up below it. A miss fails the test
    // but still returns null.
    engine::GameObject* object(const std::string& path) {
        engine::GameObject* o = nullptr;
        for (const auto& r : engine->roots()) {
            if (r->name() == path) o = r.get();
            else if (path.rfind(r->name() + "/", 0) == 0) o = r->findChild(path.substr(r->name().size() + 1));
            if (o) break;
        }
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    template <class T>
    T* get(const std::string& path) {
        engine::GameObject* o = object(path);
        return o ? o->getComponent<T>() : nullptr;
    }
};

}  // namespace ui_test
