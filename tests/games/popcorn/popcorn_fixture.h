#pragma once
// A throw-away popcorn level for component tests: a small scene written into a temporary
// content folder, played through the game runner (physics, interface, animation, audio and
// haptics installed) with a fresh in-memory settings store. Sounds go to a recording backend.
//
// The build list: "MainMenu" (index 0), "PC1" .. "PC5" (empty stand-ins) and "Level" (the scene
// under test, index 6), so that next, retry and home have somewhere to go.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/runner.h"
#include "games/popcorn/ingame_ui.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/engine.h"
#include "platform/services/settings_store.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace popcorn_test {

// Every clip started, with the frame it started on.
class RecordingAudio final : public engine::AudioBackend {
public:
    struct Play {
        int frame;
        std::string clip;
    };
    explicit RecordingAudio(const engine::Engine& engine, std::vector<Play>& plays) : engine_(engine), plays_(plays) {}
    engine::VoiceId play(const engine::AudioClip& clip, float, bool) override {
        plays_.push_back({engine_.time().frameCount, clip.path});
        return ++next_;
    }
    void stop(engine::VoiceId) override {}
    void pause(engine::VoiceId) override {}
    void resume(engine::VoiceId) override {}
    void setVolume(engine::VoiceId, float) override {}
    void setMuted(bool) override {}
    std::optional<bool> sounding(engine::VoiceId) const override { return std::nullopt; }

private:
    const engine::Engine& engine_;
    std::vector<Play>& plays_;
    engine::VoiceId next_ = 0;
};

// One piece: light, round, tagged "PopCorn", with a frozen axis the ground must free.
inline constexpr const char* kPieceTemplate = R"(
object "PopCorn" {
    tag = "PopCorn"
    Rigidbody { mass = 0.02  constraints = [FreezeRotationX] }
    SphereCollider { radius = 0.1 }
}
)";

// The character's controller: one state per trigger, reached from any state.
inline constexpr const char* kCharacterController = R"({
  "parameters": [
    {"name": "idle2", "type": "trigger"}, {"name": "idle3", "type": "trigger"},
    {"name": "dance1", "type": "trigger"}, {"name": "dance2", "type": "trigger"},
    {"name": "rotate", "type": "trigger"}, {"name": "gangamstyle", "type": "trigger"},
    {"name": "sadwalk", "type": "trigger"}
  ],
  "default": "start",
  "states": [{"name": "start"}, {"name": "idle2"}, {"name": "idle3"}, {"name": "dance1"}, {"name": "dance2"},
             {"name": "rotate"}, {"name": "gangamstyle"}, {"name": "sadwalk"}],
  "transitions": [
    {"from": "*", "to": "idle2", "when": ["idle2"]}, {"from": "*", "to": "idle3", "when": ["idle3"]},
    {"from": "*", "to": "dance1", "when": ["dance1"]}, {"from": "*", "to": "dance2", "when": ["dance2"]},
    {"from": "*", "to": "rotate", "when": ["rotate"]}, {"from": "*", "to": "gangamstyle", "when": ["gangamstyle"]},
    {"from": "*", "to": "sadwalk", "when": ["sadwalk"]}
  ]
})";

// The level flow with every reference it uses, its panels, indicators and labels.
inline constexpr const char* kLevelFlow = R"(
object "Flow" {
    IngameUi {
        levelcompletepannel = @Complete  levelfailpanel = @Fail  fillimage = @Bar
        levelnumberText = @LevelLabel  NextLevelText = @NextLabel  FallPopcorn = @Fallen
        Tick1 = @Marks/T1  tick2 = @Marks/T2  tick3 = @Marks/T3
        vehicletextImages = ["sprites/a.png", "sprites/b.png"]  vehicletextSprite = @Sign
        WinScoreText = @WinCoins  FailScoreText = @FailCoins  HoldButton = @Hold
        DoubleReward = @Double  skipButton = @Skip  retryButton = @Retry
    }
    ingame { }
}
object "Complete" { active = false }
object "Fail" { active = false }
object "Bar" { Image { type = Filled  fillAmount = 0 } }
object "LevelLabel" { Text { } }
object "NextLabel" { Text { } }
object "WinCoins" { Text { } }
object "FailCoins" { Text { } }
object "Hold" { }
object "Skip" { }
object "Retry" { }
object "Double" { Button { } }
object "Sign" { SpriteRenderer { } }
object "Fallen" {
    repeat k in 0..3 { object "Slot${k}" { object "Shown" { active = false } } }
}
object "Marks" {
    repeat k in 1..4 { object "T${k}" { object "Shown" { active = false } } }
}
object "SoundManager" {
    soundmanager_PopCorn {
        popcreate = "sounds/pop.wav"  vehiclecome = "sounds/come.wav"  vehicleout = "sounds/out.wav"
        levelcomplete = "sounds/win.wav"  levelfail = "sounds/fail.wav"
        BgAs = @SoundManager/Music  soundsAs = @SoundManager/Effects
    }
    object "Music" { AudioSource { playOnAwake = false } }
    object "Effects" { AudioSource { playOnAwake = false } }
}
)";

// A spawner 3 m above a container, its nozzles 0.5 apart.
inline constexpr const char* kSpawner = R"(
object "Spawner" {
    position = (0, 3, 0)
    Spawner { PopCorn = "templates/piece.tpl"  Shape = @Box }
    object "N1" { position = (-0.5, 0, 0) }
    object "N2" { position = (0, 0, 0) }
    object "N3" { position = (0.5, 0, 0) }
}
object "Box" { Shape { } }
)";

class PopcornFixture : public ::testing::Test {
protected:
    testing_support::TempContent content;
    std::unique_ptr<app::GameSession> session;
    std::vector<RecordingAudio::Play> plays;

    // Writes `sceneText` as the level (after a "settings" block when given) and opens it.
    void open(const std::string& sceneText, const std::string& settings = "", float frameTime = 1.0f / 60.0f) {
        content.write("build.list",
                      "MainMenu = scenes/stub.scene\nPC1 = scenes/stub.scene\nPC2 = scenes/stub.scene\n"
                      "PC3 = scenes/stub.scene\nPC4 = scenes/stub.scene\nPC5 = scenes/stub.scene\n"
                      "Level = scenes/level.scene\n");
        content.write("scenes/stub.scene", "object \"Nothing\" { }\n");
        content.write("settings.json", "{ \"privacyPolicyUrl\": \"https://popcorn.example.com/privacy\" }\n");
        content.write("scenes/level.scene", (settings.empty() ? "" : "settings { " + settings + " }\n") + sceneText);
        content.write("templates/piece.tpl", kPieceTemplate);
        content.write("anims/character.json", kCharacterController);
        std::filesystem::create_directories(content.root() + "/sounds");
        std::filesystem::create_directories(content.root() + "/sprites");
        std::string error;
        for (const char* clip : {"pop", "come", "out", "win", "fail"})
            ASSERT_TRUE(
                engine::writeWav(content.root() + "/sounds/" + clip + ".wav", std::vector<float>(2205, 0.1f), 22050, error))
                << error;
        for (const char* sprite : {"a", "b"})
            std::filesystem::copy_file(std::string(FB_CONTENT_DIR) + "/sprites/popcorn/tick_on.png",
                                       content.root() + "/sprites/" + sprite + ".png",
                                       std::filesystem::copy_options::overwrite_existing);

        app::RunOptions options = testing_support::headlessOptions(content.root(), "Level", engine::LogLevel::Warning);
        options.frameTime = frameTime;
        session = std::make_unique<app::GameSession>(options);
        engine::Engine& e = session->engine();
        e.addService(std::make_unique<engine::AudioSystem>(e, std::make_unique<RecordingAudio>(e, plays)));
        beforeOpen();
        ASSERT_TRUE(session->open());
    }
    // Stored keys the level should find at its start.
    virtual void beforeOpen() {}

    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    engine::Input& input() { return session->input(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session->step();
    }
    void seconds(float s) { frames(static_cast<int>(s / session->options().frameTime + 0.5f)); }
    // An object by its path from a top-level object, shown or hidden.
    engine::GameObject* find(const std::string& path) {
        const size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        for (const auto& root : engine().roots())
            if (root->name() == first) return slash == std::string::npos ? root.get() : root->findChild(path.substr(slash + 1));
        return nullptr;
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    games::popcorn::IngameUi& flow() { return *games::popcorn::IngameUi::instance; }
    int playsOf(const std::string& clip) const {
        int n = 0;
        for (const auto& p : plays) n += p.clip == clip;
        return n;
    }
};

}  // namespace popcorn_test
