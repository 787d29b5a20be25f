// The shipped popcorn levels played by a small bot from a fresh settings store: a careful pour
// wins every level and pays 100 coins, Next opens the following level; a greedy pour that never
// lets go spills over and fails.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "shell/keys.h"
#include "tests/games/popcorn/pour_bot.h"

using popcorn_test::levelOptions;
using popcorn_test::PourBot;

namespace {
constexpr int kMaxPourFrames = 60 * 30;
}

TEST(PopcornLevels, ACarefulPourWinsEveryLevelInTurn) {
    app::GameSession session(levelOptions("PC1"));
    ASSERT_TRUE(session.open());
    auto& store = *session.engine().service<engine::SettingsStore>();
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("PC" + std::to_string(level));
        ASSERT_EQ(session.engine().scenes().activeName(), "PC" + std::to_string(level));
        PourBot bot(session);
        bot.step();
        ASSERT_NE(bot.level(), nullptr);
        ASSERT_TRUE(bot.pourToWin(kMaxPourFrames))
            << "fill " << bot.fill() << ", fallen " << bot.level()->Popcornfallcount << " after " << bot.frames();
        EXPECT_EQ(store.GetInt(shell::keys::TotalCoins, 0), 100 * level);
        EXPECT_LE(bot.level()->Popcornfallcount, 2);
        bot.tap(bot.level()->levelcompletepannel->findChild("Card/NextButton"));
        bot.waitFrames(1);
    }
    EXPECT_EQ(session.engine().scenes().activeName(), "PC1") << "after the fifth level the family starts over";
    EXPECT_EQ(store.GetInt(shell::keys::PCnumber, 0), 1);
    EXPECT_EQ(store.GetInt(shell::keys::Score, 0), 6) << "five levels on from 1 and 2";
    EXPECT_EQ(store.GetInt(shell::keys::NextLevel, 0), 7);
}

TEST(PopcornLevels, AGreedyPourSpillsAndFails) {
    app::GameSession session(levelOptions("PC1"));
    ASSERT_TRUE(session.open());
    PourBot bot(session);
    bot.step();
    ASSERT_TRUE(bot.pourUntilFail(kMaxPourFrames));
    EXPECT_FALSE(bot.won());
    EXPECT_GE(bot.level()->Popcornfallcount, 3);
    EXPECT_FALSE(session.engine().findObjectOfType<games::popcorn::Spawner>()->createpopcorn) << "pouring stopped";
    bot.waitFrames(120);
    EXPECT_FALSE(bot.won()) << "no award after the fail";
    EXPECT_EQ(session.engine().service<engine::SettingsStore>()->GetInt(shell::keys::TotalCoins, 0), 0);

    // Retry opens the level again, as it was.
    bot.tap(bot.level()->levelfailpanel->findChild("Card/RetryButton"));
    bot.waitFrames(1);
    EXPECT_EQ(session.engine().scenes().activeName(), "PC1");
    ASSERT_NE(bot.level(), nullptr);
    EXPECT_EQ(bot.level()->Popcornfallcount, 0);
    EXPECT_FALSE(bot.failed());
}
