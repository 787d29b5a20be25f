// A small bot plays the shipped drawing toys from a fresh settings store: it buys a colour in the
// shop and finds it owned after a restart, chooses a spiro, goes through the loading screen and
// the spiro menu into Idle Spiro, holds the pointer (lines drawn, gears turned), changes colour,
// taps a hole; then mows grass in Grass Spiro and drags the gear set across Paper Spiro.
#include <gtest/gtest.h>

#include "app/runner/runner.h"
#include "games/drawing/color_changer.h"
#include "games/drawing/controller.h"
#include "platform/core/camera.h"
#include "platform/render/trail_renderer.h"
#include "platform/services/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "shell/keys.h"
#include "tests/support/temp_content.h"
#include "tests/support/session_support.h"

namespace {

namespace keys = shell::keys;

// Runs the real content without a window and plays it through pointer events and fixed steps.
// Launches within one test share a data folder, so a second launch behaves like a restart that
// finds the earlier settings.
class ShippedDrawingToys : public ::testing::Test {
protected:
    void launch(const std::string& scene) {
        // The old session ends before the new one is made, so two sessions never use the data
        // folder at the same time.
        session.reset();
        app::RunOptions options = testing_support::headlessOptions(FB_CONTENT_DIR, scene, engine::LogLevel::Warning);
        options.dataDir = data.root();
        session = std::make_unique<app::GameSession>(options);
        ASSERT_TRUE(session->open());
        // One step lets the opened scene run its first frame before a test looks at it.
        steps(1);
    }
    engine::Engine& engine() { return session->engine(); }
    engine::SettingsStore& store() { return *engine().service<engine::SettingsStore>(); }
    std::string active() { return engine().scenes().activeName(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) session->step();
    }
    // Counts 60 steps to the second and cuts off any fraction: 3 s is 180 steps.
    void seconds(float s) { steps(static_cast<int>(s * 60)); }
    // An object that is not shown is not found either, so this also serves as a visibility check.
    // A miss is recorded as a failure but null is still returned, and callers that go on to use
    // the result have to allow for that.
    engine::GameObject* find(const std::string& path) {
        engine::GameObject* o = engine().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Presses and releases the pointer over the middle of a shown button, as a player does.
    void tapButton(const std::string& path) {
        engine::GameObject* o = find(path);
        ASSERT_NE(o, nullptr);
        // Fails here, with the button's path, when the button cannot be pressed, instead of later
        // at some effect that did not come.
        ASSERT_TRUE(o->getComponent<engine::Button>()->clickable()) << path;
        tapAt(o->getComponent<engine::RectTransform>()->screenRect().center());
    }
    void tapAt(engine::Vec2 at) {
        session->input().pointerDown(at);
        // The press gets a step of its own, so that press and release are seen in different
        // frames.
        steps(1);
        session->input().pointerUp(at);
        steps(1);
    }
    engine::Vec2 screenOf(const engine::Vec3& world) {
        // The projected point also has a depth, which pointer input does not use.
        engine::Vec3 p = engine::Camera::main(engine())->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Plays through the opening camera move.
    void skipOpening() {
        // The waiting time has to outlast the camera move. The two checks after it confirm that
        // the playing camera has taken over and that the pencil buttons are shown.
        seconds(7.2f);
        ASSERT_EQ(engine::Camera::main(engine())->gameObject().name(), "Main Camera");
        ASSERT_TRUE(find("Pencils/Canvas"));
    }

    // Declared before the session and therefore destroyed after it, so the session can still use
    // its data folder while it closes.
    testing_support::TempContent data;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(ShippedDrawingToys, BuyAColourThenDrawWithItInIdleSpiro) {
    launch("Spiro Shop");
    tapButton("Canvas/Colours/Blue");
    // Blue is colour number 5, both as the ownership key and as the stored current colour.
    EXPECT_EQ(store().GetInt(keys::gun(5), 0), 1);
    EXPECT_EQ(store().GetInt(keys::currentcolor, -1), 5);
    EXPECT_TRUE(find("Canvas/Successfull"));
    EXPECT_EQ(engine().find("Canvas/Colours/Blue/Tag"), nullptr) << "the bought colour's tag is gone";

    launch("Spiro Shop");  // a new run over the same stored settings
    EXPECT_EQ(store().GetInt(keys::gun(5), 0), 1);
    EXPECT_EQ(engine().find("Canvas/Colours/Blue/Tag/Price"), nullptr) << "owned: no price shows";
    EXPECT_NE(engine().find("Canvas/Colours/Green/Tag/Price"), nullptr);
    tapButton("Canvas/Spiros/Spiro 2");
    // The buttons are numbered from 1 and the stored choice from 0, so "Spiro 2" is stored as 1.
    // The same index leads to Ring/Spiro1 and to SpawnedTrail[1] further down.
    EXPECT_EQ(store().GetInt(keys::currentspiro, -1), 1);
    tapButton("Canvas/Play");
    EXPECT_TRUE(find("Canvas/Loading"));
    ASSERT_TRUE(session->runUntilScene("Spiro Menu", 200));
    steps(1);
    tapButton("Canvas/Idle Spiro");
    ASSERT_EQ(active(), "Idle Spiro");
    steps(1);
    skipOpening();

    auto* pencils = find("Pencils")->getComponent<games::drawing::ColorChanger>();
    ASSERT_EQ(pencils->orderlayer, 1) << "colour 0 is owned since the shop has started";
    EXPECT_EQ(engine().find("Ring/Spiro0"), nullptr) << "only the chosen spiro is shown";
    engine::GameObject* ring = find("Ring");
    engine::GameObject* spiro = find("Ring/Spiro1");
    // The ring is measured in the world and the spiro relative to its parent, so the spiro has to
    // turn by itself and not merely be carried round by the ring.
    const engine::Quat ringBefore = ring->transform().rotation(), spiroBefore = spiro->transform().localRotation();

    // Hold the pointer above the gears, clear of every button and hole.
    const engine::Vec2 hold{270, 830};
    session->input().pointerDown(hold);
    seconds(5);
    EXPECT_GT(engine::Quat::angle(ringBefore, ring->transform().rotation()), 30);
    EXPECT_GT(engine::Quat::angle(spiroBefore, spiro->transform().localRotation()), 30);
    auto* line = pencils->SpawnedTrail[1]->getComponent<engine::TrailRenderer>();
    EXPECT_GT(line->positionCount(), 100) << "the chosen spiro's pencil draws";
    session->input().pointerUp(hold);
    steps(1);

    // Keep the object itself: the colour change puts a new trail into slot 1, and the old line can
    // no longer be reached through the list.
    engine::GameObject* drawn = pencils->SpawnedTrail[1].get();
    tapButton("Pencils/Canvas/Colours/Blue");
    EXPECT_EQ(pencils->currentColor, 5);
    EXPECT_EQ(pencils->orderlayer, 2);
    EXPECT_EQ(drawn->parent(), nullptr) << "the line drawn so far stays on the paper";
    // The line keeps its points after being detached, so what was drawn is still there.
    EXPECT_GT(drawn->getComponent<engine::TrailRenderer>()->positionCount(), 100);
    EXPECT_EQ(pencils->SpawnedTrail[1]->getComponent<engine::TrailRenderer>()->startColor,
              find("Pencils")->findChild("Trails/Blue")->getComponent<engine::TrailRenderer>()->startColor);

    engine::GameObject* hole = find("Ring/Spiro1/Hole2");
    tapAt(screenOf(hole->transform().position() + engine::Vec3{0, 0.2f, 0}));
    EXPECT_EQ(games::drawing::Controller::holenumber, 2);
    // The first frame, the colour button and the hole tap each made one change, which gives 3.
    EXPECT_EQ(pencils->orderlayer, 3);
    EXPECT_EQ(find("Ring/Spiro1/Pen")->transform().localPosition(), hole->transform().localPosition());
    // The new pencil has to hang on the spiro, or it would stand still while the gears turn.
    EXPECT_EQ(pencils->SpawnedTrail[1]->parent(), spiro);
}

TEST_F(ShippedDrawingToys, HoldingInGrassSpiroMowsTheLawn) {
    // This visit is needed: starting the shop stores colour 0 as owned, and the second launch
    // reads the same settings. Without an owned colour there would be no trail to check at the
    // end.
    launch("Spiro Shop");  // owns colour 0
    launch("Grass Spiro");
    skipOpening();
    const size_t tufts = engine().findAllWithTag("grass").size();
    // Besides proving that the lawn is there, this keeps the unsigned subtraction of 20 below from
    // wrapping round.
    ASSERT_GT(tufts, 300u);
    session->input().pointerDown({270, 830});
    seconds(8);
    EXPECT_LT(engine().findAllWithTag("grass").size(), tufts - 20) << "the blade cut a path";
    auto* pencils = find("Pencils")->getComponent<games::drawing::ColorChanger>();
    EXPECT_GT(pencils->SpawnedTrail[0]->getComponent<engine::TrailRenderer>()->positionCount(), 100);
}

TEST_F(ShippedDrawingToys, TheGearSetOfPaperSpiroCanBeDraggedAcrossTheSheet) {
    launch("Paper Spiro");
    skipOpening();
    engine::GameObject* ring = find("Ring");
    const engine::Vec3 before = ring->transform().position();
    // On the ring's rim, away from the spiro's holes.
    const engine::Vec2 grab = screenOf(before + engine::Vec3{0, 0.2f, -3.7f});
    session->input().pointerDown(grab);
    steps(1);
    // Lowering the screen's y by 150 drags the set towards smaller z, which is the direction
    // checked at the end.
    session->input().pointerMove(grab + engine::Vec2{0, -150});
    // The pointer stays down for three seconds, which gives the set time to follow.
    seconds(3);
    session->input().pointerUp();
    steps(1);
    const engine::Vec3 after = ring->transform().position();
    EXPECT_LT(after.z, before.z - 0.5f);
    // The drag must keep the gears at their height above the sheet.
    EXPECT_FLOAT_EQ(after.y, before.y);
}

}  // namespace
