// Soap layers: counting pieces, clearing at 33 left, the knife's drop, and the completion
// sequence that opens the level-complete panel 1.5 s after the last layer clears.
#include <gtest/gtest.h>

#include "games/soap/game_ui.h"
#include "games/soap/knife_control.h"
#include "games/soap/soap.h"
#include "games/soap/soap_layer.h"
#include "platform/physics/rigidbody.h"
#include "tests/games/soap/soap_fixture.h"
#include "tests/games/soap/soap_scene.h"

using games::soap::Soap;
using games::soap::SoapLayer;

namespace {

// The default scene has 35 pieces in Top and 36 in Bottom, so two removals clear the first and
// three the second, both landing on 33.
struct LayerTest : ::testing::Test {
    soap_test::Fixture fx{soap_test::soapScene()};
    void SetUp() override {
        ASSERT_TRUE(fx.opened()) << fx.errors();
        fx.frames(2);
    }
    Soap& soap() { return *fx.component<Soap>("Stand/Soap"); }
    SoapLayer& layer(const char* name) { return *fx.component<SoapLayer>(std::string("Stand/Soap/") + name); }
    engine::GameObject& knife() { return *fx.object("Knife"); }
    // Destroys pieces from the end of a layer, as the ground does.
    void remove(const char* name, int count) {
        engine::GameObject& l = layer(name).gameObject();
        // The index steps back by i because destroyed pieces stay among the children until a frame
        // runs: two of 35 are indices 34 and 33. Callers must therefore step frames before
        // checking, and count may not exceed the children left.
        for (int i = 0; i < count; ++i) fx.engine().destroy(l.child(l.childCount() - 1 - i));
    }
};

TEST_F(LayerTest, SetUpCountsPiecesAndGivesListedOnesKinematicBodies) {
    EXPECT_EQ(soap().totalsoapObjs, 71);
    ASSERT_EQ(soap().layers.size(), 2u);
    EXPECT_EQ(soap().layers[0].get(), &layer("Top"));
    EXPECT_EQ(soap().layers[1].get(), &layer("Bottom"));
    EXPECT_EQ(layer("Top").soap.get(), &soap());
    EXPECT_EQ(layer("Top").knife.get(), &knife());
    EXPECT_FALSE(layer("Top").clear);

    // P0 and P1 are listed by their layer and get a body during set-up; P2, checked after the
    // loop, is not and gets none.
    for (const char* listed : {"Stand/Soap/Top/P0", "Stand/Soap/Top/P1"}) {
        auto* body = fx.component<engine::Rigidbody>(listed);
        ASSERT_NE(body, nullptr) << listed;
        EXPECT_TRUE(body->isKinematic);
        EXPECT_EQ(body->interpolation, engine::RigidbodyInterpolation::Interpolate);
        EXPECT_EQ(body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    EXPECT_EQ(fx.component<engine::Rigidbody>("Stand/Soap/Top/P2"), nullptr);
}

TEST_F(LayerTest, ThirtyFourPiecesStayInPlayThirtyThreeClear) {
    // Moved off its place first, so that the checks on x and z below show that the clear put it
    // back, not that it never left.
    knife().transform().setPosition({3, 0.2f, -1});
    remove("Top", 1);
    fx.frames(2);
    EXPECT_FALSE(layer("Top").clear);
    EXPECT_EQ(soap().currentLayerCount, 0);

    remove("Top", 1);
    fx.frames(2);
    EXPECT_TRUE(layer("Top").clear);
    EXPECT_EQ(soap().currentLayerCount, 1);
    EXPECT_FALSE(soap().allLayersClear);
    for (const auto& piece : layer("Top").gameObject().children()) EXPECT_FALSE(piece->activeSelf());
    const auto* control = knife().getComponent<games::soap::KnifeControl>();
    const engine::Vec3 at = knife().transform().position();
    EXPECT_FLOAT_EQ(at.x, control->resetPos.x);
    EXPECT_FLOAT_EQ(at.z, control->resetPos.z);
    // One clear lowers the knife by 0.125 from the height it had: 0.2 becomes 0.075.
    EXPECT_NEAR(at.y, 0.2f - 0.125f, 1e-5f);
    // Bottom is still in play, so the ending must not have begun.
    EXPECT_FALSE(fx.object("Effects")->activeSelf());
}

TEST_F(LayerTest, TwoLayersClearingInOneFrameDropTheKnifeTwiceAndEndTheLevelOnce) {
    remove("Top", 2);
    remove("Bottom", 3);
    fx.frames(2);
    EXPECT_TRUE(layer("Top").clear);
    EXPECT_TRUE(layer("Bottom").clear);
    EXPECT_EQ(soap().currentLayerCount, 2);
    EXPECT_TRUE(soap().allLayersClear);
    // Each layer lowers the knife for itself, even within one frame: 0.2 less twice 0.125 is
    // -0.05.
    EXPECT_NEAR(knife().transform().position().y, 0.2f - 0.25f, 1e-5f);
    // Two seconds outlast the 1.5 s delay before the panel. A second ending would show as more
    // than 100 coins, and the default of -1 tells a value never stored from a stored zero.
    fx.runUntil(fx.engine().time().time + 2.0);
    EXPECT_EQ(fx.store().GetInt("TotalCoins", -1), 100);
    EXPECT_EQ(fx.store().GetInt("LevelCompleteads", -1), 1);
}

TEST_F(LayerTest, CompletionShowsEffectsAtOnceAndThePanelAfterOneAndAHalfSeconds) {
    remove("Top", 2);
    fx.frames(2);
    remove("Bottom", 3);
    // Stops on the first frame that reports the clear, so clearedAt is right to the frame; three
    // frames bound the wait should it never come.
    for (int i = 0; i < 3 && !soap().allLayersClear; ++i) fx.frames(1);
    ASSERT_TRUE(soap().allLayersClear);
    const double clearedAt = fx.engine().time().time;
    EXPECT_TRUE(fx.object("Effects")->activeSelf());
    EXPECT_FALSE(fx.object("Canvas/Complete")->activeSelf());

    fx.runUntil(clearedAt + 1.45);
    EXPECT_FALSE(fx.object("Canvas/Complete")->activeSelf());
    // Hidden at 1.45 s, the panel must be open by 1.525 s: the extra frame and a half allows for
    // the wait ending between two frames.
    fx.runUntil(clearedAt + 1.5 + 1.5 / 60.0);
    EXPECT_TRUE(fx.object("Canvas/Complete")->activeSelf());
    EXPECT_EQ(fx.store().GetInt("TotalCoins", -1), 100);

    // The stand has turned over and risen alongside the wait.
    const engine::Transform& stand = fx.object("Stand")->transform();
    EXPECT_NEAR(stand.position().y, 2.0f, 1e-3f);
    EXPECT_LT(engine::Quat::angle(stand.rotation(), engine::Quat::euler(-90, 180, 0)), 0.5f);
}

// Top starts at the limit itself, so it clears with no piece removed and lowers the knife once,
// while Bottom with 36 stays in play and holds back the ending.
TEST(SoapLayers, ALayerStartingWithThirtyThreePiecesClearsOnItsFirstFrame) {
    soap_test::Fixture fx{soap_test::soapScene(33, 36)};
    ASSERT_TRUE(fx.opened()) << fx.errors();
    fx.frames(2);
    EXPECT_TRUE(fx.component<SoapLayer>("Stand/Soap/Top")->clear);
    EXPECT_FALSE(fx.component<SoapLayer>("Stand/Soap/Bottom")->clear);
    EXPECT_NEAR(fx.object("Knife")->transform().position().y, 0.2f - 0.125f, 1e-5f);
    EXPECT_FALSE(fx.object("Effects")->activeSelf());
}

}  // namespace
