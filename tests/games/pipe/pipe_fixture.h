#pragma once
// A small pipe level over a throw-away content folder, run by the real game runner (every
// class and service, an in-memory store): a manager with its three panels, a generator over
// one-block templates, a pool, a cutter that stands still below the track (so that nothing
// touches it unless a test says so), two skins and an empty finish.
// Tests drive the components' operations and contact hooks directly.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/runner/runner.h"
#include "games/pipe/game_manager_pipe.h"
#include "games/pipe/pipe_generator.h"
#include "games/pipe/player_controller_pipe.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/services/settings_store.h"
#include "platform/ui/text.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace pipe_test {

using games::pipe::GameManagerPipe;
using games::pipe::GameState;
using games::pipe::PipeGenerator;
using games::pipe::PlayerControllerPipe;
using PropType = PipeGenerator::PropType;

// A block template of a size class with one prop line of `props` slots and its obstacle point
// at the local height `spawnY` ("none": a block without a point).
inline std::string blockTemplate(const std::string& name, const std::string& type, const std::string& spawnY, int props = 2) {
    std::string t = "object \"" + name + "\" {\n  Pipe { type = " + type;
    if (spawnY != "none") t += "  spawnPoint = @\"" + name + "/Point\"";
    t += " }\n  object \"Entry\" { tag = \"Pipe\"  BoxCollider { isTrigger = true } }\n";
    if (spawnY != "none") t += "  object \"Point\" { position = (0, " + spawnY + ", 0) }\n";
    t += "  object \"Line\" { tag = \"Props\"  PropLine { }  BoxCollider { isTrigger = true }\n";
    for (int i = 0; i < props; ++i)
        t += "    object \"Slot" + std::to_string(i) + "\" { position = (" + std::to_string(i) + ", 0, 1) }\n";
    return t + "  }\n}\n";
}

struct PipeFixture : ::testing::Test {
    testing_support::TempContent content;
    std::unique_ptr<app::GameSession> session;

    // The track fields of the level's generator; tests that build their own blocks use
    // startLength = 0.
    std::string trackFields = "startLength = 3  pipePrefabs = [\"templates/small.tpl\"]";
    std::string extraObjects;
    int ropLevels = 5;  // rope scenes ROP1.. in the build list
    std::uint64_t seed = 1;

    void SetUp() override {
        write("templates/small.tpl", blockTemplate("Small Block", "Small", "none"));
        write("templates/small_high.tpl", blockTemplate("High Block", "Small", "2"));
        write("templates/small_low.tpl", blockTemplate("Low Block", "Small", "-3"));
        write("templates/medium_low.tpl", blockTemplate("Medium Block", "Medium", "-2"));
        write("templates/medium.tpl", blockTemplate("Medium Block", "Medium", "none"));
        write("templates/big.tpl", blockTemplate("Big Block", "Big", "none"));
        write("templates/finish.tpl",
              "object \"Finish\" { object \"Line\" { tag = \"Finish\"  BoxCollider { isTrigger = true } } }\n");
        for (const char* o : {"small_a", "small_b", "medium_a", "medium_b", "big_a"})
            write(std::string("templates/") + o + ".tpl", "object \"" + std::string(o) + "\" { tag = \"Obstacle\" }\n");
        write("templates/prop.tpl",
              "object \"Prop\" { Rigidbody { isKinematic = true  useGravity = false }  SphereCollider { } }\n");
        write("templates/prop_gold.tpl",
              "object \"Gold Prop\" { Rigidbody { isKinematic = true  useGravity = false }  SphereCollider { } }\n");
        write("templates/break.tpl", "object \"Break\" { BreakEffect { } }\n");
        write("anims/ui.json", R"({"parameters": [{"name": "Up", "type": "trigger"}, {"name": "Show", "type": "trigger"},
            {"name": "Cut", "type": "bool"}, {"name": "SizeID", "type": "int"}], "states": [{"name": "Idle"}]})");
        write("Resources/Skins/pipe_1.json", R"({"price": 0, "isPreunlocked": true, "pipePrefab": "templates/prop.tpl"})");
        write("Resources/Skins/pipe_2.json", R"({"price": 300, "pipePrefab": "templates/prop_gold.tpl"})");
        write("scenes/empty.scene", "");
    }

    void write(const std::string& path, const std::string& text) { content.write(path, text); }

    std::string levelScene() const {
        return R"(
object "Managers" {
    GameManagerPipe { player = @Cutter  gameUI = @Canvas/Game  gameOverUI = @Canvas/Over
                      WinCoinsText = @Canvas/Over/Won/Coins  FailCoinsText = @Canvas/Over/Lost/Coins  ROP = 2 }
    UIManagerPipe { gamePanel = @Canvas/Game  gameOverPanel = @Canvas/Over  menuPanel = @Canvas/Menu }
}
object "Track" {
    PipeGenerator { finishPipe = "templates/finish.tpl"
                    smallObstacles = ["templates/small_a.tpl", "templates/small_b.tpl"]
                    mediumObstacles = ["templates/medium_a.tpl", "templates/medium_b.tpl"]
                    bigObstacles = ["templates/big_a.tpl"]
                    )" +
               trackFields + R"( }
}
object "Pool" { PropPool { } }
object "Cutter" {
    position = (0, -50, 0)
    PlayerControllerPipe { speed = 0  cutter = @Cutter/Body  cutterAnim = @Cutter/Body  breakEffectPrefab = "templates/break.tpl" }
    Rigidbody { isKinematic = true  useGravity = false }
    BoxCollider { isTrigger = true }
    object "Body" { Animator { controller = "anims/ui.json" } }
}
object "Canvas" {
    Canvas { }
    object "Menu" { RectTransform { } }
    object "Game" {
        RectTransform { }
        UIGame { levelText = @Canvas/Game/Level  NextLevelText = @Canvas/Game/Next  scoreText = @Canvas/Game/Score
                 bonusText = @Canvas/Game/Bonus  fillImage = @Canvas/Game/Fill  bonusAnim = @Canvas/Game/Bonus
                 finishArrowAnim = @Canvas/Game/Arrow }
        object "Level" { Text { } }
        object "Next" { Text { } }
        object "Score" { Text { } }
        object "Bonus" { Text { }  Animator { controller = "anims/ui.json" } }
        object "Fill" { Image { type = Filled } }
        object "Arrow" { Animator { controller = "anims/ui.json" } }
    }
    object "Over" {
        active = false
        UIGameOver { levelText = @Canvas/Over/Level  NextLevelText = @Canvas/Over/Next  scoreText = @Canvas/Over/Total
                     bestScoreText = @Canvas/Over/Best  rewardText = @Canvas/Over/Won/Reward
                     percentsCompleteText = @Canvas/Over/Lost/Percent  won = @Canvas/Over/Won  lost = @Canvas/Over/Lost
                     DoubleReward = @Canvas/Over/Won/Double }
        object "Level" { Text { } }
        object "Next" { Text { } }
        object "Total" { Text { } }
        object "Best" { Text { } }
        object "Won" { object "Reward" { Text { } }  object "Coins" { Text { } }  object "Double" { Button { } } }
        object "Lost" { object "Percent" { Text { } }  object "Coins" { Text { } } }
    }
}
)" + extraObjects;
    }

    // Builds the content's build list and starts a session; `beforeOpen` may fill the store.
    void start(const std::function<void(engine::SettingsStore&)>& beforeOpen = {}) {
        write("scenes/level.scene", levelScene());
        std::string list = "Level = scenes/level.scene\nMainMenu = scenes/empty.scene\n";
        for (int i = 1; i <= ropLevels; ++i) list += "ROP" + std::to_string(i) + " = scenes/empty.scene\n";
        write("build.list", list);
        app::RunOptions options = testing_support::headlessOptions(content.root(), "", engine::LogLevel::Warning);
        options.seed = seed;
        session = std::make_unique<app::GameSession>(options);
        if (beforeOpen) beforeOpen(store());
        ASSERT_TRUE(session->open());
        frames();
    }

    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session->step();
    }
    GameManagerPipe& manager() { return *GameManagerPipe::Instance(); }
    PipeGenerator& generator() { return *PipeGenerator::Instance(); }
    PlayerControllerPipe& cutter() { return *engine().findObjectOfType<PlayerControllerPipe>(); }
    // An object by its path from the top, shown or hidden.
    engine::GameObject* findAny(const std::string& path) {
        const std::string top = path.substr(0, path.find('/'));
        for (const auto& root : engine().roots())
            if (root->name() == top && !root->destroyed())
                return top.size() == path.size() ? root.get() : root->findChild(path.substr(top.size() + 1));
        return nullptr;
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = findAny(path);
        return o ? o->getComponent<engine::Text>()->text() : "(no object " + path + ")";
    }
    void play() {
        manager().StartGame();
        ASSERT_EQ(manager().CurrentGameState(), GameState::Game);
    }
    // A trigger volume of the cutter's world with a tag; the block parts come from templates.
    engine::Collider& volume(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o->getComponent<engine::Collider>();
    }
    // A copy of a template of the content, away from the track unless `y` says otherwise.
    engine::GameObject* spawn(const std::string& tpl, float y = 100) {
        std::string error;
        engine::Prefab prefab;
        prefab.tpl = engine().assets().loadTemplate(tpl, error);
        EXPECT_TRUE(prefab.tpl) << error;
        return engine::instantiate(engine(), prefab, {0, y, 0}, engine::Quat::identity());
    }
    engine::Collider& entryOf(engine::GameObject* block) { return *block->findChild("Entry")->getComponent<engine::Collider>(); }
};

}  // namespace pipe_test
