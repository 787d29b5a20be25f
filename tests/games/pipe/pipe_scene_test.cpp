// The shipped pipe level, played from a fresh store the way a player does: the main menu's
// button opens it, a small bot holds the pointer to cut and lets go where it must, wins
// level 1, moves on to the next level and then loses a run on purpose.
#include <gtest/gtest.h>

#include "app/runner/runner.h"
#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe.h"
#include "games/pipe/player_controller_pipe.h"
#include "platform/physics/collider.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/services/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/support/session_support.h"

namespace {

namespace keys = shell::keys;
using games::pipe::GameManagerPipe;
using games::pipe::GameState;
using games::pipe::Pipe;
using games::pipe::PlayerControllerPipe;
using PropType = games::pipe::PipeGenerator::PropType;

// Looks at what lies just ahead of the cutter and holds the pointer unless an obstacle or a
// wider pipe is about to be met; through inverse obstacles it holds on.
class CuttingBot {
public:
    CuttingBot(app::GameSession& session) : session_(session) {}

    void step() {
        engine::Engine& e = session_.engine();
        auto* cutter = e.findObjectOfType<PlayerControllerPipe>();
        if (!cutter) return;
        const float y = cutter->transform().position().y;
        bool hold = true;
        auto ahead = [y](const engine::GameObject& o) {
            const float d = o.transform().position().y - y;
            return d > -kBehind && d < kAhead;
        };
        for (engine::GameObject* o : e.findAllWithTag(PlayerControllerPipe::kObstacleTag))
            if (ahead(*o)) hold = false;
        for (engine::GameObject* o : e.findAllWithTag(PlayerControllerPipe::kPipeTag)) {
            auto* volume = o->getComponent<engine::Collider>();
            auto* block = o->getComponentInParent<Pipe>();
            if (!volume || !volume->enabled() || !block || !ahead(*o)) continue;
            if ((block->Type() == PropType::Medium && cutter->mySize <= 1) ||
                (block->Type() == PropType::Big && cutter->mySize <= 2))
                hold = false;
        }
        for (engine::GameObject* o : e.findAllWithTag(PlayerControllerPipe::kInverseObstacleTag))
            if (ahead(*o)) hold = true;
        press(hold);
    }

    void press(bool hold) {
        if (hold == holding_) return;
        if (hold) session_.input().pointerDown(kPlayArea);
        else session_.input().pointerUp(kPlayArea);
        holding_ = hold;
    }

private:
    // Window around the cutter, in world units, in which what it meets decides; wide enough
    // for the press to be taken a few frames before the contact at the climbing speed.
    static constexpr float kBehind = 0.6f;
    static constexpr float kAhead = 1.2f;
    static constexpr engine::Vec2 kPlayArea{270, 420};  // no button of the game panel there
    app::GameSession& session_;
    bool holding_ = false;
};

struct PipeLevelPlay : ::testing::Test {
    std::unique_ptr<app::GameSession> session;

    void SetUp() override {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->open());
    }
    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    GameManagerPipe* manager() { return GameManagerPipe::Instance(); }
    void tap(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
        session->input().pointerDown(at);
        session->step();
        session->input().pointerUp(at);
        session->step();
    }
    // How many times the game has asked the advertising SDK for `what` ("showBanner", ...).
    int adverts(const std::string& what) {
        auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(engine().service<engine::AdSdk>());
        int n = 0;
        if (sdk)
            for (const auto& call : sdk->calls()) n += call.what == what;
        return n;
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        return o ? o->getComponent<engine::Text>()->text() : "(hidden: " + path + ")";
    }
    // Plays with the bot until the game is over or `maxFrames` have passed.
    void playUntilOver(CuttingBot& bot, int maxFrames) {
        for (int i = 0; i < maxFrames && manager()->CurrentGameState() == GameState::Game; ++i) {
            bot.step();
            session->step();
        }
        bot.press(false);
        session->step();
    }
};

TEST_F(PipeLevelPlay, TheBotWinsLevelOneThenLosesARunOnPurpose) {
    ASSERT_TRUE(session->runUntilScene("MainMenu", 10));
    tap("Canvas/Games/Pipe Cutter");
    ASSERT_EQ(engine().scenes().activeName(), "PipeCutter");
    session->step();
    ASSERT_NE(manager(), nullptr);
    EXPECT_EQ(manager()->Level(), 1);
    EXPECT_EQ(text("Canvas/Menu/Coins"), "0");

    tap("Canvas/Menu/Tap To Start");
    ASSERT_EQ(manager()->CurrentGameState(), GameState::Game);
    session->step();
    EXPECT_EQ(adverts("showBanner"), 1) << "the game screen asks for the banner on its first frame";
    CuttingBot bot(*session);
    playUntilOver(bot, 60 * 90);
    ASSERT_EQ(manager()->CurrentGameState(), GameState::GameOver) << "score " << manager()->Score();
    ASSERT_TRUE(manager()->playerWon) << "broke at " << manager()->Score() << " points";
    EXPECT_EQ(store().GetInt(keys::level, 0), 2);
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 100);
    const int score = store().GetInt(keys::score, 0);
    EXPECT_GE(score, 102);
    EXPECT_EQ(score, manager()->Score());
    EXPECT_EQ(text("Canvas/Game Over/Won/Reward"), std::to_string(score / 10));
    EXPECT_EQ(adverts("showInterstitial"), 1) << "at the game over";
    EXPECT_EQ(adverts("hideBanner"), 1) << "the game-over panel hides the banner";

    tap("Canvas/Game Over/Won/Next");
    session->step();
    ASSERT_EQ(engine().scenes().activeName(), "PipeCutter");
    EXPECT_EQ(store().GetInt(keys::Score, 0), 2);
    EXPECT_EQ(manager()->Level(), 2);
    EXPECT_EQ(manager()->wantedScore, score + 120);

    // Holding on through everything breaks the cutter at the first collar or wider pipe.
    tap("Canvas/Menu/Tap To Start");
    ASSERT_EQ(manager()->CurrentGameState(), GameState::Game);
    session->input().pointerDown({270, 420});
    for (int i = 0; i < 60 * 60 && manager()->CurrentGameState() == GameState::Game; ++i) session->step();
    session->input().pointerUp({270, 420});
    session->step();
    ASSERT_EQ(manager()->CurrentGameState(), GameState::GameOver);
    EXPECT_FALSE(manager()->playerWon);
    const std::string cleared = text("Canvas/Game Over/Lost/Percent");
    EXPECT_NE(cleared.find("% CLEARED"), std::string::npos) << cleared;
    EXPECT_EQ(cleared, std::to_string(static_cast<int>(manager()->ProgressFill() * 100)) + "% CLEARED");
    EXPECT_EQ(store().GetInt(keys::level, 0), 2) << "a lost run keeps the level";
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 100);
    EXPECT_GE(store().GetInt(keys::score, 0), score);
}

}  // namespace
