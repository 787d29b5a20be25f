// Calls bound to an object's enabling: at once or after a delay, once or every time.
#include "platform/ui/scene_events.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace engine;
using ui_test::Probe;
using ui_test::UiFixture;

namespace {
using Hits = std::vector<std::string>;
}

TEST_F(UiFixture, SceneEventsRunOnEnableOnceOrEveryTime) {
    open(R"(
object "Once" { SceneEvents { onEnable = [@Log -> Probe.Hit("once")] } }
object "Every" { SceneEvents { onEnable = [@Log -> Probe.Hit("every")]  everyEnable = true } }
object "Log" { Probe { } }
)");
    auto* probe = get<Probe>("Log");
    EXPECT_EQ(probe->hits, (Hits{"once", "every"}));
    for (const char* name : {"Once", "Every"}) {
        object(name)->setActive(false);
        object(name)->setActive(true);
    }
    EXPECT_EQ(probe->hits, (Hits{"once", "every", "every"}));
}

TEST_F(UiFixture, DelayedSceneEventsWaitGameTimeAndHidingCancelsThem) {
    open(R"(
object "Later" { active = false  SceneEvents { onEnable = [@Log -> Probe.Hit("later")]  delay = 0.5 } }
object "Log" { Probe { } }
)");
    auto* probe = get<Probe>("Log");
    GameObject* later = object("Later");
    later->setActive(true);
    frames(20);
    later->setActive(false);  // hidden before the delay passed: the calls are dropped
    frames(40);
    EXPECT_TRUE(probe->hits.empty());
    EXPECT_FALSE(later->getComponent<SceneEvents>()->fired());

    later->setActive(true);  // not fired yet, so it arms again
    frames(29);
    EXPECT_TRUE(probe->hits.empty());
    frames(2);
    EXPECT_EQ(probe->hits, Hits{"later"});
    later->setActive(false);
    later->setActive(true);
    frames(60);
    EXPECT_EQ(probe->hits, Hits{"later"}) << "without everyEnable it runs once";
}
