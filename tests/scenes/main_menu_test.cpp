// The shipped scene flow: launch to the main menu, a game button pressed with the pointer, the
// spiro menu's way home through build index 0, and every visible button of every shipped scene
// opening a scene that exists.
#include <gtest/gtest.h>

#include <set>

#include "app/runner/runner.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "shell/music.h"
#include "shell/scene_names.h"
#include "shell/ui_settings.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace {

struct ShippedScenes : ::testing::Test {
    std::unique_ptr<app::GameSession> session;
    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }

    void launch(const std::string& scene = "") {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->open());
    }
    // Presses and releases the pointer over the middle of a button, as a player does.
    void tap(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
        session->input().pointerDown(at);
        session->step();
        session->input().pointerUp(at);
        session->step();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) session->step();
    }
    std::string active() { return engine().scenes().activeName(); }
};

TEST_F(ShippedScenes, LaunchLeadsToTheMenuWhoseButtonOpensTheStoredLevel) {
    launch();
    EXPECT_EQ(engine().scenes().activeIndex(), shell::scenes::kStartIndex);
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));

    store().SetInt(shell::keys::SCnumber, 3);
    tap("Canvas/Games/Soap Cutting");
    EXPECT_EQ(active(), "SC3");

    // Back home (each game has its own way; the menu is what matters here).
    session->engine().scenes().load(shell::scenes::MainMenu);
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 5));
    tap("Canvas/Games/Rope Unroll");  // first launch of that game: level 1
    EXPECT_EQ(active(), "ROP1");
}

TEST_F(ShippedScenes, MenuShowsTheSharedCoinsAndLevel) {
    launch();
    store().SetInt(shell::keys::TotalCoins, 300);
    store().SetInt(shell::keys::Score, 7);
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));
    EXPECT_EQ(engine().find("Canvas/Progress/Coins")->getComponent<engine::Text>()->text(), "Coins 300");
    EXPECT_EQ(engine().find("Canvas/Progress/Level")->getComponent<engine::Text>()->text(), "Level 7");
}

// At the 540x960 the menu is laid out for, every button is whole on screen and none covers another.
TEST_F(ShippedScenes, MenuButtonsFitTheScreenWithoutOverlapping) {
    for (const char* scene : {shell::scenes::MainMenu, "Spiro Menu"}) {
        launch(scene);
        std::vector<engine::UiRect> rects;
        for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
            rects.push_back(b->getComponent<engine::RectTransform>()->screenRect());
        EXPECT_GE(rects.size(), 6u);
        for (size_t i = 0; i < rects.size(); ++i) {
            const engine::UiRect& r = rects[i];
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= 540 && r.y + r.height <= 960) << scene << " button " << i;
            for (size_t j = 0; j < i; ++j) {
                const engine::UiRect& o = rects[j];
                bool apart = r.x + r.width <= o.x || o.x + o.width <= r.x || r.y + r.height <= o.y || o.y + o.height <= r.y;
                EXPECT_TRUE(apart) << scene << " buttons " << i << " and " << j << " overlap";
            }
        }
    }
}

TEST_F(ShippedScenes, TheSpiroMenusWayHomeOpensTheMenuOnceWithOneMusicPlayer) {
    launch();
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));
    engine::Component* music = shell::Music::instance.get();
    ASSERT_NE(music, nullptr);

    tap("Canvas/Games/Drawing Toys");
    ASSERT_EQ(active(), "Spiro Shop") << "the first stop of the drawing toys makes colour 0 owned";
    engine().scenes().load("Spiro Menu");
    ASSERT_TRUE(session->runUntilScene("Spiro Menu", 5));
    tap("Canvas/Home");  // build index 0 again
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));

    // The menu stays open: nothing opens it a second time.
    std::set<std::string> seen;
    for (int i = 0; i < 600; ++i) {
        session->step();
        seen.insert(active());
    }
    EXPECT_EQ(seen, std::set<std::string>{shell::scenes::MainMenu});
    EXPECT_EQ(engine().findObjectsOfType<shell::Music>(true).size(), 1u);
    EXPECT_EQ(shell::Music::instance.get(), music);
    int playing = 0;
    for (engine::AudioSource* source : engine().findObjectsOfType<engine::AudioSource>(true)) playing += source->isPlaying();
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(music->getComponent<engine::AudioSource>()->isPlaying()) << "the first player plays on";
}

TEST_F(ShippedScenes, MenuSwitchesMuteTheSoundAndStopTheVibration) {
    launch();
    ASSERT_TRUE(session->runUntilScene(shell::scenes::MainMenu, 10));
    auto* audio = engine().service<engine::AudioSystem>();
    auto* haptics = engine().service<engine::Haptics>();
    steps(1);  // the switches show their state on their first frame
    auto* sound = engine().find("Canvas/Settings/Sound/Switch")->getComponent<engine::UiImage>();
    const auto shownOn = sound->sprite;
    ASSERT_NE(shownOn, nullptr);

    tap("Canvas/Settings/Sound");
    tap("Canvas/Settings/Vibration");
    EXPECT_EQ(store().GetInt(shell::keys::Sound, -1), 0);
    EXPECT_EQ(store().GetInt(shell::keys::Vibration, -1), 0);
    EXPECT_TRUE(audio->muted());
    EXPECT_FALSE(haptics->enabled());
    EXPECT_NE(sound->sprite, shownOn);

    tap("Canvas/Settings/Sound");
    EXPECT_EQ(store().GetInt(shell::keys::Sound, -1), 1);
    EXPECT_FALSE(audio->muted());
    EXPECT_EQ(sound->sprite, shownOn);
}

TEST_F(ShippedScenes, StoredSoundAndVibrationSettingsHoldFromLaunch) {
    testing_support::TempContent data;
    for (int stored : {1, 0}) {
        {
            engine::SettingsStore store(data.root());
            store.SetInt(shell::keys::Sound, stored);
            store.SetInt(shell::keys::Vibration, stored);
        }
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
        options.dataDir = data.root();
        app::GameSession game(options);
        EXPECT_EQ(game.engine().service<engine::AudioSystem>()->muted(), stored == 0);
        EXPECT_EQ(game.engine().service<engine::Haptics>()->enabled(), stored == 1);
    }
}

TEST_F(ShippedScenes, EveryNamedSceneAndFamilyLevelIsInTheBuildList) {
    launch();
    const engine::Scenes& scenes = engine().scenes();
    for (const char* name :
         {shell::scenes::MainMenu, shell::scenes::IdleSpiro, shell::scenes::LoadingScene, shell::scenes::Plumora3D})
        EXPECT_NE(scenes.entry(name), nullptr) << name;
    for (const auto& family : shell::keys::kFamilies)
        for (int n = 1; n <= family.lastLevel; ++n)
            EXPECT_NE(scenes.entry(shell::keys::levelScene(family, n)), nullptr) << family.prefix << n;
    for (int index : {shell::scenes::kStartIndex, shell::scenes::kGrassSpiroIndex, shell::scenes::kSpiroShopIndex,
                      shell::scenes::kPaperSpiroIndex})
        EXPECT_NE(scenes.entry(index), nullptr) << index;
    EXPECT_EQ(scenes.entry(0)->name, "Boot");
}

// Opens each scene of the build list and clicks, one at a time, every button a player can see:
// none may name a scene that is not in the build. The shell's own scenes
// must also leave the player a way on: they show buttons, and each one that does not act in place
// (the privacy page, the setting switches) opens another scene.
TEST_F(ShippedScenes, EveryVisibleButtonOpensAListedScene) {
    launch();
    std::vector<engine::BuildEntry> entries = engine().scenes().buildList();
    for (const auto& entry : entries) {
        launch(entry.name);
        steps(1);
        if (active() != entry.name) continue;  // a scene that moves on by itself (Boot)
        const bool ours = engine().find("Placeholder") || entry.name == shell::scenes::MainMenu || entry.name == "Spiro Menu";
        std::vector<std::string> buttons;
        for (engine::Button* b : engine().findObjectsOfType<engine::Button>())
            if (b->clickable()) buttons.push_back(b->gameObject().path());
        if (ours) {
            EXPECT_FALSE(buttons.empty()) << entry.name << " has no button: a player would be stuck";
        }
        for (const std::string& path : buttons) {
            launch(entry.name);
            steps(1);
            engine::GameObject* button = engine().find(path);
            // The privacy page and the setting switches act in place; every other button moves on.
            const bool actsInPlace =
                path.find("Privacy") != std::string::npos || button->getComponent<shell::UISettings>() != nullptr;
            engine::LogCapture log;
            button->getComponent<engine::Button>()->click();
            steps(2);
            EXPECT_FALSE(log.contains("not in the build list")) << entry.name << ": " << path;
            if (ours && !actsInPlace) {
                EXPECT_NE(active(), entry.name) << entry.name << ": " << path << " leads nowhere";
            }
        }
    }
}

}  // namespace
