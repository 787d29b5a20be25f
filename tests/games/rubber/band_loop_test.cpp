// The loop a standing band is drawn as: it lies on the body all the way round (never inside it,
// never floating off it), closes on itself and shades smoothly, for every kind of body the levels
// wrap and for planes across them at an angle.
#include <gtest/gtest.h>

#include <cmath>

#include "app/runner/runner.h"
#include "games/rubber/band_loop.h"
#include "games/rubber/surface_band.h"
#include "platform/render/mesh_renderer.h"
#include "tests/support/session_support.h"

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using games::rubber::BandLoopShape;
using games::rubber::buildBandLoop;

namespace {

struct Case {
    const char* name;
    const char* mesh;
    Vec3 bodyScale;
    Vec3 bandEuler;   // the band's rotation; its plane is across its own y
    Vec3 bandCentre;  // where the band's centre is in the body's space
    // How far a point is outside the body (negative inside), in the body's unscaled space.
    float (*outside)(const Vec3& p, const Vec3& scale);
};

float outsideBox(const Vec3& p, const Vec3& s) {
    const Vec3 q{std::fabs(p.x) - s.x / 2, std::fabs(p.y) - s.y / 2, std::fabs(p.z) - s.z / 2};
    const Vec3 o{std::max(q.x, 0.0f), std::max(q.y, 0.0f), std::max(q.z, 0.0f)};
    return o.length() + std::min(std::max(q.x, std::max(q.y, q.z)), 0.0f);
}
float outsideBall(const Vec3& p, const Vec3& s) { return p.length() - s.x / 2; }
float outsideCan(const Vec3& p, const Vec3& s) {
    const float radial = std::sqrt(p.x * p.x + p.z * p.z) - s.x / 2, height = std::fabs(p.y) - s.y;
    return std::max(radial, height) > 0 ? std::hypot(std::max(radial, 0.0f), std::max(height, 0.0f)) : std::max(radial, height);
}

float outsideRing(const Vec3& p, const Vec3& s) {
    return std::hypot(std::sqrt(p.x * p.x + p.z * p.z) - 0.5f * s.x, p.y) - 0.2f * s.x;
}

const Case kCases[] = {
    {"parcel, straight", "cube", {3, 8, 3.6f}, {0, 0, 0}, {0, 1.2f, 0}, outsideBox},
    {"parcel, diagonal", "cube", {3, 8, 3.6f}, {-45, 0, 0}, {0, 0, 0}, outsideBox},
    {"parcel, lengthwise off centre", "cube", {3, 8, 3.6f}, {90, 0, 0}, {0, 0, -1.1f}, outsideBox},
    {"ball, off its equator", "sphere", {6, 6, 6}, {0, 0, 0}, {0, 1.8f, 0}, outsideBall},
    {"ball, tilted", "sphere", {6, 6, 6}, {45, 0, 0}, {0, 0, 0}, outsideBall},
    {"can, round", "cylinder", {3.4f, 4.5f, 3.4f}, {0, 0, 0}, {0, 1.75f, 0}, outsideCan},
    {"can, over its ends", "cylinder", {3.4f, 4.5f, 3.4f}, {90, 60, 0}, {0, 0, 0}, outsideCan},
    {"ring, round its rim", "torus", {6, 6, 6}, {90, 0, 0}, {3, 0, 0}, outsideRing},
    {"can, slanted", "cylinder", {3.4f, 4.5f, 3.4f}, {35, 0, 0}, {0, 0, 0}, outsideCan},
};

TEST(BandLoop, LiesOnTheBodyAllRoundAndShadesSmoothly) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const auto body = engine::makeBuiltinMesh(c.mesh);
        BandLoopShape shape;
        shape.reachU = shape.reachV = 4.5f;  // past every body's half-length, short of a ring's far side
        const Mat4 bandInBody = Mat4::trs(c.bandCentre, Quat::euler(c.bandEuler.x, c.bandEuler.y, c.bandEuler.z), Vec3::one());
        shape.bodyToFrame = bandInBody.inverse() * Mat4::scale(c.bodyScale);
        const auto loop = buildBandLoop(*body, shape);
        ASSERT_TRUE(loop);
        EXPECT_EQ(loop->validate(), "");
        ASSERT_GT(loop->triangleCount(), 100);
        EXPECT_LT(loop->triangleCount(), 2000) << "a band is a small part of a scene's budget";

        // Every point of the band: outside the body, and no further off it than its thickness
        // (a tilted band may sink in a little at its edges, as stretched rubber does).
        const float thickness = 2 * shape.halfThickness;
        for (const Vec3& p : loop->positions) {
            const float off = c.outside(bandInBody.transformPoint(p), c.bodyScale);
            EXPECT_GT(off, -0.6f * thickness);
            EXPECT_LT(off, thickness + 0.35f * shape.halfWidth);
        }
        // Neighbouring points round the loop and round the cross-section face nearly the same
        // way, except over a box's corner (where the loop turns in several steps).
        const int sides = shape.sides;
        const int rings = loop->vertexCount() / sides;
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < sides; ++j) {
                const Vec3 n = loop->normals[static_cast<size_t>(i * sides + j)];
                const Vec3 along = loop->normals[static_cast<size_t>(((i + 1) % rings) * sides + j)];
                const Vec3 round = loop->normals[static_cast<size_t>(i * sides + (j + 1) % sides)];
                EXPECT_GT(dot(n, along), std::cos(30 * engine::kDeg2Rad)) << "ring " << i << " side " << j;
                EXPECT_GT(dot(n, round), std::cos(75 * engine::kDeg2Rad));
            }
    }
}

TEST(BandLoop, NothingWhereThePlaneMissesTheBodyOrIsOutOfReach) {
    const auto body = engine::makeBuiltinMesh("cube");
    BandLoopShape shape;
    shape.bodyToFrame = Mat4::translation({0, -5, 0});  // the band sits five units above the cube
    EXPECT_FALSE(buildBandLoop(*body, shape));
    shape.bodyToFrame = Mat4::translation({4, 0, 0});  // level with it, but to one side
    shape.reachU = shape.reachV = 1;
    EXPECT_FALSE(buildBandLoop(*body, shape));
}

// In the shipped levels every standing band beside a Body is drawn as its loop, and only the
// rack's floors (nothing to wrap) keep their slab.
TEST(BandLoop, EveryShippedBandBesideABodyIsDrawnAsALoop) {
    for (const char* scene : {"RC1", "RC2", "RC3", "RC4", "RC5", "RC SLN", "RC SLMS", "RC SLB"}) {
        SCOPED_TRACE(scene);
        app::GameSession session(testing_support::headlessOptions(FB_CONTENT_DIR, scene));
        ASSERT_TRUE(session.open());
        session.step();
        int loops = 0, slabs = 0;
        for (games::rubber::SurfaceBand* band : session.engine().findObjectsOfType<games::rubber::SurfaceBand>(true)) {
            const auto* drawn = band->gameObject().getComponent<engine::MeshRenderer>();
            ASSERT_TRUE(drawn && drawn->mesh);
            const bool wraps = band->transform().parent() && band->transform().parent()->find("Body");
            EXPECT_EQ(drawn->mesh->name == "band loop", wraps) << band->gameObject().path();
            ++(wraps ? loops : slabs);
        }
        EXPECT_GT(loops + slabs, 2);
        EXPECT_EQ(slabs > 0, std::string(scene) == "RC SLB");
    }
}

}  // namespace
