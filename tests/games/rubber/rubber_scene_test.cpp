// The shipped rubber band levels, played from a fresh store the way a player does: the main
// menu's button opens RC1, a small bot drags the blade over every band of each level, the win
// pays 100 coins and Next opens the following level, after RC5 RC1 again. The bonus levels are
// taken from the complete panels of RC2, RC3 and RC4 and won; then each is lost on purpose.
#include <gtest/gtest.h>

#include <set>

#include "tests/support/session_support.h"
#include "app/runner/runner.h"
#include "games/rubber/band_manager.h"
#include "games/rubber/input_manager.h"
#include "games/rubber/level_manager_rubber_cut.h"
#include "games/rubber/rubber_band.h"
#include "platform/core/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/keys.h"

namespace {

namespace keys = shell::keys;
using games::rubber::BandManager;
using games::rubber::InputManager;
using games::rubber::LevelManager_RubberCut;
using LevelType = LevelManager_RubberCut::LevelType;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Drags the pointer so that the cutter heads for a band, the way a finger would: short moves
// each frame, lifting and pressing again in the middle of the screen before the edge. With a
// safe height it goes up, across and down again between bands, to keep off the bands it must
// not cut.
class CuttingBot {
public:
    explicit CuttingBot(app::GameSession& session) : session_(session) {}

    float safeHeight = 0;  // 0: straight at the band

    // Steps frames until every band of `targets` is cut or `maxFrames` have passed.
    bool cut(const std::vector<engine::Handle<GameObject>>& targets, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            GameObject* band = nullptr;
            for (const auto& h : targets)
                if (h && h->activeInHierarchy()) {
                    band = h.get();
                    break;
                }
            if (!band) {
                lift();
                return true;
            }
            if (band != heading_) {
                heading_ = band;
                climbed_ = safeHeight == 0;
            }
            steer(band->transform().position());
            session_.step();
        }
        lift();
        return false;
    }

    void lift() {
        if (!pressed_) return;
        session_.input().pointerUp(pointer_);
        session_.step();
        pressed_ = false;
    }

private:
    static constexpr float kStep = 0.2f;  // world units per frame at the most

    void steer(const Vec3& band) {
        const InputManager& input = *InputManager::instance;
        const Vec3 at = input.cutter->transform().position();
        Vec3 goal = band;
        if (!climbed_) {
            // Up to the safe height, then across, then down onto the band.
            if (std::abs(at.z - band.z) > 0.05f) goal = {band.x, safeHeight, std::abs(at.y - safeHeight) > 0.05f ? at.z : band.z};
            else climbed_ = true;
        }
        Vec3 move{0, goal.y - at.y, goal.z - at.z};
        if (move.length() > kStep) move = move.normalized() * kStep;
        // The cutter moves by the pointer's viewport movement times this.
        const float perViewport = input.speed * input.speedMul * kFrame;
        const engine::Screen& screen = session_.engine().screen();
        const Vec2 delta{move.z / perViewport * static_cast<float>(screen.width),
                         move.y / perViewport * static_cast<float>(screen.height)};
        Vec2 next = pointer_ + delta;
        if (!pressed_ || next.x < 60 || next.x > 480 || next.y < 200 || next.y > 760) {
            lift();
            pointer_ = kCentre;
            session_.input().pointerDown(pointer_);
            pressed_ = true;
            return;  // a press moves nothing this frame
        }
        pointer_ = next;
        session_.input().pointerMove(pointer_);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr Vec2 kCentre{270, 480};
    app::GameSession& session_;
    Vec2 pointer_ = kCentre;
    bool pressed_ = false;
    GameObject* heading_ = nullptr;
    bool climbed_ = true;
};

struct RubberLevelPlay : ::testing::Test {
    std::unique_ptr<app::GameSession> session;

    void SetUp() override {
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, "", engine::LogLevel::Warning);
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->open());
        ASSERT_TRUE(session->runUntilScene("MainMenu", 10));
    }
    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) session->step();
    }
    void tap(const std::string& path) {
        GameObject* o = engine().find(path);
        ASSERT_NE(o, nullptr) << path << " is not shown";
        testing_support::waitWhileCovered(*session);
        const Vec2 at = o->getComponent<engine::RectTransform>()->screenRect().center();
        session->input().pointerDown(at);
        session->step();
        session->input().pointerUp(at);
        session->step();
    }
    bool shown(const std::string& path) { return engine().find(path) != nullptr; }
    std::string text(const std::string& path) {
        GameObject* o = engine().find(path);
        return o ? o->getComponent<engine::Text>()->text() : "(hidden: " + path + ")";
    }
    std::string scene() { return engine().scenes().activeName(); }
    std::vector<engine::Handle<GameObject>>& registry(const std::string& manager) {
        return engine().find(manager)->getComponent<BandManager>()->bands;
    }
    std::vector<engine::Handle<GameObject>> objects(std::initializer_list<const char*> paths) {
        std::vector<engine::Handle<GameObject>> out;
        for (const char* p : paths) out.emplace_back(engine().find(p));
        return out;
    }
    // Waits up to `limit` seconds for the complete or the fail panel.
    bool waitForPanel(const std::string& panel, float limit = 8) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !shown(panel); ++i) session->step();
        return shown(panel);
    }

    // A Normal level as shipped: eight or more tagged bands, every one its own colour.
    void checkLayout(int level) {
        SCOPED_TRACE("RC" + std::to_string(level));
        ASSERT_EQ(LevelManager_RubberCut::instance->thisLevelType, LevelType::Normal);
        const auto& bands = BandManager::instance->bands;
        EXPECT_GE(bands.size(), 8u);
        std::set<std::string> tags;
        std::set<std::tuple<float, float, float, float>> colours;
        for (const auto& b : bands) {
            tags.insert(b->tag());
            const engine::Color c = b->getComponent<engine::MeshRenderer>()->drawMaterial().color();
            colours.insert({c.r, c.g, c.b, c.a});
        }
        EXPECT_EQ(tags, (std::set<std::string>{"Horizontal", "Vertical", "Diagonal"}));
        EXPECT_EQ(colours.size(), bands.size()) << "distinct colours";
        // RC2, RC4 and RC5 turn their object.
        const engine::Transform& obj = LevelManager_RubberCut::instance->levelObj->transform();
        const engine::Quat before = obj.rotation();
        seconds(0.5f);
        EXPECT_EQ(LevelManager_RubberCut::instance->rotateIt, level == 2 || level == 4 || level == 5);
        EXPECT_EQ(engine::Quat::angle(before, obj.rotation()) > 10, LevelManager_RubberCut::instance->rotateIt);
    }

    // Cuts every band of the open Normal level and checks the win and its coins.
    void winNormalLevel(int level, int coinsBefore) {
        SCOPED_TRACE(scene());
        checkLayout(level);
        const size_t bandCount = BandManager::instance->bands.size();
        std::vector<engine::Handle<GameObject>> all = BandManager::instance->bands;
        CuttingBot bot(*session);
        ASSERT_TRUE(bot.cut(all, 60 * 60)) << BandManager::instance->bands.size() << " bands left";
        EXPECT_EQ(engine().findObjectsOfType<games::rubber::RubberBand>().size(), bandCount) << "one loose band per cut";
        ASSERT_TRUE(waitForPanel("Canvas/Complete"));
        EXPECT_FALSE(shown("Canvas/In Game"));
        EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), coinsBefore + 100);
        EXPECT_EQ(text("Canvas/Complete/Coins"), std::to_string(coinsBefore + 100));
    }

    // Takes the complete panel's bonus button and wins the bonus level; Next goes on with the
    // level after the one it was taken from.
    void winBonusLevel(const std::string& name, int fromLevel, int coinsBefore) {
        tap("Canvas/Complete/Bonus Level");
        session->step();
        ASSERT_EQ(scene(), name);
        SCOPED_TRACE(name);
        EXPECT_FALSE(shown("Canvas/In Game/Level"));
        EXPECT_TRUE(shown("Canvas/In Game/Bonus"));
        CuttingBot bot(*session);
        bot.safeHeight = 12;
        if (name == "RC SLB") {
            EXPECT_EQ(text("Canvas/In Game/Balls/Count"), "0/4");
            ASSERT_TRUE(bot.cut(objects({"Rack/Left Floor", "Rack/Right Floor"}), 60 * 30));
        } else {
            std::vector<engine::Handle<GameObject>> right = registry("Correct Bands");
            const size_t wrong = registry("Wrong Bands").size();
            ASSERT_TRUE(bot.cut(right, 60 * 30));
            session->step();
            EXPECT_EQ(registry("Wrong Bands").size(), wrong) << "no wrong band cut";
        }
        ASSERT_TRUE(waitForPanel("Canvas/Complete", 12));
        EXPECT_FALSE(shown("Canvas/Fail"));
        EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), coinsBefore + 100);
        tap("Canvas/Complete/Next");
        session->step();
        EXPECT_EQ(scene(), "RC" + std::to_string(fromLevel + 1));
        EXPECT_EQ(store().GetInt(keys::RCnumber, 0), fromLevel + 1);
    }
};

TEST_F(RubberLevelPlay, TheBotCutsEveryLevelAndTheBonusLevelsFromAFreshStore) {
    tap("Canvas/Games/Rubber Cut");
    session->step();
    ASSERT_EQ(scene(), "RC1");
    int coins = 0;
    for (int level = 1; level <= 5; ++level) {
        ASSERT_EQ(scene(), "RC" + std::to_string(level));
        winNormalLevel(level, coins);
        coins += 100;
        if (level >= 2 && level <= 4) {
            const char* bonus[] = {"RC SLN", "RC SLMS", "RC SLB"};
            winBonusLevel(bonus[level - 2], level, coins);
            coins += 100;
            continue;
        }
        tap("Canvas/Complete/Next");
        session->step();
        EXPECT_EQ(store().GetInt(keys::RCnumber, 0), level == 5 ? 1 : level + 1);
    }
    EXPECT_EQ(scene(), "RC1") << "after RC5 comes RC1";
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 800);
    EXPECT_EQ(store().GetInt(keys::Score, -1), -1) << "the rubber band game never writes the level labels";
}

TEST_F(RubberLevelPlay, EachBonusLevelIsLostByCuttingWhatItForbids) {
    struct Case {
        const char* scene;
        std::vector<const char*> cuts;  // empty: every band of the wrong registry
        float failAfter;
    };
    const Case cases[] = {{"RC SLN", {}, 2.5f + 2.0f}, {"RC SLMS", {}, 2.5f + 0.75f}, {"RC SLB", {"Rack/Middle Floor"}, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_TRUE(engine().scenes().openNow(c.scene));
        session->step();
        store().SetInt(keys::TotalCoins, 300);
        CuttingBot bot(*session);
        bot.safeHeight = 12;
        std::vector<engine::Handle<GameObject>> targets;
        if (c.cuts.empty()) {
            targets = registry("Wrong Bands");
        } else {
            for (const char* p : c.cuts) targets.emplace_back(engine().find(p));
        }
        const size_t right = c.cuts.empty() ? registry("Correct Bands").size() : 0;
        ASSERT_TRUE(bot.cut(targets, 60 * 30));
        if (c.cuts.empty()) {
            EXPECT_EQ(registry("Correct Bands").size(), right) << "no right band cut";
        }
        ASSERT_TRUE(waitForPanel("Canvas/Fail", c.failAfter + 1));
        EXPECT_FALSE(shown("Canvas/Complete"));
        EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 300);
        tap("Canvas/Fail/Restart");
        session->step();
        EXPECT_EQ(scene(), c.scene) << "tried again";
        EXPECT_TRUE(shown("Canvas/In Game"));
    }
    tap("Canvas/In Game/Skip");
    session->step();
    EXPECT_EQ(scene(), "RC2") << "a fresh counter skips on to level 2";
}

}  // namespace
