#pragma once
// A small rubber band level over a throw-away content folder, run by the real game runner
// (every class and service, an in-memory store): a camera looking along -x, the cutter and its
// aim in front of the bands, a band manager throwing a two-bone loose band, the level and UI
// managers with their panels, and the ground. A test adds the bands (or tin, balls...) it needs
// and picks the name the level opens under, which decides its type.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/runner/runner.h"
#include "games/rubber/aim_cursor.h"
#include "games/rubber/band_manager.h"
#include "games/rubber/input_manager.h"
#include "games/rubber/level_manager_rubber_cut.h"
#include "games/rubber/rubber_band.h"
#include "games/rubber/ui_manager_rubber_cut.h"
#include "platform/core/log.h"
#include "platform/services/settings_store.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/text.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace rubber_test {

using games::rubber::AimCursor;
using games::rubber::BandManager;
using games::rubber::InputManager;
using games::rubber::LevelManager_RubberCut;
using games::rubber::RubberBand;
using games::rubber::UIManager_RubberCut;
using LevelType = LevelManager_RubberCut::LevelType;

// A standing band on layer 8 at a height (and depth along the ray), `tag` and `material` as given.
inline std::string bandObject(const std::string& name, const std::string& tag, float y,
                              const std::string& material = "materials/red.mat", float x = 0) {
    return "    object \"" + name + "\" { tag = \"" + tag + "\"  layer = 8  position = (" + std::to_string(x) + ", " +
           std::to_string(y) + ", 0)  scale = (2, 0.4, 2)\n      MeshRenderer { mesh = \"cube\"  material = \"" + material +
           "\" }  BoxCollider { } }\n";
}

struct RubberFixture : ::testing::Test {
    testing_support::TempContent content;
    std::unique_ptr<app::GameSession> session;

    // What the level holds besides the fixture's parts: the wrapped object's children (bands).
    std::string objectChildren;
    // Further top-level objects (special managers, tin, balls).
    std::string extraObjects;
    // Fields added to the band manager (a scene-given band list, for instance).
    std::string bandManagerFields;
    std::string levelManagerFields = "rotateIt = false";
    std::string objectRotation = "(0, 0, 0)";  // the wrapped object's pose in the scene
    // The cutter's place; the aim casts from there towards -x.
    std::string cutterPosition = "(3, 2, 0)";
    // The advertising facade, kept from a boot scene as in the game.
    bool withAdverts = true;

    void SetUp() override {
        write("materials/red.mat", R"({ "shader": "standard", "colors": { "_Color": [0.9, 0.2, 0.3, 0.5] } })");
        write("materials/blue.mat", R"({ "shader": "standard", "colors": { "_Color": [0.1, 0.3, 0.95, 1] } })");
        write("anims/win.json", R"({"states": [{"name": "Win"}]})");
        write("templates/loose.tpl", R"(
object "Loose" {
    layer = 9
    RubberBand { rb = @Loose  tailAnimator = @Loose  skinnedMeshRenderer = @Loose/Knot }
    Rigidbody { isKinematic = true  mass = 0.2 }
    BoxCollider { size = (0.3, 0.3, 0.3) }
    TailAnimator { bones = [@Loose/Bone0, @Loose/Bone1] }
    object "Knot" { layer = 9  SkinnedMeshRenderer { mesh = "capsule" } }
    object "Bone0" { layer = 9  tag = "Bone"  position = (0, -0.3, 0)  SphereCollider { radius = 0.1 }
        object "Strand" { MeshRenderer { mesh = "capsule" } } }
    object "Bone1" { layer = 9  tag = "Bone"  position = (0, -0.6, 0)  SphereCollider { radius = 0.1 } }
})");
        write("scenes/empty.scene", "");
        write("scenes/boot.scene", "object \"Ads\" { AdService { } }\n");
        write("settings.json",
              R"({ "privacyPolicyUrl": "https://example.com/privacy", "ads": { "sdk": { "applicationKey": "test" } } })");
    }

    void write(const std::string& path, const std::string& text) { content.write(path, text); }

    std::string levelScene() const {
        return R"(
settings { gravity = (0, -9.81, 0)  collisionMatrix = [(8, 9, false)] }
object "Camera" { tag = "MainCamera"  position = (20, 7, 0)  rotation = (0, -90, 0)  Camera { } }
object "Cutter" {
    position = )" +
               cutterPosition + R"(
    InputManager { cutter = @Cutter  blade_Pivot = @Cutter/Pivot  speed = 1  speedMul = 1 }
    AimCursor { aim = @Cutter  rayDistance = 10  layerMask = 256 }
    object "Pivot" { }
}
object "Managers" {
    LevelManager_RubberCut { levelObj = @Object  confettiBlast = @Effects/Confetti  explosionPurple = @Effects/Blast  )" +
               levelManagerFields + R"( }
}
object "Effects" {
    object "Confetti" { ParticleSystem { playOnAwake = false  loop = false  burstCount = 5  emissionRate = 0 } }
    object "Blast" { ParticleSystem { playOnAwake = false  loop = false  burstCount = 5  emissionRate = 0 } }
}
object "Band Manager" {
    position = (0, 7, 0)
    BandManager { vBand = "templates/loose.tpl"  hBand = "templates/loose.tpl"  myTarget = @Target  heightMul = 1.5 )" +
               bandManagerFields + R"( }
}
object "Target" { position = (-6, 0, 8) }
object "Ground" { position = (0, -0.5, 0)  scale = (60, 1, 60)  BoxCollider { }  Ground_RubberBand { } }
object "Canvas" {
    Canvas { }
    UIManager_RubberCut {
        ingame = @"Canvas/In Game"  levelcomplete = @Canvas/Complete  levelfail = @Canvas/Fail
        specialLevel_Number = @"Canvas/In Game/Bonus"  levelnumbertext = @"Canvas/In Game/Level"
        NextLevelText = @"Canvas/In Game/Next"  levelfailLvlNumTxt = @Canvas/Fail/Level
        WinText = @Canvas/Complete/Coins  FailText = @Canvas/Fail/Coins  DoubleReward = @Canvas/Complete/Double
    }
    object "In Game" {
        object "Level" { Text { } }
        object "Next" { Text { } }
        object "Bonus" { active = false }
    }
    object "Complete" { active = false  object "Coins" { Text { } }  object "Double" { Button { } } }
    object "Fail" { active = false  object "Level" { Text { } }  object "Coins" { Text { } } }
}
object "Object" {
    rotation = )" +
               objectRotation + R"(
    Animator { controller = "anims/win.json"  enabled = false }
)" + objectChildren +
               "}\n" + extraObjects;
    }

    // Writes the level under every name of the build list and opens it as `sceneName`;
    // `beforeOpen` may fill the store.
    void start(const std::string& sceneName = "RC1", const std::function<void(engine::SettingsStore&)>& beforeOpen = {}) {
        write("scenes/level.scene", levelScene());
        std::string list =
            std::string("Boot = scenes/") + (withAdverts ? "boot" : "empty") + ".scene\nMainMenu = scenes/empty.scene\n";
        for (int i = 1; i <= 5; ++i) list += "RC" + std::to_string(i) + " = scenes/level.scene\n";
        for (const char* special : {"RC SLN", "RC SLMS", "RC SLB"}) list += std::string(special) + " = scenes/level.scene\n";
        write("build.list", list);
        app::RunOptions options = testing_support::headlessOptions(content.root(), "", engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
        if (beforeOpen) beforeOpen(store());
        ASSERT_TRUE(session->open());
        frames(5);  // the facade starts and the advertising SDK answers
        ASSERT_TRUE(engine().scenes().openNow(sceneName));
        frames();
    }

    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) session->step();
    }
    void seconds(float s) { frames(static_cast<int>(s * 60.0f + 0.5f)); }
    BandManager& bands() { return *BandManager::instance; }
    LevelManager_RubberCut& level() { return *LevelManager_RubberCut::instance; }
    UIManager_RubberCut& ui() { return *UIManager_RubberCut::instance; }
    InputManager& input() { return *InputManager::instance; }
    engine::GameObject& cutter() { return *engine().find("Cutter"); }
    // An object by its path from the top, shown or hidden.
    engine::GameObject* findAny(const std::string& path) {
        const std::string top = path.substr(0, path.find('/'));
        for (const auto& root : engine().roots())
            if (root->name() == top && !root->destroyed())
                return top.size() == path.size() ? root.get() : root->findChild(path.substr(top.size() + 1));
        return nullptr;
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = findAny(path);
        return o && o->activeInHierarchy();
    }
    std::string text(const std::string& path) {
        engine::GameObject* o = findAny(path);
        return o ? o->getComponent<engine::Text>()->text() : "(no object " + path + ")";
    }
    // How many times the game has asked the advertising SDK for `what` ("showBanner", ...).
    int adverts(const std::string& what) {
        auto* sdk = dynamic_cast<engine::SimulatedAdSdk*>(engine().service<engine::AdSdk>());
        int n = 0;
        if (sdk)
            for (const auto& call : sdk->calls()) n += call.what == what;
        return n;
    }
    std::vector<RubberBand*> looseBands() { return engine().findObjectsOfType<RubberBand>(); }
    // The pointer pressed at the screen centre and moved by `pixels` each frame for `moves` frames.
    void drag(engine::Vec2 pixels, int moves, bool release = true) {
        engine::Vec2 at{270, 480};
        session->input().pointerDown(at);
        frames();
        for (int i = 0; i < moves; ++i) {
            at += pixels;
            session->input().pointerMove(at);
            frames();
        }
        if (release) {
            session->input().pointerUp(at);
            frames();
        }
    }
};

}  // namespace rubber_test
