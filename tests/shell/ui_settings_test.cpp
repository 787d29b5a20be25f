// The on/off setting toggle: what it shows and what it stores.
#include <gtest/gtest.h>

#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_components.h"
#include "shell/ui_settings.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;
using shell_testing::ShellTest;

namespace {

// Opens a scene with one toggle and compares three things after each step: its isActive flag, the
// sprite on its icon and the number in the store. The fixture assigns the two sprites between
// opening the scene and running the first frame, since the toggle picks its sprite in that frame.
const char* kToggle = R"(
object "Toggle" {
    UISettings { targetImage = @Toggle/Icon  settingName = "Sound" }
    object "Icon" { Image { } }
}
)";

struct ToggleTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        engine::registerUiComponents();
        start({{"Menu", kToggle}});
    }
    // Opens the scene; the toggle reads its setting on its first frame.
    UISettings& openToggle() {
        open("Menu");
        UISettings* t = find<UISettings>();
        t->activaSprite = on;
        t->inactiveSprite = off;
        frames();
        return *t;
    }
    engine::UiImage& icon() { return *engine->find("Toggle/Icon")->getComponent<engine::UiImage>(); }
    // Two separate blank sprites: the tests compare pointers, so only their identity matters.
    std::shared_ptr<engine::Sprite> on = std::make_shared<engine::Sprite>();
    std::shared_ptr<engine::Sprite> off = std::make_shared<engine::Sprite>();
};

TEST_F(ToggleTest, NothingStoredShowsOnAndEachPressStoresTheFlippedValue) {
    UISettings& t = openToggle();
    EXPECT_TRUE(t.isActive);
    EXPECT_EQ(icon().sprite, on);
    EXPECT_FALSE(store->HasKey("Sound")) << "showing the state writes nothing";

    t.SetSettings();
    // The fallback of -1 is neither 0 nor 1, so a press that stored nothing would fail here.
    EXPECT_EQ(store->GetInt("Sound", -1), 0);
    EXPECT_FALSE(t.isActive);
    EXPECT_EQ(icon().sprite, off);

    t.SetSettings();
    EXPECT_EQ(store->GetInt("Sound", -1), 1);
    EXPECT_EQ(icon().sprite, on);
}

TEST_F(ToggleTest, OnlyAStoredOneCountsAsOn) {
    // The values 2 and -1 rule out a plain non-zero test. Reopening the scene for each value gives
    // a toggle that reads the store afresh, and the fallback 99 below matches none of the cases.
    for (const auto& [stored, shown] : {std::pair{0, false}, {1, true}, {2, false}, {-1, false}}) {
        store->SetInt("Sound", stored);
        UISettings& t = openToggle();
        EXPECT_EQ(t.isActive, shown) << stored;
        EXPECT_EQ(icon().sprite, shown ? on : off) << stored;
        EXPECT_EQ(store->GetInt("Sound", 99), stored) << "reading never rewrites it";
    }
}

}  // namespace
