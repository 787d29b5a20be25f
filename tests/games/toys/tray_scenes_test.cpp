// The six shipped trays, played in their cycle from a fresh store by a small bot: opened from
// the main menu's Trays button, each toy played, Next taken once it shows (10 s in), and after
// Tray6 back to Tray1, with the coins, the level numbers and the adverts of the way.
#include <gtest/gtest.h>

#include "games/squeeze/on_click_buttons.h"
#include "games/squeeze/rotate_main_object_tolvek.h"
#include "games/toys/break_script.h"
#include "games/toys/scene_manager.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/text.h"
#include "shell/keys.h"
#include "tests/games/squeeze/shipped_play.h"

namespace {

namespace keys = shell::keys;
using games::squeeze::RotateMainObject_Tolvek;
using games::toys::BreakScript;

// Plays the shipped scenes through the screen. The lookups by engine().find treat a hidden object
// as absent, so a null result here means hidden as well as missing, unlike the toy fixture's
// object(), which also returns hidden ones.
struct TrayScenes : toy_test::ShippedPlay {
    std::string label(const std::string& path) { return engine().find(path)->getComponent<engine::Text>()->text(); }
    float weightOf(const std::string& path) {
        return engine().find(path)->getComponent<engine::SkinnedMeshRenderer>()->getBlendShapeWeight(0);
    }

    // A failed ASSERT leaves only this helper, as in the other play helpers; the calling test
    // carries on with the Next button.
    void playBreakToy() {
        auto* toy = engine().findObjectOfType<BreakScript>();
        ASSERT_NE(toy, nullptr);
        const float startY = toy->transform().position().y;
        tap("Canvas/In Game/Drop");
        ASSERT_TRUE(until([&] { return toy->moveUp; }, 3)) << "the ball touches the block";
        EXPECT_NE(engine().find("Canvas/Slider Panel"), nullptr);
        ASSERT_TRUE(until([&] { return !toy->moveUp; }, 6));
        // The lift ends on arrival and on failure alike, so this flag has to be checked as well.
        EXPECT_FALSE(toy->LevelFAil) << "it makes it in time";
        EXPECT_GT(toy->transform().position().y, startY + 3);
        EXPECT_EQ(engine().find("Canvas/Slider Panel"), nullptr);
    }
    void playBalloons() {
        for (int i = 1; i <= 9; ++i) {
            engine::GameObject* balloon = engine().find("Balloons/Ballon" + std::to_string(i));
            ASSERT_NE(balloon, nullptr) << i;
            tapObject(*balloon, {0, 0.25f, 0});
        }
        // The popped balloons are still children of the set while the lookups below no longer find
        // them: popping hides a balloon and does not destroy it, which is what lets it come back.
        EXPECT_TRUE(engine().find("Balloons")->children().size() == 9u);
        for (int i = 1; i <= 9; ++i) EXPECT_EQ(engine().find("Balloons/Ballon" + std::to_string(i)), nullptr) << i;
        // Just over the restore delay of two seconds, counted from the last pop.
        seconds(2.1f);
        for (int i = 1; i <= 9; ++i) EXPECT_NE(engine().find("Balloons/Ballon" + std::to_string(i)), nullptr) << i;
    }
    void playPopIt() {
        RotateMainObject_Tolvek* board = RotateMainObject_Tolvek::instance.get();
        ASSERT_NE(board, nullptr);
        for (const auto& bubble : board->frontBlend) tapObject(*bubble, {}, 0.3f);
        // Gives the last bubble time to reach its full weight before the exact comparison with 90.
        steps(10);
        for (const auto& bubble : board->frontBlend)
            EXPECT_FLOAT_EQ(bubble->getComponent<engine::SkinnedMeshRenderer>()->getBlendShapeWeight(0), 90);
        tap("Canvas/Turn Over");
        // Waits a little longer than the turn takes, so that the yaw is read at rest. deltaAngle
        // also accepts a half turn reported as -180.
        seconds(RotateMainObject_Tolvek::kTurnSeconds + 0.1f);
        EXPECT_NEAR(engine::deltaAngle(board->yaw(), 180), 0, 0.01f);
    }
    void playPressBoard() {
        for (const char* name : {"1", "Cylinder001", "Object005", "b2", "b3"}) {
            engine::GameObject* item = engine().find(std::string("Press Board/") + name);
            ASSERT_NE(item, nullptr) << name;
            tapObject(*item, {0, 0, -0.1f});
            EXPECT_TRUE(item->getComponent<games::squeeze::OnClickButtons>()->on) << name;
        }
        // The item's Light has to be active by now, because the lookup skips hidden objects.
        EXPECT_NE(engine().find("Press Board/Cylinder001/Light"), nullptr);
        tapObject(*engine().find("Press Board/Balloons/Ballon2"), {0, 0.25f, 0});
        EXPECT_EQ(engine().find("Press Board/Balloons/Ballon2"), nullptr);
    }
    void playCorn() {
        engine::Vec2 at{150, 450};
        session->input().pointerDown(at);
        // The landing of the finger gets a frame of its own, since it does not count as a move.
        steps(1);
        for (int i = 0; i < 8; ++i) {
            at = at + engine::Vec2{15, 2};
            session->input().pointerMove(at);
            steps(1);
        }
        session->input().pointerUp(at);
        steps(1);
        // Each moved frame turns the corn by its speed minus 15. With a speed of 2 that is 8 times
        // -13, or -104 degrees. Only the size is checked, and deltaAngle folds the angle into half
        // a turn either way, so a much longer swipe could come out small again.
        EXPECT_GT(std::fabs(engine::deltaAngle(engine().find("Corn")->transform().eulerAngles().y, 0)), 60);
    }
    void playPuddings() {
        for (int k = 1; k <= 3; ++k) tapObject(*engine().find("Puddings/Pudding" + std::to_string(k)), {0, 0.65f, -1});
        seconds(0.3f);
        // A lower bound, because the resting weight depends on the step: steps of 30 end at 120,
        // steps of 45 at 135.
        for (int k = 1; k <= 3; ++k) EXPECT_GE(weightOf("Puddings/Pudding" + std::to_string(k)), 120) << k;
    }
};

TEST_F(TrayScenes, TheBotPlaysTrayOneToSixAndComesBackToTrayOne) {
    launch();
    tap("Canvas/Games/Trays");
    ASSERT_TRUE(until([&] { return active() == "Tray1"; }, 1)) << "a fresh store opens the first tray";
    steps(3);  // the banner has come and the buttons above it stand still
    for (int tray = 1; tray <= 6; ++tray) {
        SCOPED_TRACE("Tray" + std::to_string(tray));
        ASSERT_EQ(active(), "Tray" + std::to_string(tray));
        // The label shows the level and not the tray. The two agree only on the first lap; back on
        // Tray1 it reads 7.
        EXPECT_EQ(label("Canvas/Top/Level"), std::to_string(tray));
        EXPECT_EQ(label("Canvas/Top/Next Level"), std::to_string(tray + 1));
        EXPECT_EQ(engine().find("Canvas/Next"), nullptr) << "hidden for the first 10 seconds";
        switch (tray) {
            case 1: playBreakToy(); break;
            case 2: playBalloons(); break;
            case 3: playPopIt(); break;
            case 4: playPressBoard(); break;
            case 5: playCorn(); break;
            case 6: playPuddings(); break;
        }
        // Next appears 10 s after the tray starts, and playing the toy has used up part of that,
        // so 11 s is ample.
        ASSERT_TRUE(until([&] { return engine().find("Canvas/Next") != nullptr; }, 11));
        tap("Canvas/Next");
        // Gives 2 after tray 1 and 6 after tray 5, and wraps to 1 after tray 6.
        const std::string next = "Tray" + std::to_string(tray % 6 + 1);
        ASSERT_TRUE(until([&] { return active() == next; }, 1));
        waitWhileCovered();  // the interstitial that Next asked for
        steps(3);
        EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 100 * tray);
    }
    // Only the tray number wraps. Six moves take the score from 1 to 7 and the next level from 2
    // to 8.
    EXPECT_EQ(store().GetInt(keys::traynumber, 0), 1);
    EXPECT_EQ(store().GetInt(keys::Score, 0), 7);
    EXPECT_EQ(store().GetInt(keys::NextLevel, 0), 8);
    EXPECT_EQ(label("Canvas/Top/Level"), "7");
    // Tray1 was opened twice, at the start and after Tray6, which makes seven banners against six
    // uses of Next.
    EXPECT_EQ(adverts("showBanner"), 7) << "one per tray opened";
    EXPECT_EQ(adverts("showInterstitial"), 6) << "one per Next";

    tap("Canvas/Retry");
    EXPECT_TRUE(until([&] { return active() == shell::scenes::MainMenu; }, 1));
    // Retry asks for an interstitial of its own, on top of the six from Next.
    EXPECT_EQ(adverts("showInterstitial"), 7);
}

TEST_F(TrayScenes, SkipMovesOnAtOnceWithARewardedAdvertAndNoCoins) {
    launch();
    tap("Canvas/Games/Trays");
    ASSERT_TRUE(until([&] { return active() == "Tray1"; }, 1));
    steps(3);
    tap("Canvas/Skip");
    ASSERT_TRUE(until([&] { return active() == "Tray2"; }, 1));
    // Skip stores the next tray but leaves the coins alone, so the default of 0 must come back.
    EXPECT_EQ(store().GetInt(keys::TotalCoins, 0), 0);
    EXPECT_EQ(store().GetInt(keys::traynumber, 0), 2);
    EXPECT_EQ(adverts("showRewardedVideo"), 1);
}

}  // namespace
