// Opening scenes from the main menu, the start screens, the spiro menus and the level objects.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "shell/keys.h"
#include "shell/level_manager.h"
#include "shell/menu_manager.h"
#include "shell/spiro_menus.h"
#include "shell/starting_scene.h"
#include "tests/shell/shell_fixture.h"

using namespace shell;
using shell_testing::ShellTest;

namespace {

// Drives scene changes through the real components placed in small text scenes, then checks which
// scene is active after a frame. MenuTest turns its one "Soap" button into whichever family is
// being tested, while the other tests start an engine over a build list of their own. Stored
// levels go straight into the in-memory store. start() replaces that store together with the
// engine, so a value has to be written after start() and before the operation that reads it.
const char* kMenu = R"(
object "Menu" { MenuManager { } }
object "Soap" { ButtonInfo { SceneName = "SC"  LevelSaveName = "SCnumber" } }
object "Plain" { }
)";

// The build list holds the menu plus an empty scene for each family and number from 1 to
// lastLevel, so a counter within that range has a scene to open and one beyond it does not.
struct MenuTest : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        std::vector<std::pair<std::string, std::string>> scenes = {{"MainMenu", kMenu}};
        for (const auto& family : keys::kFamilies)
            for (int n = 1; n <= family.lastLevel; ++n) scenes.push_back({keys::levelScene(family, n), ""});
        start(scenes);
        open("MainMenu");
    }
    // Looked up on every call because a test may start another engine, which would leave a kept
    // reference dangling. The open scene must contain a MenuManager, as the result is dereferenced
    // unchecked.
    MenuManager& menu() { return *find<MenuManager>(); }
    // Presses a game button carrying this family's prefix and counter.
    void press(const keys::Family& family) {
        ButtonInfo* info = engine->find("Soap")->getComponent<ButtonInfo>();
        info->SceneName = family.prefix;
        info->LevelSaveName = family.counterKey;
        menu().LoadScene(engine->find("Soap"));
        frames();
    }
};

// Each case builds an engine whose only scenes are the menu and the expected one. A wrong number
// therefore leaves "MainMenu" active: with Popcorn stored as 5, only "PC5" exists to be opened.
TEST_F(MenuTest, EveryFamilyOpensAtItsStoredCounterAndLevelOneOnFirstLaunch) {
    struct Case {
        keys::Family family;
        int stored;  // 0: never written
        const char* opens;
    };
    const Case cases[] = {
        {keys::Popcorn, 0, "PC1"},   {keys::Popcorn, 5, "PC5"},   {keys::Rope, 0, "ROP1"},       {keys::Rope, 3, "ROP3"},
        {keys::RubberCut, 0, "RC1"}, {keys::RubberCut, 2, "RC2"}, {keys::SoapCutting, 0, "SC1"}, {keys::SoapCutting, 6, "SC6"},
        {keys::Trays, 0, "Tray1"},   {keys::Trays, 4, "Tray4"},
    };
    for (const Case& c : cases) {
        start({{"MainMenu", kMenu}, {c.opens, ""}});
        open("MainMenu");
        // Zero is a marker and is not written, so the key stays absent. That case checks both the
        // fallback to level 1 and, below, that the fallback is not saved.
        if (c.stored) store->SetInt(c.family.counterKey, c.stored);
        engine::LogCapture log;
        press(c.family);
        EXPECT_EQ(active(), c.opens) << c.family.prefix << " stored " << c.stored;
        EXPECT_TRUE(log.contains(c.family.prefix, engine::LogLevel::Info));
        EXPECT_EQ(store->HasKey(c.family.counterKey), c.stored != 0) << "reading must not write the counter";
    }
}

TEST_F(MenuTest, RemembersWhatItOpenedAndFollowsTheAdvancedCounter) {
    MenuManager& m = menu();
    // The three remembered fields are checked before any frame runs, so LoadScene must fill them
    // during the call. The active scene is checked only after the frame.
    m.LoadScene(engine->find("Soap"));
    EXPECT_EQ(m.sceneName, "SC");
    EXPECT_EQ(m.levelsaveName, "SCnumber");
    EXPECT_EQ(m.level, 1);
    frames();
    EXPECT_EQ(active(), "SC1");

    // The button lives in the menu scene, so that has to be open again before the next press. The
    // engine and its store are unchanged, and the 4 written next turns the prefix "SC" into "SC4".
    open("MainMenu");
    store->SetInt(keys::SCnumber, 4);  // the soap game advanced its counter
    press(keys::SoapCutting);
    EXPECT_EQ(active(), "SC4");
}

// The exact counts show that each bad call logs its own message once: the null button does not
// also report a lacking ButtonInfo.
TEST_F(MenuTest, BadButtonsAndMissingScenesLeaveTheMenuOpen) {
    engine::LogCapture log;
    menu().LoadScene(engine->find("Plain"));
    menu().LoadScene(nullptr);
    frames();
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_EQ(log.count("has no ButtonInfo"), 1);
    EXPECT_EQ(log.count("no button object"), 1);

    store->SetInt(keys::SCnumber, 9);  // no SC9 in the build
    press(keys::SoapCutting);
    EXPECT_EQ(active(), "MainMenu");
    EXPECT_TRUE(log.contains("SC9", engine::LogLevel::Error));

    // Takes a complete scene name and ignores the counter, which still holds 9 here.
    menu().LoadSingleLevel("SC2");
    frames();
    EXPECT_EQ(active(), "SC2");
}

// Stored 6 opens scene "6", while 7, 300 and an absent value all end at "1". Only "1" and "6" are
// in the build list, so trying to open "7" would leave "Start" active. The fallback shows in the
// component's level alone; the store still holds 300 afterwards.
TEST_F(ShellTest, StartingSceneOpensTheNumberedSceneOfTheStoredLevel) {
    struct Case {
        int stored;  // 0: never written
        const char* opens;
        int level;
    };
    for (const Case c : {Case{0, "1", 1}, Case{6, "6", 6}, Case{7, "1", 1}, Case{300, "1", 1}}) {
        start({{"Start", "object \"S\" { StartingScene { } }"}, {"1", ""}, {"6", ""}});
        open("Start");
        if (c.stored) store->SetInt(keys::level, c.stored);
        StartingScene* s = find<StartingScene>();
        s->g();
        EXPECT_EQ(s->level, c.level);
        frames();
        EXPECT_EQ(active(), c.opens) << "stored " << c.stored;
        EXPECT_EQ(store->GetInt(keys::level, 0), c.stored) << "the stored level is never rewritten";
    }
}

TEST_F(ShellTest, SpiroMenusOpenTheirFixedIndicesAndTheStart) {
    // The order matters because the operations are expected to lead to fixed places in the build
    // list: Boot is 0, Grass 1, Shop 2, Paper 3, Idle Spiro 4 and Menu 5. Inserting or moving an
    // entry would shift them.
    start({{"Boot", ""},
           {"Grass", ""},
           {"Shop", ""},
           {"Paper", ""},
           {"Idle Spiro", ""},
           {"Menu", "object \"M\" { MianMenu { }  playmenu { } }"}});
    struct Case {
        const char* op;
        const char* opens;
    };
    for (const Case c : {Case{"GrassSpiro", "Grass"}, Case{"PaperSpiro", "Paper"}, Case{"IdleSpiro", "Idle Spiro"},
                         Case{"MainMenu", "Boot"}, Case{"play", "Shop"}}) {
        open("Menu");
        engine::GameObject* m = engine->find("M");
        // "play" belongs to playmenu and the other four operations to MianMenu, both on the same
        // object. The cast gives the two branches of the conditional a common pointer type.
        engine::Component* owner = std::string(c.op) == "play" ? static_cast<engine::Component*>(m->getComponent<playmenu>())
                                                               : m->getComponent<MianMenu>();
        ASSERT_TRUE(engine::callOperation(*owner, c.op));
        frames();
        EXPECT_EQ(active(), c.opens) << c.op;
    }
}

TEST_F(ShellTest, PrivacyPolicyOpensTheAddressOfTheSettingsFile) {
    start({{"Menu", "object \"M\" { playmenu { } }"}});
    open("Menu");
    engine::LogCapture log;
    find<playmenu>()->PP();  // no settings file yet
    EXPECT_TRUE(browser->requested().empty());
    EXPECT_TRUE(log.contains("privacyPolicyUrl", engine::LogLevel::Warning));

    // Written while the engine is already running, so the second press passes only if the file is
    // looked up at press time. The extra "ads" entry must not disturb the lookup.
    content.write("settings.json", R"({"privacyPolicyUrl": "https://example.com/privacy", "ads": {"key": "x"}})");
    find<playmenu>()->PP();
    ASSERT_EQ(browser->requested().size(), 1u);
    EXPECT_EQ(browser->requested()[0], "https://example.com/privacy");
    EXPECT_EQ(active(), "Menu");
}

// L0 and L2 start active and L1 inactive, so showing L0 alone requires the manager to switch L2
// off.
const char* kLevels = R"(
object "Levels" {
    LevelManager { requirePref = "Stage"  levels = [@L0, @L1, @L2] }
}
object "L0" { }
object "L1" { active = false }
object "L2" { }
)";

TEST_F(ShellTest, LevelManagerShowsOnlyTheStoredLevelEachTimeItIsEnabled) {
    start({{"Levels", kLevels}});
    // Counts an object as shown when find() returns it, which relies on find() passing over
    // inactive objects. Names are joined, so two levels left on would read "L0L2" and fail the
    // comparison.
    auto shown = [&] {
        std::string out;
        for (const char* name : {"L0", "L1", "L2"}) out += engine->find(name) ? name : "";
        return out;
    };
    open("Levels");
    EXPECT_EQ(shown(), "L0");  // nothing stored: index 0
    LevelManager* lm = find<LevelManager>();
    EXPECT_EQ(LevelManager::instance.get(), lm);

    store->SetInt("Stage", 2);
    // Switching the component off and on makes it read the stored index again without reopening
    // the scene.
    lm->setEnabled(false);
    lm->setEnabled(true);
    EXPECT_EQ(shown(), "L2");
    EXPECT_EQ(lm->levelToEnable, 2);

    engine::LogCapture log;
    // One past the last index, 2. Nothing may stay visible, not even the L2 shown a moment ago.
    store->SetInt("Stage", 3);
    lm->setEnabled(false);
    lm->setEnabled(true);
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(log.contains("there are 3 level objects", engine::LogLevel::Error));
}

}  // namespace
