// The pencil side: colour changes with owned and not owned colours, hole taps, the level buttons
// and their counter, and the first frame's labels and advert.
#include <algorithm>

#include "games/drawing/color_changer.h"
#include "games/drawing/controller.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/simulated_ad_sdk.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/games/drawing/drawing_fixture.h"

namespace {

using drawing_testing::DrawingTest;
namespace keys = shell::keys;

// Three gears carrying two holes each; the holes of GearA take taps and move its pen. Seen from
// straight above.
const char* kPencilScene = R"(
object "Ads" { AdService { } }
object "Cam" { tag = "MainCamera"  position = (0, 10, 0)  rotation = (90, 0, 0)  Camera { } }
object "Trails" {
    active = false
    object "Red" { TrailRenderer { startColor = #ff0000 } }
    object "Blue" { TrailRenderer { startColor = #0000ff } }
}
object "GearA" {
    position = (-2, 0, 0)
    object "Hole0" { position = (0.5, 0, 0)  Controller { Pen = @GearA/Pen  holenum = 0 }  SphereCollider { radius = 0.3 } }
    object "Hole1" { position = (0, 0, 1)  Controller { Pen = @GearA/Pen  holenum = 1 }  SphereCollider { radius = 0.3 } }
    object "Pen" { position = (0.5, 0, 0) }
}
object "GearB" {
    position = (2, 0, 0)
    object "Hole0" { position = (0.5, 0, 0) }
    object "Hole1" { position = (0, 0, 1) }
}
object "GearC" {
    position = (0, 0, -3)
    object "Hole0" { position = (0.5, 0, 0) }
    object "Hole1" { position = (0, 0, 1) }
}
object "Pencils" {
    position = (0, 5, 0)
    ColorChanger {
        _penciltrails = [@Trails/Red, @Trails/Blue]
        TrailPoint1 = [@GearA/Hole0, @GearA/Hole1]
        TrailPoint2 = [@GearB/Hole0, @GearB/Hole1]
        TrailPoint3 = [@GearC/Hole0, @GearC/Hole1]
        SkipButton = @UI/Skip
        ButtonNext = @UI/Next
        levelNum = @UI/Level
        NextLevelText = @UI/NextLevel
    }
}
object "UI" {
    object "Skip" { active = false }
    object "Next" { active = false }
    object "Level" { Text { } }
    object "NextLevel" { Text { } }
}
)";

class Pencils : public DrawingTest {
protected:
    void SetUp() override { makeSession(); }
    void makeSession() {
        // Back opens MainMenu and the level buttons open "PC" plus the counter, so those names
        // have to exist here even though the scenes are empty.
        build({{"Pencils", kPencilScene}, {"MainMenu", ""}, {"PC1", ""}, {"PC2", ""}, {"PC3", ""}, {"PC4", ""}, {"PC5", ""}});
    }
    // Opens the scene with these colours owned and runs its first frame.
    void start(std::initializer_list<int> owned) {
        // Ownership has to be stored before the scene opens: the first frame already makes one
        // colour change, with colour 0, and draws nothing if that colour is not owned.
        for (int colour : owned) store().SetInt(keys::gun(colour), 1);
        open("Pencils");
        frames(1);
        // This pointer belongs to the scene just opened. After a reload it has to be fetched
        // again, as the retry test does.
        pencils = component<games::drawing::ColorChanger>("Pencils");
        ASSERT_NE(pencils, nullptr);
    }
    // Gives null both for a list that is too short and for a slot whose trail is gone, so a test
    // can ask about all three gears before any trail was made.
    engine::GameObject* trail(int k) {
        return k < static_cast<int>(pencils->SpawnedTrail.size()) ? pencils->SpawnedTrail[static_cast<size_t>(k)].get() : nullptr;
    }
    // The cast is unchecked: it relies on the session running with the simulated SDK.
    engine::SimulatedAdSdk& ads() { return *static_cast<engine::SimulatedAdSdk*>(engine().service<engine::AdSdk>()); }
    // Counts exact matches in the whole record, which survives scene changes within a session. An
    // expected 1 therefore means once since the session was built.
    int adCalls(const std::string& what) {
        auto texts = ads().callTexts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), what));
    }

    games::drawing::ColorChanger* pencils = nullptr;
};

TEST_F(Pencils, WithoutColourZeroOwnedTheSceneStartsWithoutTrails) {
    start({});
    EXPECT_EQ(pencils->currentColor, 0);
    EXPECT_EQ(pencils->orderlayer, 0);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(trail(k), nullptr);
}

TEST_F(Pencils, AnOwnedColourDetachesTheLinesAndDrawsNewOnesOnTop) {
    games::drawing::Controller::holenumber = 1;  // left over from another scene: the holes reset it first
    start({0, 1});
    // The change made by the first frame raises the layer from 0 to 1, and the new trails take
    // that number as their sorting order.
    ASSERT_EQ(pencils->orderlayer, 1);
    const char* gears[] = {"GearA", "GearB", "GearC"};
    engine::GameObject* first[3];
    for (int k = 0; k < 3; ++k) {
        first[k] = trail(k);
        ASSERT_NE(first[k], nullptr);
        EXPECT_EQ(first[k]->parent(), object(gears[k])) << k;
        // Hole0 is the expected place because the hole number was reset from 1 to 0 before the
        // trails were made.
        EXPECT_NEAR(
            engine::distance(first[k]->transform().position(), object(std::string(gears[k]) + "/Hole0")->transform().position()),
            0, 1e-5);
        EXPECT_EQ(first[k]->getComponent<engine::TrailRenderer>()->sortingOrder, 1);
    }
    EXPECT_EQ(first[0]->getComponent<engine::TrailRenderer>()->startColor, engine::Color::red());

    // The same colour again still starts new lines; the old ones stay where they were drawn.
    for (int colour : {0, 1}) pencils->ColorChange(colour);
    // One change on the first frame and two in the loop give 3. The repeated colour 0 counts like
    // any other, and the layer rises each time so that newer lines lie over older ones.
    EXPECT_EQ(pencils->orderlayer, 3);
    EXPECT_EQ(pencils->currentColor, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(first[k]->parent(), nullptr) << "detached, not destroyed";
        EXPECT_FALSE(first[k]->destroyed());
        EXPECT_EQ(trail(k)->getComponent<engine::TrailRenderer>()->sortingOrder, 3);
        EXPECT_EQ(trail(k)->getComponent<engine::TrailRenderer>()->startColor, engine::Color::blue());
    }

    // Only the live trails turn with their gear.
    const engine::Vec3 detachedAt = first[0]->transform().position();
    const engine::Vec3 liveAt = trail(0)->transform().position();
    // The live trail sits 0.5 from the gear's centre, so a quarter turn moves it by 0.5 times the
    // square root of 2, about 0.71, which is over the bound of 0.5. The detached one has no parent
    // to carry it.
    object("GearA")->transform().rotate(engine::Vec3::up(), 90, engine::Space::World);
    EXPECT_NEAR(engine::distance(first[0]->transform().position(), detachedAt), 0, 1e-5);
    EXPECT_GT(engine::distance(trail(0)->transform().position(), liveAt), 0.5f);

    pencils->DestroyTrail();
    frames(1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(trail(k), nullptr);
    EXPECT_TRUE(object("GearA")) << "gears stay";
    int leftOver = 0;
    // Detached lines have no parent and so are roots. The templates hang under Trails and live
    // trails under their gears, so neither is counted. Three changes made nine lines, the last
    // three were destroyed, and six remain.
    for (const auto& root : engine().roots()) leftOver += root->getComponent<engine::TrailRenderer>() != nullptr;
    EXPECT_EQ(leftOver, 6) << "the lines detached by the two later changes are not touched";
}

TEST_F(Pencils, AColourNotOwnedIsRememberedAndChangesNothing) {
    start({0});
    engine::GameObject* before = trail(0);
    // Colour 1 has no ownership key here. Comparing the trail's pointer, not just its colour,
    // shows that no new line was started.
    pencils->ColorChange(1);
    EXPECT_EQ(pencils->currentColor, 1);
    EXPECT_EQ(pencils->orderlayer, 1);
    EXPECT_EQ(trail(0), before);
    EXPECT_EQ(before->parent(), object("GearA"));
}

TEST_F(Pencils, AnOwnedColourWithoutATrailIsAnErrorThatKeepsTheLines) {
    // The scene has trails for colours 0 and 1, so 7 is owned but outside the list. The lookup has
    // to fail before the current lines are detached, or the gears would be left without a pencil.
    start({0, 7});
    engine::GameObject* before = trail(0);
    engine::LogCapture log;
    pencils->ColorChange(7);
    EXPECT_TRUE(log.contains("colour 7 is owned but has no trail", engine::LogLevel::Error));
    EXPECT_EQ(trail(0), before);
    EXPECT_EQ(before->parent(), object("GearA"));
    EXPECT_EQ(pencils->orderlayer, 1);
}

TEST_F(Pencils, TappingAHoleMovesTheTrailsAndThePen) {
    start({0});
    engine::GameObject* before = trail(0);
    // Goes through the camera and the pointer instead of calling the hole. The two holes of GearA
    // are about 1.12 apart with radii of 0.3, so the tap can hit just one of them.
    tap(screenOf(object("GearA/Hole1")->transform().position()));
    EXPECT_EQ(games::drawing::Controller::holenumber, 1);
    EXPECT_EQ(pencils->orderlayer, 2);
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_NEAR(engine::distance(trail(0)->transform().position(), object("GearA/Hole1")->transform().position()), 0, 1e-5);
    // GearB's holes have no Controller of their own. Its trail still moves to Hole1 because the
    // hole number is static and shared by all gears.
    EXPECT_NEAR(engine::distance(trail(1)->transform().position(), object("GearB/Hole1")->transform().position()), 0, 1e-5);
    // Pen and hole are both children of GearA, so their local positions can be compared whatever
    // way the gear is turned.
    EXPECT_EQ(object("GearA/Pen")->transform().localPosition(), object("GearA/Hole1")->transform().localPosition());
}

TEST_F(Pencils, TappingAHoleWithAColourNotOwnedOnlyMovesThePen) {
    start({0});
    // Leaves an unowned colour as the current one. The tap then still sets the hole number and the
    // pen, but the trail change it asks for is refused.
    pencils->ColorChange(1);  // not owned
    engine::GameObject* before = trail(0);
    tap(screenOf(object("GearA/Hole1")->transform().position()));
    EXPECT_EQ(games::drawing::Controller::holenumber, 1);
    EXPECT_EQ(trail(0), before);
    EXPECT_EQ(before->parent(), object("GearA"));
    EXPECT_EQ(object("GearA/Pen")->transform().localPosition(), object("GearA/Hole1")->transform().localPosition());
}

TEST_F(Pencils, TheFirstFrameShowsTheLevelsTheSkipButtonAndABanner) {
    store().SetInt(keys::Score, 6);
    store().SetInt(keys::NextLevel, 7);
    start({});
    EXPECT_EQ(component<engine::Text>("UI/Level")->text(), "6");
    EXPECT_EQ(component<engine::Text>("UI/NextLevel")->text(), "7");
    EXPECT_TRUE(object("UI/Skip")->activeSelf());
    // The Next button stays hidden through the first frame and appears when NextButton is called.
    EXPECT_FALSE(object("UI/Next")->activeSelf());
    EXPECT_EQ(adCalls("showBanner"), 1);
    pencils->NextButton();
    EXPECT_TRUE(object("UI/Next")->activeSelf());
}

// Next: the stored counter decides; after level 5 comes level 2. Skip does the same unpaid.
TEST_F(Pencils, NextAndSkipAdvanceTheSharedCounter) {
    struct Case {
        int stored;  // 0: no key
        bool skip;
        int expected;
    };
    // With no key the counter counts as 1 and Next leads to 2. From 3 it goes to 4, and from 5
    // back to 2, so PC1 is not reached again by wrapping round.
    for (const Case& c : {Case{0, false, 2}, Case{3, false, 4}, Case{5, false, 2}, Case{4, true, 5}, Case{5, true, 2}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + (c.skip ? " skip" : " next"));
        // Each case gets its own session, so the advert count starts at none and one call is the
        // right number in every round.
        makeSession();
        if (c.stored) store().SetInt(keys::PCnumber, c.stored);
        store().SetInt(keys::TotalCoins, 250);
        store().SetInt(keys::Score, 3);
        store().SetInt(keys::NextLevel, 4);
        start({});
        EXPECT_EQ(pencils->PC_num, c.stored ? c.stored : 1);
        store().SetInt(keys::TotalCoins, 900);  // the copy read on the first frame is what counts
        if (c.skip) pencils->OnSkip();
        else pencils->onClickNext();
        EXPECT_EQ(store().GetInt(keys::PCnumber, -1), c.expected);
        EXPECT_EQ(store().GetInt(keys::Score, -1), 4);
        EXPECT_EQ(store().GetInt(keys::NextLevel, -1), 5);
        // Next writes the copy from the first frame plus 100: 250 + 100 = 350, not 900 + 100. Skip
        // does not write the coins, so the 900 stored later stays.
        EXPECT_EQ(store().GetInt(keys::TotalCoins, -1), c.skip ? 900 : 350);
        EXPECT_EQ(adCalls(c.skip ? "showRewardedVideo" : "showInterstitial"), 1);
        frames(1);
        EXPECT_EQ(active(), "PC" + std::to_string(c.expected));
    }
}

TEST_F(Pencils, RetryReopensTheSceneAndBackGoesHome) {
    start({});
    pencils->Onretry();
    frames(1);
    EXPECT_EQ(active(), "Pencils");
    // Retry has loaded the scene anew, so the old pointer must not be used for the next call.
    pencils = component<games::drawing::ColorChanger>("Pencils");
    pencils->OnBack();
    frames(1);
    EXPECT_EQ(active(), "MainMenu");
    // One interstitial comes from retry and one from back; the record runs on across the reload.
    EXPECT_EQ(adCalls("showInterstitial"), 2);
}

}  // namespace
