// The track: the block list and its limit, the finish that closes it, obstacles by state and
// height, the prop pool lending the same props again, cutting a line, the level's skin and its
// colours.
#include <set>

#include "games/pipe/level_theme.h"
#include "games/pipe/pipe.h"
#include "games/pipe/prop_line.h"
#include "games/pipe/prop_pool.h"
#include "games/pipe/skin_choice.h"
#include "platform/packages/haptics/haptics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/ui/image.h"
#include "shell/keys.h"
#include "tests/games/pipe/pipe_fixture.h"

namespace keys = shell::keys;
using namespace pipe_test;
using games::pipe::PropLine;
using games::pipe::PropPool;

namespace {

// Checks the track generator, the props its blocks borrow, and the skin and colours chosen for a
// level. Tests that count blocks or props by hand set startLength to 0 before start(), then add
// blocks with GenerateBlock or spawn. The generator's block list is read through heights(), which
// skips empty handles and gives the blocks from oldest to newest. Props belong to the shared pool
// and outlive the blocks that use them, so the pool tests can keep plain pointers to them.
std::vector<float> heights(PipeGenerator& g) {
    std::vector<float> out;
    for (const auto& block : g.listOfGeneratedPipes)
        if (block) out.push_back(block->transform().position().y);
    return out;
}

// Wraps a template in a Prefab at run time, so that a test can swap the generator's choice of
// blocks after the level has started.
engine::Prefab prefabOf(engine::Engine& e, const std::string& path) {
    std::string error;
    engine::Prefab p;
    p.tpl = e.assets().loadTemplate(path, error);
    return p;
}

// The obstacle a block got: the name of its child made from an obstacle template, or "".
std::string obstacleOf(engine::GameObject* block) {
    // Looks at direct children only and takes the first one tagged. The name keeps the "(Clone)"
    // suffix of an instance, which the expected names therefore include.
    for (const auto& child : block->children())
        if (child->compareTag("Obstacle")) return child->name();
    return "";
}

}  // namespace

TEST_F(PipeFixture, TheTrackKeepsItsNewestBlocks) {
    start();
    EXPECT_EQ(heights(generator()), (std::vector<float>{0, 10, 20}));
    // Blocks are 10 high and this is where the next one goes: after blocks at 0, 10 and 20 it
    // stands at 30.
    EXPECT_EQ(generator().lastSpawnPoint.y, 30);
    // Taken before the next block pushes the oldest out of the list. A handle can still be asked
    // whether its object exists once that object is destroyed, which a plain pointer cannot.
    engine::Handle<engine::GameObject> oldest = generator().listOfGeneratedPipes.front();
    generator().GenerateBlock();
    frames();
    EXPECT_EQ(heights(generator()), (std::vector<float>{10, 20, 30}));
    EXPECT_TRUE(oldest.missing()) << "the oldest block is destroyed with what it holds";
    session->input().tapKey("Space");  // the key does the same
    frames();
    EXPECT_EQ(heights(generator()), (std::vector<float>{20, 30, 40}));
}

TEST_F(PipeFixture, TheFinishClosesTheTrack) {
    start();
    // The finish counts as a block: it takes height 30 and pushes out the block at 0. The
    // GenerateBlock call after it must do nothing, or the heights would read 20, 30, 40.
    generator().SpawnFinish();
    generator().GenerateBlock();
    frames();
    ASSERT_EQ(generator().listOfGeneratedPipes.size(), 3u);
    EXPECT_EQ(generator().listOfGeneratedPipes.back()->name(), "Finish(Clone)");
    EXPECT_EQ(heights(generator()), (std::vector<float>{10, 20, 30}));
    EXPECT_TRUE(generator().finishSpawned);
    for (int i = 0; i < 3; ++i) generator().GenerateBlock();
    frames();
    EXPECT_EQ(heights(generator()), (std::vector<float>{10, 20, 30})) << "nothing added or removed";
    EXPECT_EQ(generator().lastSpawnPoint.y, 40);
}

// A block whose obstacle point lies below its origin gets none right after one whose point lay
// above; blocks made before the start carry the first obstacle of their class.
TEST_F(PipeFixture, ObstaclesFollowTheHeightsAndTheState) {
    trackFields = "startLength = 0";
    start();
    auto next = [&](const char* tpl) {
        // With a single prefab in the list, the generator's choice of block is fixed and only the
        // obstacle rule is left to test.
        generator().pipePrefabs = {prefabOf(engine(), tpl)};
        generator().GenerateBlock();
        return generator().listOfGeneratedPipes.back().get();
    };
    EXPECT_EQ(obstacleOf(next("templates/small_high.tpl")), "small_a(Clone)");
    EXPECT_EQ(obstacleOf(next("templates/small_low.tpl")), "") << "+2 then -3";
    // The height is remembered even for a block that got no obstacle. This block is compared with
    // the -3 of the refused one, not with the earlier +2.
    EXPECT_EQ(obstacleOf(next("templates/small_low.tpl")), "small_a(Clone)") << "-3 then -3";
    engine::GameObject* medium = next("templates/medium_low.tpl");
    EXPECT_EQ(obstacleOf(medium), "medium_a(Clone)");
    // lastSpawnPoint has already moved past the block, so the block's origin is 10 below it, and
    // the obstacle point lies 2 below that origin.
    EXPECT_EQ(medium->findChild("medium_a(Clone)")->transform().position().y, generator().lastSpawnPoint.y - 10 - 2);
    EXPECT_EQ(obstacleOf(next("templates/small.tpl")), "") << "no point, no obstacle";

    play();
    std::set<std::string> drawn;
    // The set may hold no empty name, so none of these blocks may be refused, including the first,
    // which follows a block without an obstacle point. Forty draws leave ample room for both small
    // obstacles to turn up.
    for (int i = 0; i < 40; ++i) drawn.insert(obstacleOf(next("templates/small_low.tpl")));
    EXPECT_EQ(drawn, (std::set<std::string>{"small_a(Clone)", "small_b(Clone)"})) << "in the game they are drawn";
    EXPECT_EQ(generator().GetObstacle(static_cast<PropType>(7), 1).name(), "big_a") << "an unknown class uses the big list";
}

TEST_F(PipeFixture, ThePoolLendsTheSamePropsAgain) {
    trackFields = "startLength = 0";
    start();
    PropPool& pool = *PropPool::Instance();
    std::vector<engine::GameObject*> lent;
    for (int i = 0; i < 12; ++i) lent.push_back(pool.GetProp());
    EXPECT_EQ(pool.propAmount, 12);
    for (auto* prop : lent) {
        // Puts the prop in the state a cut leaves it in, so that ReturnProp has something to undo.
        prop->getComponent<engine::Rigidbody>()->setKinematic(false);
        pool.ReturnProp(prop);
        EXPECT_FALSE(prop->activeSelf());
        EXPECT_TRUE(prop->getComponent<engine::Rigidbody>()->isKinematic);
        EXPECT_EQ(prop->transform().parent(), &pool.transform());
    }
    // The props come back in the order in which they were first lent, and a new one in place of
    // any of them would fail the pointer comparison.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(pool.GetProp(), lent[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(pool.propAmount, 12) << "only creations count";
}

TEST_F(PipeFixture, ALineBorrowsItsPropsAndGivesThemBackWithItsBlock) {
    trackFields = "startLength = 0";
    start();
    PropPool& pool = *PropPool::Instance();
    engine::GameObject* block = spawn("templates/small.tpl", 50);
    auto* line = block->findChild("Line")->getComponent<PropLine>();
    ASSERT_EQ(line->propsList.size(), 2u);
    // The pointer stays usable after the block is destroyed, because the prop is a child of the
    // pool and not of the line.
    engine::Rigidbody* first = line->propsList[0].get();
    EXPECT_TRUE(first->gameObject().activeSelf());
    // The block stands at height 50 and the first slot is 1 along z from it, hence (0, 50, 1).
    EXPECT_EQ(first->transform().position(), (engine::Vec3{0, 50, 1})) << "at the first slot";
    EXPECT_EQ(first->transform().parent(), &pool.transform()) << "props stay children of the pool";

    line->Cut();
    EXPECT_FALSE(first->isKinematic);
    EXPECT_GT(first->velocity().length(), 0.0f);
    // Destroying the block must hand both of its props back to the pool, hidden and kinematic
    // again, although the cut had set them moving.
    engine().destroy(block);
    frames();
    EXPECT_EQ(pool.listOfProps.size(), 2u);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(first->isKinematic);
}

// Each line keeps its own pulse time: two lines cut close together both pulse, one line cut
// twice within 0.1 s pulses once, and nothing pulses in the first 0.3 s of play.
TEST_F(PipeFixture, CutsGiveLightPulsesPerLine) {
    trackFields = "startLength = 0";
    start();
    auto* haptics = engine().service<engine::Haptics>();
    auto* a = spawn("templates/small.tpl")->findChild("Line")->getComponent<PropLine>();
    auto* b = spawn("templates/small.tpl")->findChild("Line")->getComponent<PropLine>();
    // Drops any pulse recorded during the start, so that only the cuts below are counted.
    haptics->clearRecord();
    a->Cut();
    EXPECT_TRUE(haptics->record().empty()) << "play time " << engine().time().time << " is within 0.3 s";
    // Lets play time run past the first 0.3 s, and past the 0.1 s that follow a's first cut.
    frames(30);
    a->Cut();
    frames(3);
    b->Cut();
    // This cut of a comes three frames after its last one and must stay silent, which gives two
    // pulses in all. One time shared by all lines would silence b as well and give one; no limit
    // at all would give three.
    a->Cut();
    ASSERT_EQ(haptics->record().size(), 2u);
    EXPECT_EQ(haptics->record()[0].kind, engine::HapticKind::Light);
}

TEST_F(PipeFixture, TheStoredSkinDecidesTheProps) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool unlockSecond;
        const char* skin;
        bool warns;
    };
    const Case cases[] = {
        {nullptr, false, "pipe_1", false},
        {"pipe_2", false, "pipe_2", false},  // the generator does not check ownership
        {"pipe_9", false, "pipe_1", true},   // no such record
        {"pipe_0_random", true, "", false},  // pipe_1 or pipe_2, both owned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(unset)");
        // Created inside the loop and before start(), so that it catches the warning given while
        // the level opens and does not carry the one from pipe_9 into the next case.
        engine::LogCapture log;
        start([&](engine::SettingsStore& s) {
            if (c.stored) s.SetString(keys::skin_selected, c.stored);
            if (c.unlockSecond) s.SetInt(keys::skinUnlocked("pipe_2"), 1);
        });
        engine::GameObject* prop = PropPool::Instance()->GetProp();
        ASSERT_NE(prop, nullptr);
        // For the random choice either prop is right, so only its existence is checked.
        if (*c.skin) {
            EXPECT_EQ(prop->name(), std::string(c.skin) == "pipe_1" ? "Prop(Clone)" : "Gold Prop(Clone)");
        }
        EXPECT_EQ(log.contains("cannot be used", engine::LogLevel::Warning), c.warns);
    }
}

// A random choice draws among the owned skins only, and falls back to the default skin with a
// warning when none is owned.
TEST_F(PipeFixture, ARandomSkinIsDrawnFromTheOwnedOnes) {
    // Both skins are owned here, pipe_1 through its own record and pipe_2 through the stored key.
    start([](engine::SettingsStore& s) { s.SetInt(keys::skinUnlocked("pipe_2"), 1); });
    for (int i = 0; i < 10; ++i) {
        auto skin = games::pipe::chooseTrackSkin(generator(), games::pipe::kRandomSkin);
        ASSERT_TRUE(skin);
        EXPECT_TRUE(skin->name == "pipe_1" || skin->name == "pipe_2") << skin->name;
    }
    // The new records no longer unlock anything by themselves, so ownership now rests on the
    // stored keys alone. The running generator must pick the change up without a restart.
    write("Resources/Skins/pipe_1.json", R"({"price": 0, "pipePrefab": "templates/prop.tpl"})");  // not owned
    write("Resources/Skins/pipe_2.json", R"({"price": 300, "pipePrefab": "templates/prop_gold.tpl"})");
    // A key that is present but holds 0 must count as not owned.
    store().SetInt(keys::skinUnlocked("pipe_2"), 0);
    engine::LogCapture log;
    auto skin = games::pipe::chooseTrackSkin(generator(), games::pipe::kRandomSkin);
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->name, "pipe_1");
    EXPECT_TRUE(log.contains("no unlocked skin", engine::LogLevel::Warning));

    store().SetInt(keys::skinUnlocked("pipe_2"), 1);
    // Now pipe_2 is the only owned skin, so every draw must give it. The price of 0 does not make
    // pipe_1 owned.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(games::pipe::chooseTrackSkin(generator(), games::pipe::kRandomSkin)->name, "pipe_2");
}

TEST_F(PipeFixture, TheThemeDrawsThreeDifferentColourSets) {
    write("materials/a.mat", R"({"shader": "gradient"})");
    write("materials/b.mat", R"({"shader": "gradient"})");
    write("materials/sky.mat", R"({"shader": "sky"})");
    extraObjects = R"(
object "Theme" {
    LevelTheme { fill = @Canvas/Game/Fill  pipe = "materials/a.mat"  obstacles = "materials/b.mat"  background = "materials/sky.mat"
                 listOfColors = [{ mainColor = #ff0000  lightColor = #ff8080 }, { mainColor = #00ff00  lightColor = #80ff80 },
                                 { mainColor = #0000ff  lightColor = #8080ff }] }
})";
    // The sets are pure red, green and blue: a colour's key tells which set it came from.
    auto key = [](const engine::Color& c) {
        // The casts cut fractions off, so a light colour has the same key as the main colour of
        // its set: #ff0000 and #ff8080, whose green and blue are about 0.5, both give 4. Green
        // gives 2 and blue 1.
        return static_cast<int>(c.r) * 4 + static_cast<int>(c.g) * 2 + static_cast<int>(c.b);
    };
    std::set<std::vector<int>> roles;
    for (std::uint64_t s : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        // The seed has to be set before start(), because the colours are drawn while the level
        // opens.
        seed = s;
        start();
        auto* theme = engine().findObjectOfType<games::pipe::LevelTheme>();
        const engine::Material& pipe = *theme->pipe;
        const engine::Material& obstacles = *theme->obstacles;
        const engine::Material& sky = *theme->background;
        // One key per role, in the order pipe, obstacles, sky. The order matters for roles, which
        // tells one assignment of the sets from another.
        std::vector<int> drawn{key(pipe.getColor("_ColorLow")), key(obstacles.getColor("_ColorLow")),
                               key(sky.getColor("_Color2"))};
        EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{1, 2, 4})) << "all three sets, each once";
        roles.insert(drawn);
        EXPECT_EQ(pipe.getColor("_ColorHigh"), pipe.getColor("_ColorLow"));
        EXPECT_EQ(pipe.getColor("_ColorX"), pipe.getColor("_ColorY"));
        EXPECT_NE(pipe.getColor("_ColorX"), pipe.getColor("_ColorLow")) << "the light colour goes to the sides";
        EXPECT_EQ(key(pipe.getColor("_ColorX")), drawn[0]) << "of the same set";
        EXPECT_NE(sky.getColor("_Color1"), sky.getColor("_Color2"));
        EXPECT_EQ(key(sky.getColor("_Color1")), drawn[2]) << "the sky's light colour, of the same set";
        EXPECT_EQ(theme->fill->color, pipe.getColor("_ColorLow")) << "the bar takes the pipe's main colour";
        // Three roles use up three sets: a drawn set leaves the list, which is what keeps two
        // roles from sharing one.
        EXPECT_TRUE(theme->listOfColors.empty());
    }
    // Three sets can be dealt to three roles in six ways, and the eight seeds must give at least
    // two of them.
    EXPECT_GT(roles.size(), 1u) << "the roles are drawn at random";
}
