// The shipped soap levels, played by a small bot from a fresh store the way a player goes: from
// launch to the main menu, the soap button, then each level from SC1 to SC6 shaved until the
// level-complete panel opens and left with Next; after SC6 comes SC1 again.
#include <gtest/gtest.h>

#include <iostream>

#include <algorithm>
#include <string>

#include "app/runner/runner.h"
#include "games/soap/ground.h"
#include "games/soap/soap.h"
#include "games/soap/soap_layer.h"
#include "platform/services/settings_store.h"
#include "tests/games/soap/soap_bot.h"
#include "tests/support/session_support.h"

namespace {

app::RunOptions freshRun() {
    app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR);
    return options;
}

// The knife's way over the level's soap: from its home behind the soap to in front of it.
struct Strokes {
    float nearZ = 0, farZ = 0;
};

Strokes strokesOver(soap_test::SoapBot& bot, const games::soap::Soap& soap) {
    Strokes s;
    for (const auto& layer : soap.layers)
        for (const auto& piece : layer->gameObject().children()) s.nearZ = std::min(s.nearZ, piece->transform().position().z);
    s.nearZ -= 0.6f;
    s.farZ = bot.find("Knife")->transform().position().z;
    return s;
}

TEST(SoapScenes, BotPlaysEveryLevelFromAFreshStore) {
    app::GameSession session(freshRun());
    ASSERT_TRUE(session.open());
    ASSERT_TRUE(session.runUntilScene("MainMenu", 300));
    soap_test::SoapBot bot(session);
    bot.frames(2);
    ASSERT_TRUE(bot.tap("Canvas/Games/Soap Cutting"));
    bot.frames(1);
    engine::SettingsStore& store = *session.engine().service<engine::SettingsStore>();
    auto key = [&](const char* name) { return store.GetInt(name, -1); };

    for (int level = 1; level <= 6; ++level) {
        const std::string scene = "SC" + std::to_string(level);
        SCOPED_TRACE(scene);
        ASSERT_EQ(session.engine().scenes().activeName(), scene);
        bot.frames(2);
        ASSERT_TRUE(bot.tap("Canvas/TapToPlay"));
        const auto* soap = games::soap::Soap::instance.get();
        ASSERT_NE(soap, nullptr);
        EXPECT_GE(soap->layers.size(), 1u);
        for (const auto& layer : soap->layers) EXPECT_GE(layer->gameObject().childCount(), 34);

        const Strokes way = strokesOver(bot, *soap);
        engine::GameObject* panel = bot.find("Canvas/LevelComplete");
        const int strokes = bot.shave(
            way.nearZ, way.farZ, [&] { return panel->activeSelf(); }, 60);
        ASSERT_TRUE(panel->activeSelf()) << "not won after " << strokes << " strokes";
        EXPECT_TRUE(soap->allLayersClear);
        // A level lasts: several strokes, more as the levels go on, and most of the soap shaved.
        const int fewest[] = {4, 5, 5, 6, 6, 7};
        EXPECT_GE(strokes, fewest[level - 1]);
        const float bar =
            static_cast<float>(games::soap::Ground::instance->soapObjCollected) / static_cast<float>(soap->totalsoapObjs);
        EXPECT_GE(bar, 0.6f) << "the bar when the level completes";
        std::cout << "[soap] " << scene << ": " << strokes << " strokes, bar " << bar << "\n";

        EXPECT_EQ(key("TotalCoins"), 100 * level);
        EXPECT_EQ(key("level"), level);
        EXPECT_EQ(key("LevelCompleteads"), level % 6);
        EXPECT_EQ(key("once"), 1);

        ASSERT_TRUE(bot.tap("Canvas/LevelComplete/Next"));
        bot.frames(1);
        const int next = level % 6 + 1;
        EXPECT_EQ(session.engine().scenes().activeName(), "SC" + std::to_string(next));
        EXPECT_EQ(key("SCnumber"), next);
        EXPECT_EQ(key("Score"), level + 1) << "on from 1 and 2";
        EXPECT_EQ(key("NextLevel"), level + 2);
    }
}

TEST(SoapScenes, GivingUpShowsTheFailedPanelWhoseButtonsLeadOn) {
    app::RunOptions options = freshRun();
    options.startScene = "SC3";
    app::GameSession session(options);
    ASSERT_TRUE(session.open());
    soap_test::SoapBot bot(session);
    engine::SettingsStore& store = *session.engine().service<engine::SettingsStore>();
    store.SetInt("SCnumber", 3);
    bot.frames(2);
    ASSERT_TRUE(bot.tap("Canvas/TapToPlay"));
    ASSERT_TRUE(bot.tap("Canvas/InGame/GiveUp"));
    EXPECT_TRUE(bot.find("Canvas/LevelFail")->activeSelf());
    EXPECT_FALSE(bot.find("Canvas/InGame")->activeSelf());
    EXPECT_EQ(store.GetInt("LevelFailads", -1), 1);

    // Continue goes through the loading screen to the level the counter names.
    ASSERT_TRUE(bot.tap("Canvas/LevelFail/Continue"));
    bot.frames(1);
    EXPECT_EQ(session.engine().scenes().activeName(), "LoadingScene");
    EXPECT_TRUE(session.runUntilScene("SC3", 90));

    bot.frames(2);
    ASSERT_TRUE(bot.tap("Canvas/TapToPlay"));
    ASSERT_TRUE(bot.tap("Canvas/InGame/GiveUp"));
    ASSERT_TRUE(bot.tap("Canvas/LevelFail/Skip"));
    bot.frames(1);
    EXPECT_EQ(session.engine().scenes().activeName(), "SC4");
    EXPECT_EQ(store.GetInt("SCnumber", -1), 4);
    EXPECT_EQ(store.GetInt("TotalCoins", -1), -1);  // a skip pays nothing
}

}  // namespace
