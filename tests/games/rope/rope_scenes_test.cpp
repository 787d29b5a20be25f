// The shipped rope levels, played by a small bot from a fresh store the way a player goes: from
// launch to the main menu and its rope button, the tap-to-play gate of the first level, then
// each level from ROP1 to ROP5 turned by dragging until the rope hangs free; the complete panel
// pays 100 coins and its Next opens the following level, ROP1 again after ROP5.
#include <gtest/gtest.h>

#include <string>

#include "app/runner/runner.h"
#include "games/rope/rotate_object.h"
#include "platform/packages/rope/wrapped_rope.h"
#include "platform/services/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "tests/games/rope/rope_fixture.h"
#include "tests/support/session_support.h"

namespace {

class RopeBot {
public:
    explicit RopeBot(app::GameSession& session) : session_(session) {}

    engine::Engine& engine() { return session_.engine(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) session_.step();
    }
    engine::GameObject* find(const std::string& path) { return rope_test::findPath(engine(), path); }
    // Presses and lets go at the middle of a shown interface element; false when it is not shown.
    bool tap(const std::string& path) {
        engine::GameObject* o = find(path);
        auto* rect = o ? o->getComponent<engine::RectTransform>() : nullptr;
        if (!rect || !o->activeInHierarchy()) return false;
        const engine::Vec2 at = rect->screenRect().center();
        session_.input().pointerDown(at);
        frames(1);
        session_.input().pointerUp(at);
        frames(1);
        return true;
    }
    // One stroke as a finger makes it: down over the object, a moment still, then a drag of
    // `pixels` (negative: down) over `steps` frames, and up.
    void stroke(float pixels, int steps = 30) {
        const float x = static_cast<float>(engine().screen().width) * 0.5f;
        const float from = pixels < 0 ? static_cast<float>(engine().screen().height) * 0.75f : 150.0f;
        session_.input().pointerDown({x, from});
        frames(8);
        for (int i = 1; i <= steps; ++i) {
            session_.input().pointerMove({x, from + pixels * static_cast<float>(i) / static_cast<float>(steps)});
            frames(1);
        }
        session_.input().pointerUp();
        frames(1);
    }

private:
    app::GameSession& session_;
};

app::RunOptions freshRun() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR);
    return options;
}

TEST(RopeScenes, BotUnrollsEveryLevelFromAFreshStore) {
    app::GameSession session(freshRun());
    ASSERT_TRUE(session.open());
    ASSERT_TRUE(session.runUntilScene("MainMenu", 300));
    RopeBot bot(session);
    bot.frames(2);
    ASSERT_TRUE(bot.tap("Canvas/Games/Rope Unroll"));
    bot.frames(1);
    engine::SettingsStore& store = *session.engine().service<engine::SettingsStore>();
    auto key = [&](const char* name) { return store.GetInt(name, -1); };

    for (int round = 1; round <= 6; ++round) {
        const int level = (round - 1) % 5 + 1;
        const std::string scene = "ROP" + std::to_string(level);
        SCOPED_TRACE(scene);
        ASSERT_EQ(session.engine().scenes().activeName(), scene);
        bot.frames(2);
        if (round == 1) {
            EXPECT_FALSE(bot.find("Canvas/InGame")->activeSelf()) << "the gate shows on a fresh store";
            ASSERT_TRUE(bot.tap("Canvas/TapToPlay"));
        }
        EXPECT_TRUE(bot.find("Canvas/InGame")->activeSelf());
        EXPECT_EQ(key("once"), 1);

        auto* turned = session.engine().findObjectOfType<games::rope::RotateObject>();
        ASSERT_NE(turned, nullptr);
        auto* rope = bot.find("Rope")->getComponent<engine::WrappedRope>();
        ASSERT_NE(rope, nullptr);
        const int bends = rope->totalBends();
        EXPECT_GE(bends, 4);
        EXPECT_LE(bends, 12);
        EXPECT_EQ(turned->totalno, bends + 1);

        engine::GameObject* panel = bot.find("Canvas/LEVELCOMPLETE");
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
        int strokes = 0;
        while (!panel->activeSelf() && strokes < 40) {
            bot.stroke(-420);
            ++strokes;
        }
        ASSERT_TRUE(panel->activeSelf()) << "still " << rope->wrappedBends() << " bends wound after " << strokes << " strokes";
        EXPECT_EQ(bot.find("Rope")->childCount(), 1);
        EXPECT_EQ(turned->totalno, 1);
        bot.frames(10);  // the panel's events pay a moment after it opens
        EXPECT_EQ(key("TotalCoins"), 100 * round);
        EXPECT_EQ(key("LevelCompleteads"), round % 3);
        EXPECT_FALSE(bot.find("Canvas/InGame")->activeSelf());

        ASSERT_TRUE(bot.tap("Canvas/LEVELCOMPLETE/Next"));
        bot.frames(1);
        const int next = level % 5 + 1;
        EXPECT_EQ(session.engine().scenes().activeName(), "ROP" + std::to_string(next));
        EXPECT_EQ(key("ROPnumber"), next);
        EXPECT_EQ(key("Score"), round + 1) << "on from 1 and 2";
        EXPECT_EQ(key("NextLevel"), round + 2);
    }
}

}  // namespace
