// The cut: the aim ray switches the band it meets off and throws a loose band of its colour,
// by tag; the launch rule with its constants, and the throw that no 45 degree launch reaches.
#include <cmath>

#include "games/rubber/launch_velocity.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "tests/games/rubber/rubber_fixture.h"

using namespace rubber_test;
using engine::Vec3;

namespace {

void expectNear(const Vec3& got, const Vec3& want, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
}

TEST(LaunchVelocity, FortyFiveDegreesWithTheSpeedThatReachesTheTarget) {
    struct Case {
        Vec3 origin, target;
        Vec3 expected;
    };
    const float g = 9.81f;
    const Case cases[] = {
        // level ground 10 away: speed sqrt(10 g) along (1, 1, 0) / sqrt 2
        {{0, 0, 0}, {10, 0, 0}, Vec3{1, 1, 0} * (std::sqrt(10 * g) / std::sqrt(2.0f))},
        // 7 below, 10 away sideways and back: the level scenes' throw
        {{0, 7, 0}, {-6, 0, 8}, Vec3{-6, 10, 8} * (std::sqrt(3 * g) / std::sqrt(200.0f))},
        // exactly 45 degrees below: no speed, but a number
        {{0, 5, 0}, {5, 0, 0}, {0, 0, 0}},
        // above the origin: faster
        {{0, 0, 0}, {0, 2, 4}, Vec3{0, 4, 4} * (std::sqrt(6 * g) / std::sqrt(32.0f))},
    };
    for (const Case& c : cases) {
        auto v = games::rubber::launchVelocity(c.origin, c.target, g);
        ASSERT_TRUE(v.has_value());
        expectNear(*v, c.expected);
    }
    EXPECT_FALSE(games::rubber::launchVelocity({0, 10, 0}, {3, 0, 0}, g).has_value()) << "more than 45 degrees below";
}

TEST_F(RubberFixture, ATargetTooFarBelowGivesNoLaunchSpeedAndAWarning) {
    objectChildren = bandObject("Band", "Vertical", 2);
    start();
    engine().find("Target")->transform().setPosition({1, -20, 0});
    engine::LogCapture log;
    const Vec3 v = bands().BallisticVel(engine().find("Target")->transform(), 90);
    EXPECT_EQ(v, Vec3{});
    EXPECT_TRUE(log.contains("more than 45 degrees below", engine::LogLevel::Warning));

    // A cut band still springs off: it drops, moving back by the constant only.
    bands().SpawnVerticalRubberband({0, 2, 0}, engine::Color::red());
    ASSERT_EQ(looseBands().size(), 1u);
    const Vec3 launched = looseBands()[0]->rb->velocity();
    EXPECT_TRUE(std::isfinite(launched.x) && std::isfinite(launched.y) && std::isfinite(launched.z));
    expectNear(launched, {-BandManager::kBackwardSpeed, 0, 0});
}

// Vertical (and diagonal) bands keep the throw's height times heightMul and lose z; horizontal
// ones keep z and lose the height; both lose 2 along x. The throw starts at the manager.
TEST_F(RubberFixture, LooseBandsAreThrownFromTheManagerByTheirKind) {
    start();
    const Vec3 v = *games::rubber::launchVelocity({0, 7, 0}, {-6, 0, 8}, 9.81f);
    bands().SpawnVerticalRubberband({1, 3, -2}, engine::Color::red());
    bands().SpawnHorizontalRubberband({1, 4, 2}, engine::Color::blue());
    auto loose = looseBands();
    ASSERT_EQ(loose.size(), 2u);
    RubberBand* vertical = loose[0]->transform().position().y < 3.5f ? loose[0] : loose[1];
    RubberBand* horizontal = vertical == loose[0] ? loose[1] : loose[0];
    expectNear(vertical->rb->velocity(), {v.x - 2, v.y * 1.5f, 0});
    expectNear(horizontal->rb->velocity(), {v.x - 2, 0, v.z});
    EXPECT_FALSE(vertical->rb->isKinematic);
    expectNear(vertical->transform().position(), {1, 3, -2});
    expectNear(vertical->transform().up(), {0, 1, 0});
    expectNear(horizontal->transform().up(), {0, 0, 1});  // turned 90 degrees about x
}

TEST_F(RubberFixture, TheRayCutsTheBandInFrontByItsTagAndCarriesItsColour) {
    struct Case {
        const char* tag;
        bool cut;
        bool horizontalThrow;
    };
    const Case cases[] = {
        {"Vertical", true, false}, {"Diagonal", true, false}, {"Horizontal", true, true}, {"Untagged", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // The band behind is further along the ray: only the one in front is met.
        objectChildren = bandObject("Band", c.tag, 2) + bandObject("Behind", "Vertical", 2, "materials/blue.mat", -3);
        start();
        input().onHold = true;
        frames();
        engine::GameObject* band = findAny("Object/Band");
        auto loose = looseBands();
        if (!c.cut) {
            EXPECT_TRUE(band->activeSelf());
            EXPECT_TRUE(loose.empty());
            EXPECT_FALSE(level().isInvoking("checkForLevelComplete"));
            continue;
        }
        EXPECT_FALSE(band->activeSelf());
        EXPECT_TRUE(findAny("Object/Behind")->activeSelf()) << "one band a frame";
        ASSERT_EQ(loose.size(), 1u);
        const engine::Color cutColour{0.9f, 0.2f, 0.3f, 0.5f};
        EXPECT_EQ(loose[0]->mycolor, cutColour);
        EXPECT_EQ(loose[0]->skinnedMeshRenderer->drawMaterial().color(), cutColour) << "alpha included";
        auto* strand = findAny(loose[0]->gameObject().name() + "/Bone0/Strand")->getComponent<engine::MeshRenderer>();
        EXPECT_EQ(strand->drawMaterial().color(), cutColour) << "the whole loose band takes the colour";
        EXPECT_NEAR(loose[0]->transform().position().x, 1.0f, 1e-3f) << "at the cut point";
        EXPECT_NEAR(loose[0]->transform().up().z, c.horizontalThrow ? 1.0f : 0.0f, 1e-3f);
        EXPECT_EQ(bands().bands.size(), 1u) << "out of the registry at once";
        EXPECT_TRUE(level().isInvoking("checkForLevelComplete"));
        // The check runs 2.5 s later: one band is left, so nothing is decided.
        input().onHold = false;
        seconds(2.6f);
        EXPECT_FALSE(level().stopIt);
        EXPECT_FALSE(level().isInvoking("checkForLevelComplete"));
    }
}

TEST_F(RubberFixture, CuttingTheLastBandWinsTwoAndAHalfSecondsLater) {
    objectChildren = bandObject("Band", "Horizontal", 2);
    start();
    input().onHold = true;
    frames();
    input().onHold = false;
    EXPECT_TRUE(bands().bands.empty()) << "at once";
    frames();
    EXPECT_EQ(bands().totalBands, 0);
    seconds(2.4f);
    EXPECT_FALSE(level().stopIt);
    seconds(0.2f);
    EXPECT_TRUE(level().stopIt);
}

}  // namespace
